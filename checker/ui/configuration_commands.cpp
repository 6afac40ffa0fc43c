/*
 * Lets the user load, save or rename the configuration file. Both pickers start from the same
 * request, to which each command adds its own options. A picked path is lowered to lower case, and
 * the settings in the context then decide which file the writers work on.
 */
#include "checker/ui/configuration_commands.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/run/load_configuration.h"
#include "checker/engine/settings/settings_writer.h"
#include "checker/ui/ui_strings.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Holds what both pickers share. The starting directory is the drive and directory of the present
// configuration file, without its name.
FileDialogRequest ConfigurationPicker(CheckerContext& context, int title) {
  const std::string& present = context.settings.configuration_file;
  const DosPathParts parts = SplitDosPath(present);
  FileDialogRequest request;
  request.title = context.strings.Text(title);
  request.filters = ParseFileFilter(context.strings.Text(ui_string::kConfigurationFilter));
  request.initial_directory = parts.drive + parts.directory;
  request.default_extension = "cfg";
  request.max_length = settings_width::kSettingsFilePath;
  request.options.path_must_exist = true;
  request.options.hide_read_only = true;
  return request;
}

}  // namespace

bool LoadConfigurationFile(CheckerContext& context) {
  FileDialogRequest request = ConfigurationPicker(context, ui_string::kLoadConfigurationTitle);
  // Only loading demands an existing file; a save may name a new one.
  request.options.file_must_exist = true;
  const FileDialogResult picked = context.host.GetOpenFileName(request);
  if (picked.status != FileDialogResult::Status::kPicked) return false;
  LoadConfiguration(context, ToLowerAscii(picked.path));
  return true;
}

// False leaves an unchanged configuration file unwritten. The initialization file is handled
// whether or not the first save succeeded.
void SaveSettings(CheckerContext& context) {
  SaveConfigurationFile(context, false);
  SaveInitializationFile(context);
}

void SaveSettingsAs(CheckerContext& context) {
  FileDialogRequest request = ConfigurationPicker(context, ui_string::kSaveConfigurationTitle);
  request.initial_name = DosFileName(context.settings.configuration_file);
  request.options.overwrite_prompt = true;
  const FileDialogResult picked = context.host.GetSaveFileName(request);
  if (picked.status != FileDialogResult::Status::kPicked) return;
  // Set before the question and the save, since both take the file name from the context.
  context.settings.configuration_file = ToLowerAscii(picked.path);
  AskDefaultConfiguration(context);
  // True forces the write: the new file needs its contents even when no setting has changed.
  if (SaveConfigurationFile(context, true)) SaveInitializationFile(context);
}

}  // namespace vorn

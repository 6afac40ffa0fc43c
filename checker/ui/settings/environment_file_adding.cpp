/*
 * Admits picked files one after another into the caller's table of environment files.
 * AddEnvironmentFiles runs the loop and counts; AddOne resolves, checks and appends one file,
 * calling CopiedPath when a copy is wanted. A refusal ends the loop but takes back nothing: files
 * appended before it stay in the table and in the count.
 */
#include "checker/ui/settings/environment_file_adding.h"

#include <optional>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/settings/configured_environment_files.h"
#include "checker/ui/settings/settings_templates.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kCaption = "VORN PRO";

// The path the file is configured with: its copy in the program directory when asked for;
// nullopt when the copy failed (reported).
std::optional<std::string> CopiedPath(CheckerContext& context, const std::string& source) {
  const DosPathParts program = SplitDosPath(context.machine.GetModuleFileName("vornpro"));
  const std::string target = program.drive + program.directory + DosFileName(source);
  // A file picked from the program directory is already where the copy would go, so it is taken as
  // it is instead of being copied onto itself.
  if (EqualsIgnoreCase(target, source)) return source;
  if (context.files.CopyFile(FileServices::CopyMode::kCreate, source, target) == 0) return target;
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(settings_string::kUnableToCopy), {source, target});
  report.caption = kCaption;
  report.icon = MessageIcon::kInformation;
  BeepAndShow(context.host, Beep::kAsterisk, report);
  return std::nullopt;
}

bool AddOne(CheckerContext& context, std::vector<ConfiguredEnvironmentFile>& table,
            const std::string& picked, bool copy) {
  const OpenFileResult parsed = context.files.OpenFileParse(picked);
  ConfiguredEnvironmentFile entry;
  entry.path = parsed.error == 0 ? parsed.path : picked;
  // The check comes before the copy, so a file refused here leaves no copy in the program
  // directory.
  if (CheckEnvironmentFile(context, entry, table) != environment_status::kUsable) return false;
  if (copy) {
    const std::optional<std::string> copied = CopiedPath(context, entry.path);
    if (!copied) return false;
    entry.path = *copied;
  }
  entry.path = ToLowerAscii(entry.path);
  entry.status = environment_status::kUsable;
  table.push_back(std::move(entry));
  return true;
}

}  // namespace

AddedFiles AddEnvironmentFiles(CheckerContext& context, std::vector<ConfiguredEnvironmentFile>& table,
                               const std::vector<std::string>& paths, bool copy) {
  AddedFiles result;
  for (const std::string& path : paths) {
    // Tested before each file: with 19 entries and three paths the first joins, and the second
    // ends the call with added 1 and refused false.
    if (table.size() >= static_cast<std::size_t>(kMaxEnvironmentFiles)) return result;
    if (!AddOne(context, table, path, copy)) {
      result.refused = true;
      return result;
    }
    ++result.added;
    result.last = DosFileName(table.back().path);
  }
  return result;
}

}  // namespace vorn

/*
 * Carries the editor's work path between its profile file and EditorSettings, and shows the
 * modified flag and messages on the status line. ReadEditorKeys settles the profile path that
 * WriteEditorKeys later writes to, and needs program_path set beforehand for its default
 * directory. SetWorkPath changes the settings in memory only; WriteEditorKeys stores them.
 */
#include "editor/core/editor_context.h"

#include "editor/core/editor_strings.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {

namespace {
constexpr int kPathWidth = 81;
constexpr int kWorkFileWidth = 14;
constexpr std::string_view kEditorSection = "EDITOR";
}  // namespace

void SetModified(EditorContext& editor, bool modified) {
  if (editor.settings.modified == modified) return;
  editor.settings.modified = modified;
  editor.view.SetModifiedText(
      editor.strings.Text(modified ? editor_string::kModified : editor_string::kBlank));
}

void ShowStatusString(EditorContext& editor, int id) {
  editor.view.SetStatusText(editor.strings.Text(id));
}

void ReadEditorKeys(EditorContext& editor) {
  EditorSettings& settings = editor.settings;
  const std::string named = editor.profiles.GetProfileString("VORN", "VORN_INI", "", kPathWidth);
  FileServices files(editor.machine);
  FileStatus status;
  // A nonzero error to start with, so an empty VORN_INI selects vorn.ini without a Stat call.
  status.error = 2;
  if (!named.empty()) status = files.Stat(named);
  settings.profile_path = (status.error == 0 && !status.directory) ? named : "vorn.ini";
  settings.work_directory = editor.profiles.GetPrivateProfileString(
      kEditorSection, "WORK_DIR", "", kPathWidth, settings.profile_path);
  if (settings.work_directory.empty()) {
    settings.work_directory = DirectoryOfPath(settings.program_path);
  }
  settings.work_file = editor.profiles.GetPrivateProfileString(
      kEditorSection, "WORK_FILE", "", kWorkFileWidth, settings.profile_path);
}

bool WriteEditorKeys(EditorContext& editor) {
  const EditorSettings& settings = editor.settings;
  // Both keys are tried before the results are joined, so a failed WORK_DIR does not skip
  // WORK_FILE.
  const bool directory = editor.profiles.WritePrivateProfileString(
      kEditorSection, "WORK_DIR", settings.work_directory, settings.profile_path);
  const bool file = editor.profiles.WritePrivateProfileString(
      kEditorSection, "WORK_FILE", settings.work_file, settings.profile_path);
  return directory && file;
}

std::string DirectoryOfPath(std::string_view path) {
  const DosPathParts parts = SplitDosPath(path);
  std::string directory = parts.directory;
  // A directory part "\RULES\" becomes "\RULES"; a lone "\" stays, since "C:" without it means the
  // drive's current directory.
  if (directory.size() > 1 && directory.back() == '\\') directory.pop_back();
  return parts.drive + directory;
}

void SetWorkPath(EditorSettings& settings, std::string_view path) {
  // path must not view work_directory, which is overwritten before the file name is taken.
  settings.work_directory = DirectoryOfPath(path);
  settings.work_file = DosFileName(path);
}

}  // namespace vorn

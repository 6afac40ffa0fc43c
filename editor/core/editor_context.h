#pragma once
// The rules editor's state for one run: the document, the editor's own keys and flags, and
// the services every document operation goes through. Nothing of it is global, so tests can
// run several editors side by side.
#include <string>
#include <string_view>

#include "editor/core/document.h"
#include "editor/core/editor_view.h"
#include "platform/safe_write.h"

namespace vorn {

class Host;
class Machine;
class Profiles;
class StringLoader;

struct EditorSettings {
  std::string program_path;             // DOS path of the editor's executable
  std::string profile_path = "vorn.ini";  // VORN.INI
  std::string work_directory;           // WORK_DIR
  std::string work_file;                // WORK_FILE
  bool modified = false;
};

struct EditorContext {
  Machine& machine;
  Profiles& profiles;
  Host& host;
  EditorView& view;
  StringLoader& strings;
  Document document;
  EditorSettings settings;
  SafeWriteSteps write_steps = SafeWriteSteps::Real();  // tests replace a step to fail it
};

// Stores the flag; the status line's modified field shows "Modified" or a blank. Nothing
// happens when the flag does not change.
void SetModified(EditorContext& editor, bool modified);

// The status line's message field shows string id.
void ShowStatusString(EditorContext& editor, int id);

// The editor's keys at start-up: VORN.INI from WIN.INI [VORN] VORN_INI when that file exists
// (else "vorn.ini" in the Windows directory), then WORK_DIR (default: the editor's own
// directory) and WORK_FILE of its [EDITOR] section.
void ReadEditorKeys(EditorContext& editor);
// Writes WORK_DIR and WORK_FILE to [EDITOR]; false when the profile could not be written.
bool WriteEditorKeys(EditorContext& editor);

// Drive and directory of a DOS path, without a trailing backslash unless it is a root.
std::string DirectoryOfPath(std::string_view path);
// WORK_DIR and WORK_FILE become the directory and the name of path.
void SetWorkPath(EditorSettings& settings, std::string_view path);

}  // namespace vorn

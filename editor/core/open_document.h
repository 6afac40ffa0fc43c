#pragma once
// Making a new document and opening an environment file into the editor's document.
#include <optional>
#include <string>
#include <string_view>

#include "editor/core/editor_context.h"

namespace vorn {

// OpenDocument's results.
namespace open_result {
inline constexpr int kLoaded = 0;
inline constexpr int kStopped = 1;        // stopped at the save prompt, or the file dialog failed
inline constexpr int kCancelled = 2;      // the file dialog was cancelled
inline constexpr int kNotConverted = 4;   // the user declined to convert a 2.00 file
inline constexpr int kUnsupported = 5;    // the format is not supported
}  // namespace open_result

// Asks to save a modified document, then replaces it by an empty untitled one and shows the
// three child windows. Returns 1, or 0 when the user stopped at the save prompt.
int NewDocument(EditorContext& editor);

// Loads the environment file at path (a DOS path), or the one the user picks in the Open
// dialog when there is no path or the file cannot be opened for writing. A 2.00 file is
// loaded after the user agreed to its conversion and is then marked modified. When the load
// dropped lines that a save will not write back, the user is told after the load. Anything
// but kLoaded leaves the document as it was (apart from what the save prompt did).
int OpenDocument(EditorContext& editor, std::optional<std::string> path);

// "VORNnnnn.KOR" for the first n from 1 for which directory holds no such file.
std::string ChooseUntitledName(Machine& machine, std::string_view directory);

}  // namespace vorn

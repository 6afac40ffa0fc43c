#pragma once
// A general-information dialog of text fields over the document header: its texts are set
// from the string table, each field shows its value and, on OK, stores it cut to its width;
// OK marks the document modified, even when nothing changed, and Cancel stores nothing. The
// hint line is one line high at the bottom edge; the dialog is centred.
#include <string>
#include <utility>
#include <vector>

namespace vorn {

class EditorFrame;

struct TextField {
  int id = 0;
  std::string* value = nullptr;
  int width = 0;  // characters kept
};

struct TextFieldsForm {
  int template_id = 0;
  int help_context = 0;
  int title = 0;                               // string
  std::vector<std::pair<int, int>> texts;      // control id, string
  std::vector<TextField> fields;
  int hint = 0;                                // control id of the hint line
};

// 1 for OK, 0 for Cancel, -1 when the dialog could not be shown (reported).
int RunTextFieldsDialog(EditorFrame& frame, const TextFieldsForm& form);

}  // namespace vorn

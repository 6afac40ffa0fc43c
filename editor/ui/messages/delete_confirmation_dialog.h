#pragma once
// The confirmation before error messages are deleted (1800): a title and three lines given
// by the caller, and the answers Yes, Yes to All, No and Cancel.
//
// With more than one message selected the buttons are Yes, Yes to All, No and Cancel. With
// one, Yes to All is disabled, the third button reads Cancel and is disabled, and the fourth
// (the one Esc presses) reads No and answers No.
#include <string>

namespace vorn {

class Dialog;
struct RulesServices;

namespace delete_item {
inline constexpr int kFirstLine = 101;
inline constexpr int kSecondLine = 102;
inline constexpr int kThirdLine = 103;
inline constexpr int kYesToAll = 104;
inline constexpr int kThird = 105;  // No, or a disabled Cancel
}  // namespace delete_item

enum class DeleteAnswer { kYes, kYesToAll, kNo, kCancel };

struct DeleteConfirmation {
  std::string title;
  std::string lines[3];
  int selected = 1;  // how many items are selected
};

// Cancel when the dialog could not be shown.
DeleteAnswer ConfirmDelete(RulesServices& services, Dialog* owner,
                           const DeleteConfirmation& confirmation);

}  // namespace vorn

/*
 * Edits the search criteria of the open document in place. OnInit copies the values into the
 * controls, and nothing flows back until Accept has passed the fast path test and, where needed, a
 * question to the user. After that Accept stores everything, marks the document modified and ends
 * the dialog, so Cancel or a refused OK leaves the criteria untouched.
 */
#include "editor/ui/general/search_criteria_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/file_name_check.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/versions/versions_window.h"
#include "platform/host.h"

namespace vorn {
namespace {

namespace item {
inline constexpr int kFrame = 101;
inline constexpr int kFastPaths = 102;
inline constexpr int kWindows = 103;
inline constexpr int kDosPath = 104;
inline constexpr int kLocal = 105;
inline constexpr int kNetwork = 106;
inline constexpr int kDuplicateFrame = 107;
inline constexpr int kDuplicateOn = 108;
inline constexpr int kDuplicateOff = 109;
inline constexpr int kHint = 110;
inline constexpr int kFastPathLabel = 111;
inline constexpr int kFastPath = 112;
}  // namespace item

constexpr int kTitle = 431;
constexpr int kHintRows = 2;

// The first element of the fast path that fails the path test, from the last element to the
// first; 0 when all pass.
int CheckFastPath(std::string text) {
  // The added divider lets the loop find the first element like the others. With "C:\A;D:\B" it
  // tests D:\B, cuts the text to ";C:\A", tests C:\A, cuts to nothing and stops. An empty text
  // becomes a single empty element, which is tested too.
  if (text.empty() || text.front() != ';') text.insert(text.begin(), ';');
  for (std::size_t divider = text.rfind(';'); divider != std::string::npos; divider = text.rfind(';')) {
    if (const int error = CheckPathName(std::string_view(text).substr(divider + 1), false); error != 0) return error;
    // Cuts off the divider along with its element, so the text shrinks in each round and the loop
    // must end.
    text.resize(divider);
  }
  return 0;
}

class SearchCriteriaDialog final : public DialogProcedure {
 public:
  explicit SearchCriteriaDialog(EditorFrame& frame)
      : frame_(frame), search_(frame.editor().document.header.search) {}

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = frame_.strings();
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(strings.Text(kTitle));
    const std::pair<int, int> texts[] = {
        {item::kFrame, 432},         {item::kFastPaths, 433},   {item::kWindows, 434},
        {item::kDosPath, 435},       {item::kLocal, 436},       {item::kNetwork, 437},
        {item::kDuplicateFrame, 438}, {item::kDuplicateOn, 135}, {item::kDuplicateOff, 440},
        {item::kFastPathLabel, 441}, {kIdOk, frame_string::kOk}, {kIdCancel, frame_string::kCancel},
    };
    for (const auto& [id, string] : texts) dialog.SetDlgItemText(id, strings.Text(string));
    dialog.item(item::kFastPath).LimitText(document_limit::kFastPath);
    dialog.SetDlgItemText(item::kFastPath, search_.fast_path);
    for (const auto& [id, value] : Choices()) dialog.CheckDlgButton(id, *value != 0 ? 1 : 0);
    // The two buttons are set by separate comparisons, so a stored value other than 0 or 1 leaves
    // both unchecked.
    dialog.CheckDlgButton(item::kDuplicateOn, search_.duplicate_search == 1 ? 1 : 0);
    dialog.CheckDlgButton(item::kDuplicateOff, search_.duplicate_search == 0 ? 1 : 0);
    dialog.SetStatusLine(item::kHint, kHintRows);
    dialog.SetStatusText("");
    dialog.Center();
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdCancel) dialog.End(0);
    if (id == kIdOk) Accept(dialog);
  }

 private:
  // Pairs each check box with the field it stands for. The pointers lead into the document, which
  // lets OnInit read and Accept write through the same list; a new check box of this sort needs an
  // entry only here, besides its caption.
  std::vector<std::pair<int, int*>> Choices() {
    return {{item::kFastPaths, &search_.fast_paths},
            {item::kWindows, &search_.windows},
            {item::kDosPath, &search_.dos_path},
            {item::kLocal, &search_.local_drives},
            {item::kNetwork, &search_.network_drives}};
  }

  void Accept(Dialog& dialog) {
    const std::string fast_path = dialog.GetDlgItemText(item::kFastPath);
    // Tested before anything is stored. On an error the hint shows the reason, the whole fast path
    // is selected (0 to -1) for retyping, and the dialog stays open.
    if (const int error = CheckFastPath(fast_path); error != 0) {
      dialog.SetStatusText(frame_.strings().Text(error));
      dialog.SetFocus(item::kFastPath);
      dialog.item(item::kFastPath).SetEditSelection(0, -1);
      frame_.host().MessageBeep(Beep::kQuestion);
      return;
    }
    // Searching fast paths with none given is allowed, but only after a Yes; with any other answer
    // the dialog stays open and nothing is stored.
    if (dialog.IsDlgButtonChecked(item::kFastPaths) != 0 && fast_path.empty()) {
      MessageBoxRequest question;
      question.text = frame_.strings().Text(frame_string::kFastPathQuestion);
      question.caption = "";
      question.icon = MessageIcon::kQuestion;
      question.buttons = MessageButtons::kYesNo;
      if (frame_.host().MessageBox(question) != Answer::kYes) return;
    }
    // The test above saw the whole text; the cut enforces the document's width whatever the edit
    // control let through.
    search_.fast_path = fast_path.substr(0, document_limit::kFastPath);
    for (const auto& [id, value] : Choices()) *value = dialog.IsDlgButtonChecked(id) != 0 ? 1 : 0;
    // With neither button checked, both tests fail and the earlier value is kept.
    if (dialog.IsDlgButtonChecked(item::kDuplicateOn) != 0) search_.duplicate_search = 1;
    if (dialog.IsDlgButtonChecked(item::kDuplicateOff) != 0) search_.duplicate_search = 0;
    // Runs on each accepted OK, without comparing old and new values.
    SetModified(frame_.editor(), true);
    // Must follow the stores above, so that the status text can reflect the new fast path; with
    // another child active the message field is left alone.
    if (frame_.ActiveChildKind() == ChildWindow::kVersions) frame_.SetStatusText(FastPathStatus(frame_));
    dialog.End(1);
  }

  EditorFrame& frame_;
  // Refers into the document's header, so the document must not be replaced while the dialog is
  // open.
  SearchCriteria& search_;
};

}  // namespace

void ShowSearchCriteriaDialog(EditorFrame& frame) {
  SearchCriteriaDialog dialog(frame);
  frame.RunDialog(editor_dialog::kSearchCriteria, editor_help::kSearchCriteria, dialog);
}

}  // namespace vorn

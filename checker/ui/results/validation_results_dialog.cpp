/*
 * Shows one test's findings as a chain: the selected file fills the table, and the selected table
 * row fills the status line. ShowValidationResults picks the list to show, and the dialog's entry
 * type follows from it. List rows hold pointers to entries; table rows hold a packed number from
 * which ShowExtendedMessage rebuilds what it needs, so the row objects themselves are not kept.
 * The entries and the result file name are borrowed and must outlive the dialog.
 */
#include "checker/ui/results/validation_results_dialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/press_on_enter.h"
#include "checker/ui/results/file_list.h"
#include "checker/ui/results/result_buttons.h"
#include "checker/ui/results/result_view_ids.h"
#include "checker/ui/results/viewer_slot.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/text_extent.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kStatusRows = 3;
// The first two rows of a table, the entry's path and a blank, belong to no finding.
constexpr int kFirstRecordRow = 2;
constexpr Rect kFileViewerRect{80, 160, 400, 400};
constexpr const char kVersionsTitle[] = "Versions";
constexpr const char kVersionsLabel[] = "&Version information";

constexpr ButtonHelp kButtonHelp[] = {
    {result_view_item::kExit, result_string::kValidationExit},
    {result_view_item::kHelp, result_string::kValidationHelp},
    {result_view_item::kDetails, result_string::kValidationDetails},
};

// Serves both the Help button and the context given to RunCheckerDialog, so the two agree. Every
// view but kVersions counts as validations.
int HelpContextOf(ResultView view) {
  return view == ResultView::kVersions ? result_help::kVersions : result_help::kValidations;
}

// A table row's item data: its environment index and message number.
std::intptr_t RowData(const ResultRow& row) {
  // A negative index is stored as 0, and only the low 16 bits of the message number are kept.
  // Index 2 with message 5 gives 0x20005, which RowOf splits into 2 and 5 again.
  return (static_cast<std::intptr_t>(std::max(row.environment_index, 0)) << 16) | (row.message & 0xFFFF);
}
// Restores just the two packed fields; the row's text and level are not carried in the item data.
ResultRow RowOf(std::intptr_t data) {
  ResultRow row;
  row.environment_index = static_cast<int>(data >> 16);
  row.message = static_cast<unsigned>(data & 0xFFFF);
  return row;
}

template <typename Entry>
class ValidationResultsDialog final : public DialogProcedure {
 public:
  ValidationResultsDialog(CheckerContext& context, CheckerDialogs& dialogs, ResultView view,
                          const std::string& result_file, std::vector<const Entry*> entries)
      : context_(context),
        dialogs_(dialogs),
        view_(view),
        result_file_(result_file),
        entries_(std::move(entries)) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(result_view_item::kStatusLine, kStatusRows);
    AttachButtons(dialog, context_.strings, kButtonHelp, press_on_enter_);
    const std::string list_help = Text(versions() ? result_string::kSelectVersionFile
                                                  : result_string::kSelectValidatedFile);
    dialog.SetFieldHelp(result_view_item::kFileList, list_help);
    Control& list = dialog.item(result_view_item::kFileList);
    FillFileList(list, context_.strings, context_.settings, view_, entries_);
    list.SetCurSel(0);
    ShowResults(dialog);
    if (versions()) {
      dialog.SetCaption(kVersionsTitle);
      dialog.SetDlgItemText(result_view_item::kTableLabel, kVersionsLabel);
      // Hiding the button does not switch the viewer off: Enter and a double-click still reach
      // OpenFileViewer in the versions view.
      dialog.item(result_view_item::kDetails).Show(false);
    }
    // Must come last, because ShowResults has already written its own text to the status line.
    dialog.SetStatusText(list_help);
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case result_view_item::kExit:
      case kIdCancel:
        dialog.End(0);
        return;
      case result_view_item::kHelp:
        context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kContext, HelpContextOf(view_));
        return;
      case result_view_item::kDetails:
      case kIdOk:  // Enter on the list or the table
        OpenFileViewer(dialog);
        return;
      default:
        return;
    }
  }

  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == result_view_item::kFileList || id == result_view_item::kTable) OpenFileViewer(dialog);
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == result_view_item::kFileList) ShowResults(dialog);
    if (id == result_view_item::kTable) ShowExtendedMessage(dialog);
  }

  // Brings the selected finding's message back when the focus returns to the table, since other
  // fields put their own help in the status line meanwhile.
  void OnFocus(Dialog& dialog, int id) override {
    if (id == result_view_item::kTable) ShowExtendedMessage(dialog);
  }

  // Closing here covers every way the dialog can end, so the viewer does not outlive the view.
  void OnDestroy(Dialog&) override { file_viewer_.Close(dialogs_.host); }

 private:
  bool versions() const { return view_ == ResultView::kVersions; }
  std::string Text(int id) { return context_.strings.Text(id); }

  void ShowResults(Dialog& dialog) {
    if (!versions()) dialog.SetStatusText(Text(result_string::kClickValidatedLines));
    Control& table = dialog.item(result_view_item::kTable);
    table.ResetContent();
    table.SetTabStops(ViewTabStops(context_.settings));
    const Entry* entry = SelectedEntry<Entry>(dialog.item(result_view_item::kFileList));
    // The table was emptied above, so without a selected file it stays blank, and in validation
    // mode the prompt set at the start stays in the status line.
    if (entry == nullptr) return;
    int highest = -1;
    int widest = 0;
    for (const ResultRow& row : ResultTableRows(context_.machine, context_.strings, result_file_, *entry)) {
      const int index = table.AddString(row.text);
      // A refused row ends the filling, but the rows already added stay usable with their item
      // data, width and selection.
      if (index < 0) break;
      table.SetItemData(index, RowData(row));
      widest = std::max(widest, TabbedTextExtent(table, row.text));
      // The strict comparison keeps the first of several equal rows: levels 0, 0, 1, 2, 2 leave
      // row 3 selected. Starting from -1 lets a row of level 0 be selected when nothing higher
      // follows.
      if (row.level > highest) {
        highest = row.level;
        table.SetCurSel(index);
        table.SetCaretIndex(index);
      }
    }
    table.SetHorizontalExtent(widest);
    dialog.item(result_view_item::kDetails).Enable(true);
    // Called directly so that the status line fits the row just selected in code, without relying
    // on a selection notice.
    ShowExtendedMessage(dialog);
  }

  void ShowExtendedMessage(Dialog& dialog) {
    const Control& table = dialog.item(result_view_item::kTable);
    const int selected = table.GetCurSel();
    // No selection is a negative number, so this one comparison covers it together with rows 0 and
    // 1, whose item data names no finding.
    if (selected < kFirstRecordRow) {
      dialog.SetStatusText(Text(result_string::kClickFindingLines));
      return;
    }
    dialog.SetStatusText(ExtendedMessage(context_.machine, context_.strings, context_.messages,
                                         context_.settings, view_,
                                         RowOf(table.GetItemData(selected))));
  }

  void OpenFileViewer(Dialog& dialog) {
    const Entry* entry = SelectedEntry<Entry>(dialog.item(result_view_item::kFileList));
    if (entry == nullptr) return;
    ViewerRequest request;
    request.path = entry->path;
    request.name = "KOR";
    request.title = entry->path;
    request.rect = kFileViewerRect;
    file_viewer_.Open(dialogs_.host, request);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  ResultView view_;
  const std::string& result_file_;
  std::vector<const Entry*> entries_;
  PressOnEnter press_on_enter_;
  ViewerSlot file_viewer_;
};

template <typename Entry>
void Run(CheckerContext& context, CheckerDialogs& dialogs, ResultView view,
         const std::string& result_file, std::vector<const Entry*> entries, Dialog* owner) {
  ValidationResultsDialog<Entry> procedure(context, dialogs, view, result_file, std::move(entries));
  RunCheckerDialog(dialogs, result_dialog::kValidationResults, HelpContextOf(view), procedure, owner);
}

}  // namespace

void ShowValidationResults(CheckerContext& context, CheckerDialogs& dialogs, ResultView view,
                           const std::string& result_file, Dialog* owner) {
  if (view == ResultView::kVersions) {
    Run(context, dialogs, view, result_file, ListedEntries(context.lists.versions), owner);
  } else {
    Run(context, dialogs, view, result_file, ListedEntries(context.lists.validations), owner);
  }
}

}  // namespace vorn

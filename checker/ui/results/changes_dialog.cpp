/*
 * Shows the monitored files in a list and the change result file of the selected one in a table
 * below the dialog's control. The selection drives everything: OnInit and OnSelectionChanged load
 * the table through ShowFileChanges, and Details, Enter and a double-click open three viewers on
 * the same entry. The entries belong to the context's monitor list and are only pointed to here.
 * The viewers are held in slots of the dialog procedure and are closed when the dialog is
 * destroyed.
 */
#include "checker/ui/results/changes_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/results/result_rows.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/press_on_enter.h"
#include "checker/ui/results/file_list.h"
#include "checker/ui/results/result_buttons.h"
#include "checker/ui/results/result_view_ids.h"
#include "checker/ui/results/viewer_slot.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kStatusRows = 1;
// The table's horizontal extent: 512 quarters of the dialog's average character width.
constexpr int kExtentQuarters = 512;
// Every line of a change result file is one row: the delimiter is a character the files
// never hold.
constexpr char kNoDelimiter = '\xFF';

constexpr ButtonHelp kButtonHelp[] = {
    {result_view_item::kExit, result_string::kChangesExit},
    {result_view_item::kHelp, result_string::kChangesHelp},
    {result_view_item::kDetails, result_string::kChangesDetails},
};

// Indexes viewers_, paths and titles and also sets each viewer's place on the screen, so a new
// kind goes before kViewerCount and needs an entry in both arrays of OpenViewers.
enum Viewer { kChangesFound, kArchivedVersion, kCurrentFile, kViewerCount };

class ChangesDialog final : public DialogProcedure {
 public:
  ChangesDialog(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&dialogs_.help_hook);
    AttachButtons(dialog, context_.strings, kButtonHelp, press_on_enter_);
    const std::string list_help = Text(result_string::kSelectChangedFile);
    dialog.SetFieldHelp(result_view_item::kFileList, list_help);
    Control& list = dialog.item(result_view_item::kFileList);
    FillFileList(list, context_.strings, context_.settings, ResultView::kChanges,
                 ListedEntries(context_.lists.monitors));
    // A row has to be selected before ShowFileChanges, which works on the selected entry and
    // returns without touching the table when there is none.
    list.SetCurSel(0);
    ShowFileChanges(dialog);
    dialog.SetStatusLine(result_view_item::kStatusLine, kStatusRows);
    dialog.SetStatusText(list_help);
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case result_view_item::kExit:
      case kIdCancel:
        dialog.End(0);
        return;
      case result_view_item::kHelp:
        context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kContext,
                              result_help::kChanges);
        return;
      case result_view_item::kDetails:
      case kIdOk:  // Enter on the list or the table
        OpenViewers(dialog);
        return;
      default:
        return;
    }
  }

  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == result_view_item::kFileList || id == result_view_item::kTable) OpenViewers(dialog);
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == result_view_item::kFileList) ShowFileChanges(dialog);
  }

  void OnFocus(Dialog& dialog, int id) override {
    if (id != result_view_item::kTable) return;
    if (const MonitorEntry* entry = Selected(dialog)) {
      dialog.SetStatusText(MonitoredByText(context_.settings, *entry));
    }
  }

  void OnDestroy(Dialog&) override {
    for (ViewerSlot& viewer : viewers_) viewer.Close(dialogs_.host);
  }

 private:
  std::string Text(int id) { return context_.strings.Text(id); }
  const MonitorEntry* Selected(Dialog& dialog) {
    return SelectedEntry<MonitorEntry>(dialog.item(result_view_item::kFileList));
  }
  std::string ResultFilePath(const MonitorEntry& entry) const {
    // The parts are simply joined, so work_directory must already end in a separator; OpenViewers
    // relies on the same for the archived version.
    return context_.settings.work_directory + entry.result_file_name;
  }

  void ShowFileChanges(Dialog& dialog) {
    const MonitorEntry* entry = Selected(dialog);
    if (entry == nullptr) return;
    // For a result file C:\W\A.TMP the string is @DLM(, the delimiter character, then
    // )@TBL(C:\W\A.TMP).
    const std::string table = std::string("@DLM(") + kNoDelimiter + ")@TBL(" + ResultFilePath(*entry) + ")";
    dialog.SetDisplayString(result_view_item::kTable, table);
    Control& rows = dialog.item(result_view_item::kTable);
    rows.SetTabStops(ViewTabStops(context_.settings));
    // Multiplying before dividing keeps the fraction: a base unit of 7 gives 3584 / 4 = 896,
    // whereas 7 / 4 rounded down to 1 would give only 512.
    rows.SetHorizontalExtent(kExtentQuarters * dialog.base_units().x / 4);
    dialog.item(result_view_item::kDetails).Enable(true);
  }

  void OpenViewers(Dialog& dialog) {
    const MonitorEntry* entry = Selected(dialog);
    // Enter and a double-click can arrive with no entry selected, whatever the state of the
    // Details button.
    if (entry == nullptr) return;
    const Size screen = dialogs_.host.screen_size();
    const int width = screen.width / 2;
    const int height = screen.height / 2;
    // In the order of Viewer. The archived version is looked for in the work directory under the
    // monitored file's own name, so C:\DOS\A.SYS is paired with A.SYS there.
    const std::array<std::string, kViewerCount> paths = {
        ResultFilePath(*entry), context_.settings.work_directory + DosFileName(entry->path), entry->path};
    const std::array<std::string, kViewerCount> titles = {"Changes found", "Archived version", entry->path};
    for (int kind = kChangesFound; kind < kViewerCount; ++kind) {
      ViewerRequest request;
      request.path = paths[kind];
      request.name = "VORN";
      request.title = titles[kind];
      const int quarters = kind + 1;
      // Each viewer is half the screen wide and high and sits a quarter of its own size further
      // right and down than the one before. On an 800 by 600 screen they measure 400 by 300 and
      // start at (100, 75), (200, 150) and (300, 225).
      request.rect = Rect{quarters * width / 4, quarters * height / 4, width, height};
      viewers_[kind].Open(dialogs_.host, request);
    }
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  PressOnEnter press_on_enter_;
  std::array<ViewerSlot, kViewerCount> viewers_;
};

}  // namespace

void ShowChanges(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  ChangesDialog procedure(context, dialogs);
  RunCheckerDialog(dialogs, result_dialog::kChanges, result_help::kChanges, procedure, owner);
}

}  // namespace vorn

/*
 * Lists the document's monitored files in a child window by filling in the hooks of the shared
 * entry list: the texts and command numbers, the text of a row, and the dialog that edits one
 * entry. The base is given the document's monitors at construction, so this class holds no state
 * of its own. Its one entry point builds the window and hands it over to be opened.
 */
#include "editor/ui/monitoring/monitoring_window.h"

#include "editor/ui/entries/entry_list_window.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/monitoring/monitor_file_dialog.h"
#include "editor/ui/versions/versions_window.h"

namespace vorn {
namespace {

constexpr int kTitle = 151;
constexpr int kNameTabStop = 2;

class MonitoringWindow final : public EntryListWindow<MonitorEntry> {
 public:
  explicit MonitoringWindow(EditorFrame& frame)
      : EntryListWindow(frame, ChildWindow::kMonitoring, frame.editor().document.monitors) {}

 protected:
  EntryListStyle style() const override {
    return EntryListStyle{kTitle, "MONITOR", editor_help::kMonitoringWindow,
                          monitor_command::kAdd, monitor_command::kEdit, monitor_command::kDelete,
                          monitor_command::kErrorMessages, frame_string::kDeleteMonitorCaption};
  }
  std::string ItemText(const MonitorEntry& entry) const override { return entry.name; }
  std::vector<int> TabStops() const override { return {kNameTabStop}; }
  void ShowStatus() override { frame().SetStatusText(FastPathStatus(frame())); }
  bool RunEntryDialog(MonitorEntry& entry, bool edit) override {
    // Several files picked with Browse also end here as false: the dialog has by then added them
    // itself and called Refill.
    if (RunMonitorFileDialog(frame(), &dialog(), entry, edit, [this] { Refill(); }) != 1) return false;
    SetModified(frame().editor(), true);
    return true;
  }
  MonitorEntry NewEntry() const override { return MonitorEntry{}; }
};

}  // namespace

std::unique_ptr<EditorChildWindow> OpenMonitoringWindow(EditorFrame& frame) {
  return OpenEntryListWindow(std::make_unique<MonitoringWindow>(frame), editor_dialog::kMonitoringWindow);
}

}  // namespace vorn

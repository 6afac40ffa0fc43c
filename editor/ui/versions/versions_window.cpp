#include "editor/ui/versions/versions_window.h"

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "editor/core/entry_lists.h"
#include "editor/core/text_format.h"
#include "editor/ui/entries/entry_list_window.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/versions/version_file_dialog.h"
#include "editor/ui/versions/version_item_text.h"
#include "platform/clock.h"
#include "platform/dos_datetime.h"

namespace vorn {
namespace {

constexpr int kTitle = 131;
constexpr std::size_t kFastPathWidth = 64;

class VersionsWindow final : public EntryListWindow<VersionEntry> {
 public:
  explicit VersionsWindow(EditorFrame& frame)
      : EntryListWindow(frame, ChildWindow::kVersions, frame.editor().document.versions) {}

 protected:
  EntryListStyle style() const override {
    return EntryListStyle{kTitle, "VERSION", editor_help::kVersionsWindow,
                          versions_command::kAdd, versions_command::kEdit, versions_command::kDelete,
                          versions_command::kErrorMessages, frame_string::kDeleteVersionCaption};
  }
  std::string ItemText(const VersionEntry& entry) const override {
    return VersionItemText(entry, frame().list_texts().level_letters);
  }
  std::vector<int> TabStops() const override { return VersionTabStops(lists()); }
  void ShowStatus() override { frame().SetStatusText(FastPathStatus(frame())); }

  bool RunEntryDialog(VersionEntry& entry, bool edit) override {
    const VersionEntry before = entry;
    if (RunVersionFileDialog(frame(), &dialog(), entry, edit, [this] { Refill(); }) != 1) return false;
    if (edit && !Differs(before, entry)) return true;
    SetModified(frame().editor(), true);
    return true;
  }
  VersionEntry NewEntry() const override {
    const DosDateTime now = ToDosDateTime(static_cast<std::time_t>(frame().clock().Now()));
    return NewVersionEntry(now.date, now.time);
  }
  void OnGone() override {
    VersionGroup& group = frame().editor().document.header.version_group;
    group.title.clear();
    group.enabled = 1;
  }

 private:
  static bool Differs(const VersionEntry& a, const VersionEntry& b) {
    return a.name != b.name || a.form != b.form || a.size_check != b.size_check || a.date_check != b.date_check ||
           a.time_check != b.time_check || a.size != b.size || a.size_level != b.size_level || a.date != b.date ||
           a.time != b.time || a.older_level != b.older_level || a.same_level != b.same_level ||
           a.newer_level != b.newer_level || a.kept_value != b.kept_value;
  }
};

}  // namespace

std::string FastPathStatus(EditorFrame& frame) {
  std::string text = FormatText(frame.strings().Text(frame_string::kFastPath),
                                frame.editor().document.header.search.fast_path.c_str());
  if (text.size() > kFastPathWidth) text = text.substr(0, kFastPathWidth) + "...";
  return text;
}

std::unique_ptr<EditorChildWindow> OpenVersionsWindow(EditorFrame& frame) {
  return OpenEntryListWindow(std::make_unique<VersionsWindow>(frame), editor_dialog::kVersionsWindow);
}

}  // namespace vorn

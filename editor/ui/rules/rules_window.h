#pragma once
// The validation rules window (dialog 800, an MDI child): the document's validation rules as
// one indented list of files, named sections, lines and parameters, and the insert, edit and
// delete of each through the file, section, line and parameter dialogs.
//
// Every element carries a marked flag: it is set while the element's item is selected, it
// is what Delete deletes, and a new or edited element is marked so that it is selected when
// the list is rebuilt. New and edited elements are placed by the rules of the validation
// tree (validation_tree.h); a file gets its unnamed section, which is never listed. The
// toolbar's Edit and Delete and the menu's Edit, Delete and Insert Section, Line and
// Parameter follow the selection. Every change marks the document modified.
#include <string>
#include <vector>

#include "dialogs/dialog_procedure.h"
#include "editor/core/rules_list.h"
#include "editor/ui/entries/entry_marks.h"

namespace vorn {

class Dialog;
class Menu;
struct RulesServices;

namespace rules_item {
inline constexpr int kCaption = 101;
inline constexpr int kList = 102;
}  // namespace rules_item

class RulesWindow final : public DialogProcedure {
 public:
  explicit RulesWindow(RulesServices& services);

  // The window's dialog while it is open; nullptr before and after.
  Dialog* dialog() const { return dialog_; }

  // The requests of the frame, toolbar and keys.
  // Level 0 inserts by the selection; 10, 20, 30, 40 a file, section, line or parameter.
  void Insert(int level);
  void Edit();    // the element of the first selected item
  void Delete();  // every marked element, after asking
  void Refill();  // rebuild the list from the document
  void Relayout();

  // The window's state, as the toolbar and the menu see it.
  int current_level() const { return current_level_; }
  const std::string& last_status_text() const { return status_text_; }
  // The tab stops of the last rebuild, in dialog units.
  const std::vector<int>& tab_stops() const { return tab_stops_; }

  void OnInit(Dialog& dialog) override;
  void OnActivate(Dialog& dialog) override;
  void OnResize(Dialog& dialog, ShowState state) override;
  void OnSelectionChanged(Dialog& dialog, int id) override;
  void OnDoubleClicked(Dialog& dialog, int id) override;
  void OnCommand(Dialog& dialog, int command) override;
  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override;
  bool OnClose(Dialog& dialog) override;
  void OnDestroy(Dialog& dialog) override;

 private:
  RulePath FirstSelectedElement(int among) const;
  void SelectionChanged();
  void UpdateToolbarAndMenu();
  void ComputeTabStops();

  void AddFile();
  void EditFile(const RulePath& path);
  void AddSection(int file, const RulePath* from_line);
  void EditSection(const RulePath& path);
  void AddLine(int file, int section);
  void EditLine(const RulePath& path);
  void AddParameter(const RulePath& line);
  void EditParameter(const RulePath& path);
  // The index of the file's unnamed section; made first when the file has none.
  int UnnamedSection(int file);

  RulesServices& services_;
  Dialog* dialog_ = nullptr;
  Menu* menu_ = nullptr;  // the RULES menu, once the window was activated
  ListEnterKey enter_;
  std::vector<RulesListItem> items_;
  std::vector<int> tab_stops_;
  int current_level_ = 0;
  int marked_ = 0;
  std::string status_text_;
};

}  // namespace vorn

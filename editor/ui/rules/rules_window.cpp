/*
 * Shows the document's rule tree as a flat list with multiple selection and turns selections and
 * commands into changes of the tree. The marked flags of the rules link the two: SelectionChanged
 * writes the selection into them, and Refill rebuilds the rows and selects those whose rule is
 * marked. An add or edit therefore clears the marks, marks its own rule, puts it in place and
 * calls Refill. items_ gives the tree path of each row as plain indexes, which stop being right
 * once elements move, so such a change has to be followed by Refill.
 */
#include "editor/ui/rules/rules_window.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/menu.h"
#include "editor/core/editor_context.h"
#include "editor/core/validation_tree.h"
#include "editor/ui/frame/caption_list_layout.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/rules/file_rule_dialog.h"
#include "editor/ui/rules/line_rule_dialog.h"
#include "editor/ui/rules/parameter_dialog.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "editor/ui/rules/section_rule_dialog.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// A list shows this many items; a selection further down is scrolled to the top.
constexpr int kVisibleItems = 22;
// Insert with a level looks at the first five selected items for its element.
constexpr int kInsertLooksAt = 5;

// The element a path names (its line for a parameter's path in LineAt).
LineRule& LineAt(std::vector<FileRule>& files, const RulePath& path) {
  // Nothing is checked here: file, section and line must all be valid indexes. The parameter index
  // is ignored, which is why a parameter's path works too.
  return files[static_cast<std::size_t>(path.file)]
      .sections[static_cast<std::size_t>(path.section)]
      .lines[static_cast<std::size_t>(path.line)];
}
// Goes down the path until the first negative index: file 2, section 0, line -1 gives the section.
// The reference points into the vectors, so it must not be kept across an insertion or removal.
RuleCommon& RuleAt(std::vector<FileRule>& files, const RulePath& path) {
  FileRule& file = files[static_cast<std::size_t>(path.file)];
  if (path.section < 0) return file;
  SectionRule& section = file.sections[static_cast<std::size_t>(path.section)];
  if (path.line < 0) return section;
  LineRule& line = section.lines[static_cast<std::size_t>(path.line)];
  if (path.parameter < 0) return line;
  return line.parameters[static_cast<std::size_t>(path.parameter)];
}

template <typename Rule>
RuleFields FieldsOf(const Rule& rule, const std::string& name, std::uint32_t flags = 0) {
  // The name comes as an argument because rules store it under different members: a line has text
  // where files and sections have name.
  return RuleFields{rule.requirement, rule.level, rule.message, name, flags};
}
// The rule takes the dialog's fields; a rule kept as read from the file becomes the
// editor's own once its dialog changed it.
void ApplyFields(const RuleFields& fields, RuleCommon& rule, const RuleFields& before) {
  // The name, and a line's flags, are not part of RuleCommon; callers store those themselves after
  // this call.
  rule.requirement = fields.requirement;
  rule.level = fields.level;
  rule.message = fields.message;
  if (fields != before) rule.kept_fields.clear();
}

// The pixel width a text takes in the list: its columns at the tab stops.
int TabbedWidth(const Control& list, const std::string& text, int character_width) {
  // Only the text behind the last tab is measured, added to the last position the list reports.
  // For "a\tbc" there are 2 columns and 2 characters behind the tab, so the width is that position
  // plus 2 * character_width.
  int columns = 1;
  for (const char c : text) columns += c == '\t' ? 1 : 0;
  const std::vector<int> positions = list.TabPositions(columns);
  const std::size_t tab = text.rfind('\t');
  const std::size_t last = tab == std::string::npos ? text.size() : text.size() - tab - 1;
  return positions.back() + static_cast<int>(last) * character_width;
}

}  // namespace

// --- the window ---

RulesWindow::RulesWindow(RulesServices& services)
    : services_(services), enter_([this] { services_.dialogs.Post([this] { Edit(); }); }) {}

void RulesWindow::OnInit(Dialog& dialog) {
  dialog_ = &dialog;
  StringLoader& strings = services_.editor.strings;
  dialog.SetMessageHook(services_.help_hook);
  dialog.SetAccelerators(services_.frame.keys());
  dialog.SetFieldProcedure(rules_item::kList, &enter_);
  dialog.SetCaption(strings.Text(rule_string::kValidations));
  dialog.SetDlgItemText(rules_item::kCaption, strings.Text(rule_string::kBlank));
  Relayout();
  std::vector<FileRule>& files = services_.editor.document.files;
  // Marking the first file makes the Refill below select it, so the window opens with a selection
  // when there are files.
  if (!files.empty()) files.front().marked = true;
  Refill();
  dialog.SetFocus(rules_item::kList);
  dialog.SetIcon("VALIDATE");
}

// A null dialog_ is the sign that the window is gone; the methods that work on the list test it
// first and return.
void RulesWindow::OnDestroy(Dialog&) { dialog_ = nullptr; }

void RulesWindow::OnActivate(Dialog&) {
  // The menu has to be stored before the update, which skips the menu items while menu_ is null.
  menu_ = services_.frame.RulesWindowActivated();
  UpdateToolbarAndMenu();
  services_.editor.view.SetStatusText(status_text_.empty() ? services_.editor.strings.Text(rule_string::kBlank)
                                                           : status_text_);
}

void RulesWindow::OnResize(Dialog&, ShowState) { Relayout(); }

void RulesWindow::Relayout() {
  if (dialog_ == nullptr) return;
  LayOutCaptionAndList(*dialog_, rules_item::kCaption, rules_item::kList, services_.frame.StatusLineTop(*dialog_));
}

void RulesWindow::OnSelectionChanged(Dialog&, int id) {
  if (id == rules_item::kList) SelectionChanged();
}

void RulesWindow::OnDoubleClicked(Dialog& dialog, int id) {
  if (id != rules_item::kList) return;
  // Editing opens a modal dialog, so it is posted to run after the list has finished handling the
  // double click.
  dialog.host().Post([this] { Edit(); });
}

void RulesWindow::OnCommand(Dialog&, int command) { services_.frame.KeyCommand(command); }

bool RulesWindow::OnKey(Dialog&, int, const KeyStroke& stroke) { return services_.frame.MdiSystemKey(stroke); }

bool RulesWindow::OnClose(Dialog&) {
  services_.frame.CloseRulesWindow();
  return false;
}

// --- the list ---

void RulesWindow::ComputeTabStops() {
  const std::vector<FileRule>& files = services_.editor.document.files;
  bool named_section = false;
  bool line_text = false;
  std::size_t widest_name = 0;
  // One pass over the tree finds out which columns have anything to show; a column without content
  // shrinks to a gap of 2 units.
  VisitRules(files, [&](const auto& rule) {
    using Rule = std::decay_t<decltype(rule)>;
    if constexpr (std::is_same_v<Rule, SectionRule>) named_section |= !rule.name.empty();
    if constexpr (std::is_same_v<Rule, LineRule>) line_text |= !rule.text.empty();
    if constexpr (std::is_same_v<Rule, ParameterRule>) widest_name = std::max(widest_name, rule.name.size());
  });
  // A character is four dialog units wide: the average width of the list's font.
  const int name_units = static_cast<int>(widest_name) * 4;
  // With a named section, a line text and a longest parameter name of 10 characters, a is 37 and b
  // is 45, giving the stops 12, 29, 37, 45, 61, 73, 129 and 196. With none of them a is 31 and b
  // is 33, and the seventh stop is 63.
  const int a = 29 + (named_section ? 8 : 2);
  const int b = a + (line_text ? 8 : 2);
  tab_stops_ = {12, 29, a, b, b + 16, b + 28, b + 28 + (widest_name > 0 ? name_units + 16 : 2), 196};
}

void RulesWindow::Refill() {
  if (dialog_ == nullptr) return;
  std::vector<FileRule>& files = services_.editor.document.files;
  Control& list = dialog_->item(rules_item::kList);
  // Read before ResetContent, which empties the list and with it the scroll position.
  const int top = list.GetTopIndex();
  list.ResetContent();
  ComputeTabStops();
  list.SetTabStops(tab_stops_);
  items_ = BuildRulesList(files, services_.texts);
  const int character_width = dialog_->base_units().x;
  int extent = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const RulesListItem& item = items_[i];
    const int index = list.AddString(item.text);
    // The row keeps its index into items_.
    list.SetItemData(index, static_cast<std::intptr_t>(i));
    // Rows of kind 0 stand for no element, so RuleAt must not be asked about them.
    if (item.element.kind() != 0 && RuleAt(files, item.element).marked) list.SetSel(true, index);
    extent = std::max(extent, TabbedWidth(list, item.text, character_width));
  }
  list.SetHorizontalExtent(extent);
  const std::vector<int> selected = list.GetSelItems();
  if (!selected.empty()) {
    const int first = selected.front();
    // The old scroll position is kept while the first selected row lies from top to top + 22. With
    // top 10, row 32 leaves the list where it is, while rows 9 and 33 become the top row.
    list.SetTopIndex(first < top || first > top + kVisibleItems ? first : top);
    list.SetCaretIndex(first);
  } else {
    list.SetTopIndex(top);
  }
  // Filling the list replaced the selection, so the marks, the level, the status text and the
  // buttons are worked out again from the new rows.
  SelectionChanged();
}

void RulesWindow::SelectionChanged() {
  if (dialog_ == nullptr) return;
  EditorContext& editor = services_.editor;
  std::vector<FileRule>& files = editor.document.files;
  const Control& list = dialog_->item(rules_item::kList);
  // The marks are cleared first so that they match the selection exactly; a rule that was
  // deselected would otherwise still be deleted by Delete.
  ClearRuleMarks(files);
  const std::vector<int> selected = list.GetSelItems();
  for (const int index : selected) {
    const RulePath& element = items_[static_cast<std::size_t>(index)].element;
    if (element.kind() != 0) RuleAt(files, element).marked = true;
  }
  current_level_ = 0;
  const std::string blank = editor.strings.Text(rule_string::kBlank);
  // The first selected row alone decides the level, even when several rows are selected. A first
  // row without an element leaves the level at 0, which disables editing and deleting.
  if (!selected.empty() && items_[static_cast<std::size_t>(selected.front())].element.kind() != 0) {
    const RulePath& element = items_[static_cast<std::size_t>(selected.front())].element;
    current_level_ = element.kind();
    // Kinds 30 and 40 are a line and a parameter; both show the text of the line, since LineAt
    // ignores the parameter index.
    if (current_level_ >= 30) {
      status_text_ = LineStatusText(LineAt(files, element));
      editor.view.SetStatusText(status_text_);
    } else {
      editor.view.SetStatusText(blank);
    }
  } else {
    editor.view.SetStatusText(blank);
  }
  // Counted in the tree and not by rows, so selected rows without an element add nothing.
  marked_ = CountMarkedRules(files).total();
  UpdateToolbarAndMenu();
}

void RulesWindow::UpdateToolbarAndMenu() {
  // The toolbar and the menu bar are shared with the frame's other windows, so an inactive rules
  // window must leave them alone.
  if (!services_.frame.RulesWindowActive()) return;
  // Both conditions are needed: rules may be marked further down while the first selected row has
  // no element.
  const bool some = marked_ > 0 && current_level_ != 0;
  services_.frame.SetToolbarButtons(true, some, some);
  if (menu_ == nullptr) return;
  menu_->EnableMenuItem(rules_command::kInsertFile, true);
  for (const int command : {rules_command::kEdit, rules_command::kDelete,
                            rules_command::kInsertSection, rules_command::kInsertLine}) {
    menu_->EnableMenuItem(command, some);
  }
  // A parameter needs a line to belong to, so a line or a parameter must come first in the
  // selection.
  menu_->EnableMenuItem(rules_command::kInsertParameter, some && current_level_ >= 30);
  menu_->DrawMenuBar();
}

RulePath RulesWindow::FirstSelectedElement(int among) const {
  if (dialog_ == nullptr) return {};
  const std::vector<int> selected = dialog_->item(rules_item::kList).GetSelItems();
  // Looks at no more than the first among selected rows. With among 1 and a row without an element
  // selected first, the answer is the empty path, of kind 0, even if a rule is selected below it.
  // The path is returned as a copy because Refill replaces items_.
  const int count = std::min(static_cast<int>(selected.size()), among);
  for (int i = 0; i < count; ++i) {
    const RulePath& element = items_[static_cast<std::size_t>(selected[static_cast<std::size_t>(i)])].element;
    if (element.kind() != 0) return element;
  }
  return {};
}

// --- requests ---

void RulesWindow::Insert(int level) {
  // Level 10, 20, 30 or 40 asks for a file, section, line or parameter; level 0 derives the kind
  // from the first selected row. A new file needs no selection, and an empty list leaves nothing
  // else to add.
  if (dialog_ == nullptr) return;
  if (level == 10 || (level == 0 && items_.empty())) {
    AddFile();
    return;
  }
  if (level == 0) {
    const std::vector<int> selected = dialog_->item(rules_item::kList).GetSelItems();
    if (selected.empty()) return;
    int index = selected.front();
    // A row without an element counts as belonging to the row above it: selecting such a row at 5
    // inserts for row 4. If that row has no element either, the switch does nothing.
    if (items_[static_cast<std::size_t>(index)].element.kind() == 0 && index > 0) --index;
    const RulePath element = items_[static_cast<std::size_t>(index)].element;
    switch (element.kind()) {
      case 10:
        // A line added to a file goes into its section without a name, which is created when there
        // is none.
        AddLine(element.file, UnnamedSection(element.file));
        break;
      case 20:
        AddLine(element.file, element.section);
        break;
      case 30:
      case 40:
        // The path is built without a parameter index, so a selected parameter gets a sibling in
        // the same line.
        AddParameter(RulePath{element.file, element.section, element.line});
        break;
      default:
        break;
    }
    return;
  }
  const RulePath element = FirstSelectedElement(kInsertLooksAt);
  if (element.kind() == 0) return;
  std::vector<FileRule>& files = services_.editor.document.files;
  if (level == 20) {
    // The line's path is handed over only when a line is selected; AddSection then offers to move
    // lines into the new section.
    AddSection(element.file, element.kind() == 30 ? &element : nullptr);
  } else if (level == 30) {
    const int section = element.kind() == 10 ? UnnamedSection(element.file) : element.section;
    AddLine(element.file, section);
  } else if (level == 40) {
    RulePath line = element;
    line.parameter = -1;
    // With a file or section selected the parameter goes to the first line of that section, or of
    // the file's unnamed section. Without any line there is nothing to attach it to and the
    // request ends.
    if (element.kind() <= 20) {
      line.section = element.kind() == 10 ? UnnamedSection(element.file) : element.section;
      const SectionRule& section = files[static_cast<std::size_t>(line.file)].sections[static_cast<std::size_t>(line.section)];
      if (section.lines.empty()) return;
      line.line = 0;
    }
    AddParameter(line);
  }
}

void RulesWindow::Edit() {
  // Only the first selected row is edited; if it has no element, the kind is 0 and nothing opens.
  const RulePath element = FirstSelectedElement(1);
  switch (element.kind()) {
    case 10:
      EditFile(element);
      break;
    case 20:
      EditSection(element);
      break;
    case 30:
      EditLine(element);
      break;
    case 40:
      EditParameter(element);
      break;
    default:
      break;
  }
}

void RulesWindow::Delete() {
  if (dialog_ == nullptr) return;
  EditorContext& editor = services_.editor;
  StringLoader& strings = editor.strings;
  std::vector<FileRule>& files = editor.document.files;
  // Works on the marks that SelectionChanged left in the tree, not on the rows of the list.
  const int marked = CountMarkedRules(files).total();
  if (marked == 0) {
    MessageBoxRequest error;
    error.text = strings.Text(rule_string::kErrorWord) + "\n\n" + strings.Text(rule_string::kNothingSelected);
    error.caption = strings.Text(rule_string::kProgramName) + " - " + strings.Text(rule_string::kValidating);
    error.icon = MessageIcon::kStop;
    editor.host.MessageBox(error);
    return;
  }
  MessageBoxRequest question;
  question.text = strings.Text(marked > 1 ? rule_string::kDeleteMany : rule_string::kDeleteOne);
  question.caption = strings.Text(rule_string::kDeleteCaption);
  question.icon = MessageIcon::kQuestion;
  question.buttons = MessageButtons::kOkCancel;
  // Any answer but OK leaves the tree and the selection as they are.
  if (editor.host.MessageBox(question) != Answer::kOk) return;
  DeleteMarkedRules(files);
  // No rule dialog runs here to mark the document, so it is done directly. Refill must follow
  // because the remaining paths may have shifted.
  SetModified(editor, true);
  Refill();
}

// --- the element operations ---

int RulesWindow::UnnamedSection(int file) {
  std::vector<SectionRule>& sections = services_.editor.document.files[static_cast<std::size_t>(file)].sections;
  // The first section with an empty name is used. A new one goes to the front, which moves the
  // other sections of the file up by one: an index 2 taken before the call then means what was
  // section 1.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].name.empty()) return static_cast<int>(i);
  }
  sections.insert(sections.begin(), SectionRule{});
  return 0;
}

void RulesWindow::AddFile() {
  std::vector<FileRule>& files = services_.editor.document.files;
  FileRule file;
  RuleFields fields = FieldsOf(file, file.name);
  if (EditFileRule(services_, dialog_, fields, true) != 1) return;
  // The same fields serve as the state before, so the comparison finds no change and kept_fields
  // stays as the new rule has it.
  ApplyFields(fields, file, fields);
  file.name = fields.name;
  ClearRuleMarks(files);
  file.marked = true;
  // The qualifier is needed because the method of the same name hides the free function.
  vorn::AddFile(files, std::move(file));
  Refill();
}

void RulesWindow::EditFile(const RulePath& path) {
  std::vector<FileRule>& files = services_.editor.document.files;
  const auto index = static_cast<std::size_t>(path.file);
  // Taken before the dialog runs, so that ApplyFields can tell a real change from an OK without
  // changes.
  const RuleFields before = FieldsOf(files[index], files[index].name);
  RuleFields fields = before;
  if (EditFileRule(services_, dialog_, fields, false) != 1) return;
  ClearRuleMarks(files);
  // The file is taken out and placed anew because its name may have changed and with it its place.
  // From here until Refill the old path is no longer valid.
  FileRule file = TakeRule(files, index);
  ApplyFields(fields, file, before);
  file.name = fields.name;
  file.marked = true;
  PlaceFile(files, std::move(file));
  Refill();
}

void RulesWindow::AddSection(int file_index, const RulePath* from_line) {
  EditorContext& editor = services_.editor;
  std::vector<FileRule>& files = editor.document.files;
  SectionRule section;
  RuleFields fields = FieldsOf(section, section.name);
  if (EditSectionRule(services_, dialog_, fields, true) != 1) return;
  ApplyFields(fields, section, fields);
  section.name = fields.name;
  section.marked = true;
  FileRule& file = files[static_cast<std::size_t>(file_index)];
  // The position returned is needed twice: to correct the source section below and to mark the new
  // section at the end.
  const int placed = static_cast<int>(PlaceSection(file, std::move(section)));
  if (from_line != nullptr) {
    MessageBoxRequest question;
    question.text = editor.strings.Text(rule_string::kMoveLines);
    question.caption = editor.strings.Text(rule_string::kProgramName) + " - " +
                       editor.strings.Text(rule_string::kValidating);
    question.icon = MessageIcon::kQuestion;
    question.buttons = MessageButtons::kYesNo;
    if (editor.host.MessageBox(question) == Answer::kYes) {
      // The new section shifts the source section when it lands at or before it. With a line from
      // section 2, a section placed at 1 makes the source 3; one placed at 3 leaves it at 2.
      const int from_section = from_line->section + (placed <= from_line->section ? 1 : 0);
      MoveMarkedLines(file, static_cast<std::size_t>(from_section),
                      static_cast<std::size_t>(from_line->line), static_cast<std::size_t>(placed));
    }
  }
  // Must wait until here, because MoveMarkedLines goes by the marks of the selected lines.
  // Clearing also wipes the new section's mark, so it is set again.
  ClearRuleMarks(files);
  file.sections[static_cast<std::size_t>(placed)].marked = true;
  Refill();
}

void RulesWindow::EditSection(const RulePath& path) {
  FileRule& file = services_.editor.document.files[static_cast<std::size_t>(path.file)];
  const auto index = static_cast<std::size_t>(path.section);
  const RuleFields before = FieldsOf(file.sections[index], file.sections[index].name);
  RuleFields fields = before;
  if (EditSectionRule(services_, dialog_, fields, false) != 1) return;
  ClearRuleMarks(services_.editor.document.files);
  // Taking the section out leaves file itself in place, so the reference stays good for
  // PlaceSection.
  SectionRule section = TakeRule(file.sections, index);
  ApplyFields(fields, section, before);
  section.name = fields.name;
  section.marked = true;
  PlaceSection(file, std::move(section));
  Refill();
}

void RulesWindow::AddLine(int file_index, int section_index) {
  FileRule& file = services_.editor.document.files[static_cast<std::size_t>(file_index)];
  LineRule line;
  RuleFields fields = FieldsOf(line, line.text, line.flags);
  const std::string section_name = file.sections[static_cast<std::size_t>(section_index)].name;
  if (EditLineRule(services_, dialog_, fields, true, file.name, section_name) != 1) return;
  ApplyFields(fields, line, fields);
  line.text = fields.name;
  line.flags = fields.flags;
  ClearRuleMarks(services_.editor.document.files);
  line.marked = true;
  // The line enters the section only after OK, so a cancelled dialog leaves no line behind.
  PlaceLine(file.sections[static_cast<std::size_t>(section_index)], std::move(line));
  current_level_ = 30;
  Refill();
}

void RulesWindow::EditLine(const RulePath& path) {
  FileRule& file = services_.editor.document.files[static_cast<std::size_t>(path.file)];
  SectionRule& section = file.sections[static_cast<std::size_t>(path.section)];
  const auto index = static_cast<std::size_t>(path.line);
  const RuleFields before = FieldsOf(section.lines[index], section.lines[index].text, section.lines[index].flags);
  RuleFields fields = before;
  if (EditLineRule(services_, dialog_, fields, false, file.name, section.name) != 1) return;
  ClearRuleMarks(services_.editor.document.files);
  LineRule line = TakeRule(section.lines, index);
  ApplyFields(fields, line, before);
  line.text = fields.name;
  line.flags = fields.flags;
  line.marked = true;
  // As with sections, the line is sorted in again after the edit and Refill finds it through its
  // mark.
  PlaceLine(section, std::move(line));
  Refill();
}

void RulesWindow::AddParameter(const RulePath& path) {
  LineRule& line = LineAt(services_.editor.document.files, path);
  ParameterRule parameter;
  // The new parameter is not in the line yet, which is the state the dialog expects of its line
  // argument.
  if (vorn::EditParameter(services_, dialog_, parameter, line, false) != 1) return;
  ClearRuleMarks(services_.editor.document.files);
  parameter.marked = true;
  PlaceParameter(line, std::move(parameter));
  Refill();
}

void RulesWindow::EditParameter(const RulePath& path) {
  LineRule& line = LineAt(services_.editor.document.files, path);
  const auto index = static_cast<std::size_t>(path.parameter);
  // The dialog wants the line without the edited parameter, so it is taken out first. It must go
  // back on either outcome; returning early after a cancel would lose it.
  ParameterRule parameter = TakeParameter(line, index);
  const bool accepted = vorn::EditParameter(services_, dialog_, parameter, line, true) == 1;
  if (accepted) {
    ClearRuleMarks(services_.editor.document.files);
    parameter.marked = true;
  }
  // Reached after OK and Cancel alike. The marks are changed only on OK, so a cancelled parameter
  // returns with the mark it had.
  const std::size_t placed = PlaceParameter(line, std::move(parameter));
  // A cancelled edit leaves the list as it is, unless the parameter came back at another
  // place: then the items would name the wrong elements.
  if (accepted || placed != index) Refill();
}

}  // namespace vorn

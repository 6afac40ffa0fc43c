#pragma once
// The validation rules window and its dialogs without a screen: an editor on a scratch
// machine, a headless dialog host on which an unexpected box, dialog or fault fails the
// test, and a frame that records what the windows ask of it.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/headless_dialog_host.h"
#include "dialogs/help_contexts.h"
#include "dialogs/menu.h"
#include "dialogs/resource_templates.h"
#include "dialogs/user_input.h"
#include "editor/core/message_list.h"
#include "editor/core/rules_list.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_window.h"
#include "editor_core/editor_fixture.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn::testing {

class RecordingRulesFrame : public RulesFrame {
 public:
  RecordingRulesFrame(DialogHost& dialogs, HelpContexts& help) : dialogs_(dialogs), help_(help) {}

  int RunDialog(const ResourceName& name, int help_context, DialogProcedure& procedure,
                Dialog* owner) override {
    help_contexts.push_back(help_context);
    const HelpContexts::Scope scope = help_.Enter(help_context);
    return dialogs_.RunModal(name, procedure, owner);
  }
  std::optional<SelectedFile> SelectFile(Dialog*, const std::string& start,
                                         const std::string& preset) override {
    selections.push_back(start + "|" + preset);
    if (chosen_files.empty()) {
      ADD_FAILURE() << "unexpected file selection";
      return std::nullopt;
    }
    std::optional<SelectedFile> chosen = chosen_files.front();
    chosen_files.pop_front();
    return chosen;
  }
  void SetToolbarButtons(bool add, bool edit, bool remove) override {
    toolbar = {add, edit, remove};
  }
  void RefillRulesWindow() override {
    ++refills;
    if (window != nullptr) window->Refill();
  }
  Menu* RulesWindowActivated() override { return menu; }
  bool RulesWindowActive() const override { return true; }
  void CloseRulesWindow() override { ++close_requests; }
  const AcceleratorTable* keys() const override { return nullptr; }
  void KeyCommand(int command) override { commands.push_back(command); }
  std::optional<int> StatusLineTop(const Dialog&) const override { return status_line_top; }
  bool MdiSystemKey(const KeyStroke& stroke) override {
    if (!stroke.control || stroke.phase != KeyPhase::kDown) return false;
    mdi_keys.push_back(stroke.code);
    return true;
  }

  std::vector<int> help_contexts;
  std::vector<std::string> selections;
  std::deque<std::optional<SelectedFile>> chosen_files;
  std::vector<bool> toolbar;
  int refills = 0;
  int close_requests = 0;
  std::vector<int> commands;
  std::vector<int> mdi_keys;  // control keys the window handed on
  Menu* menu = nullptr;  // what activation installs
  std::optional<int> status_line_top;  // in the window's client area
  RulesWindow* window = nullptr;

 private:
  DialogHost& dialogs_;
  HelpContexts& help_;
};

class RulesFixture : public EditorFixture {
 protected:
  RulesFixture()
      : dialogs_(host_, scratch_.machine(), EditorTemplates()),
        frame_(dialogs_, help_),
        texts_(LoadRulesListTexts(strings_)),
        services_{dialogs_, editor_, frame_, texts_} {
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << "fault: " << text; });
  }
  ~RulesFixture() override {
    EXPECT_EQ(host_.unused_answers(), 0u) << "scripted answers left over";
    EXPECT_EQ(dialogs_.unused_expectations(), 0u) << "expected dialogs did not open";
  }

  // Opens the validation rules window over the document.
  Dialog& OpenWindow() {
    window_ = std::make_unique<RulesWindow>(services_);
    frame_.window = window_.get();
    Dialog* dialog = dialogs_.ShowModeless(800, *window_, nullptr, Placement::kMdiChild);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  Dialog& window() { return *window_->dialog(); }
  Control& list() { return window().item(rules_item::kList); }
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    for (const ListItem& item : list().items()) texts.push_back(item.text);
    return texts;
  }
  // Selects exactly the list rows given.
  void Select(const std::vector<int>& rows) {
    ASSERT_TRUE(SetSelectedRows(window(), rules_item::kList, rows, rows.empty() ? -1 : rows.front()));
  }
  // The index of the first row whose text ends with text; of the first blank row for "".
  int Row(const std::string& text) {
    const std::vector<std::string> texts = ListTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (text.empty() ? texts[i].empty() : texts[i].size() >= text.size() && texts[i].compare(texts[i].size() - text.size(), text.size(), text) == 0) {
        return static_cast<int>(i);
      }
    }
    ADD_FAILURE() << "no row ends with " << text;
    return -1;
  }
  // A message of the document, placed in the list in file order.
  MessageId AddMessage(const std::string& text) {
    Message message = NewMessage(editor_.document, text);
    const MessageId id = message.id;
    editor_.document.messages.push_back(std::move(message));
    RenumberMessages(editor_.document.messages);
    return id;
  }

  HeadlessDialogHost dialogs_;
  HelpContexts help_{30};
  RecordingRulesFrame frame_;
  RulesListTexts texts_;
  RulesServices services_;
  std::unique_ptr<RulesWindow> window_;
};

// A file rule with its unnamed section and the named sections given.
inline FileRule MakeFile(const std::string& name, std::vector<std::string> sections = {}) {
  FileRule file;
  file.name = name;
  file.sections.push_back(SectionRule{});
  for (const std::string& section_name : sections) {
    SectionRule section;
    section.name = section_name;
    file.sections.push_back(std::move(section));
  }
  return file;
}

inline LineRule MakeLine(const std::string& text, std::uint32_t flags = 0) {
  LineRule line;
  line.text = text;
  line.flags = flags;
  return line;
}

inline ParameterRule MakePositional(const std::string& name, int position) {
  ParameterRule parameter;
  parameter.style = 'p';
  parameter.name = name;
  parameter.position = position;
  return parameter;
}

}  // namespace vorn::testing

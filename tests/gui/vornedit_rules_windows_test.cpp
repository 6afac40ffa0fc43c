#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "dialogs/help_contexts.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_host.h"
#include "dialogs/user_input.h"
#include "editor/core/editor_context.h"
#include "editor/core/message_list.h"
#include "editor/ui/messages/delete_confirmation_dialog.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/messages/message_edit_dialog.h"
#include "editor/ui/rules/file_rule_dialog.h"
#include "editor/ui/rules/line_rule_dialog.h"
#include "editor/ui/rules/parameter_dialog.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_window.h"
#include "editor/ui/rules/section_rule_dialog.h"
#include "gui_fixture.h"
#include "platform/profile.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace vorn {
namespace {

// The status line and title the dialogs write to; nothing of it is looked at here.
class SilentView : public EditorView {
 public:
  void SetFrameTitle(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void SetModifiedText(const std::string&) override {}
  void CloseChildWindow(ChildWindow) override {}
  void ShowChildWindow(ChildWindow) override {}
};

const StringTable& EditorStrings() {
  static const StringTable table = [] {
    std::string error;
    std::optional<StringTable> loaded = StringTable::FromScripts(vorn_editor_resources(), error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : StringTable();
  }();
  return table;
}

// Every control of the window lies inside it and shows its text whole.
void ExpectLaidOut(QWidget& modal) {
  auto* window = dynamic_cast<DialogWindow*>(&modal);
  ASSERT_NE(window, nullptr);
  SCOPED_TRACE(window->windowTitle().toStdString());
  const QRect client = window->client()->rect();
  for (QWidget* widget : window->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!widget->isVisible()) continue;
    EXPECT_TRUE(client.contains(widget->geometry()))
        << widget->metaObject()->className() << " at " << widget->x() << "," << widget->y();
    QString text;
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* label = dynamic_cast<QLabel*>(widget); label != nullptr && !label->wordWrap()) text = label->text();
    if (text.trimmed().isEmpty()) continue;
    EXPECT_LE(widget->sizeHint().width(), widget->width() + 2) << "clipped: " << text.toStdString();
  }
}

class QtRulesFrame : public RulesFrame {
 public:
  QtRulesFrame(DialogHost& dialogs, HelpContexts& help) : dialogs_(dialogs), help_(help) {}
  int RunDialog(const ResourceName& name, int context, DialogProcedure& procedure, Dialog* owner) override {
    const HelpContexts::Scope scope = help_.Enter(context);
    return dialogs_.RunModal(name, procedure, owner);
  }
  std::optional<SelectedFile> SelectFile(Dialog*, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void SetToolbarButtons(bool, bool, bool) override {}
  void RefillRulesWindow() override {}
  Menu* RulesWindowActivated() override { return nullptr; }
  bool RulesWindowActive() const override { return true; }
  void CloseRulesWindow() override {}
  const AcceleratorTable* keys() const override { return nullptr; }
  void KeyCommand(int) override {}
  std::optional<int> StatusLineTop(const Dialog&) const override { return std::nullopt; }
  bool MdiSystemKey(const KeyStroke&) override { return false; }

 private:
  DialogHost& dialogs_;
  HelpContexts& help_;
};

class RulesWindowsGuiTest : public ::testing::Test {
 protected:
  RulesWindowsGuiTest()
      : application_(testing::Application()),
        machine_(testing::ScratchMachine(scratch_)),
        profiles_(machine_),
        host_(machine_, {}),
        strings_(EditorStrings(), host_, "resource failure"),
        editor_{machine_, profiles_, host_, view_, strings_, {}, {}, SafeWriteSteps::Real()},
        templates_(LoadTemplates()),
        dialogs_(host_, machine_, templates_),
        frame_(dialogs_, help_),
        texts_(LoadRulesListTexts(strings_)),
        services_{dialogs_, editor_, frame_, texts_} {
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << text; });
    if (const char* shots = std::getenv("VORN_SHOTS"); shots != nullptr && *shots != '\0') {
      const std::filesystem::path directory = std::filesystem::path(shots) / "RulesWindowsGuiTest";
      std::filesystem::create_directories(directory);
      dialogs_.SetShotDirectory(directory);
    }
    FillDocument();
  }

  static ResourceTemplates LoadTemplates() {
    std::string error;
    std::optional<ResourceTemplates> loaded = ResourceTemplates::FromScripts(vorn_editor_resources(), error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? std::move(*loaded) : ResourceTemplates();
  }

  void FillDocument() {
    Document& document = editor_.document;
    Message message = NewMessage(document, "HIMEM.SYS must be loaded first; see the installation guide");
    const MessageId himem = message.id;
    document.messages.push_back(message);
    document.messages.push_back(NewMessage(document, "Too few files for the database"));
    RenumberMessages(document.messages);
    FileRule config;
    config.name = "config.sys";
    config.sections.push_back(SectionRule{});
    LineRule device;
    device.text = "HIMEM.SYS";
    device.flags = line_flag::kDevice | line_flag::kDeviceHigh | line_flag::kPathName;
    device.message = himem;
    ParameterRule testmem;
    testmem.name = "/TESTMEM:";
    testmem.condition = 'l';
    testmem.value_count = 2;
    testmem.values[0] = {'t', "ON"};
    testmem.values[1] = {'t', "OFF"};
    device.parameters.push_back(testmem);
    LineRule files;
    files.text = "FILES";
    files.flags = line_flag::kEqual;
    ParameterRule count;
    count.style = 'p';
    count.position = 1;
    count.name = "count";
    count.condition = 'r';
    count.value_count = 2;
    count.values[0].text = "30";
    count.values[1].text = "99";
    files.parameters.push_back(count);
    config.sections[0].lines = {device, files};
    FileRule system;
    system.name = "system.ini";
    system.sections.push_back(SectionRule{});
    SectionRule enh;
    enh.name = "[386Enh]";
    enh.level = 1;
    LineRule vpd;
    vpd.text = "device=*vpd";
    vpd.requirement = 'f';
    enh.lines.push_back(vpd);
    system.sections.push_back(enh);
    document.files = {config, system};
  }

  // Runs the dialog that opening makes modal: lays it out, then Esc.
  void CheckModal(const std::function<void()>& opening) {
    bool seen = false;
    testing::WhenModal([&seen](QWidget& modal) {
      seen = true;
      ExpectLaidOut(modal);
      // Every one of them is centred on the screen.
      const QPoint off = modal.geometry().center() - modal.screen()->availableGeometry().center();
      EXPECT_LE(off.manhattanLength(), 4) << modal.windowTitle().toStdString() << " is off by " << off.x() << ","
                                          << off.y();
      if (auto* window = dynamic_cast<DialogWindow*>(&modal)) Click(window->dialog(), kIdCancel);
    });
    opening();
    EXPECT_TRUE(seen);
  }

  QApplication& application_;
  testing::ScratchDirectory scratch_;
  Machine machine_;
  Profiles profiles_;
  QtHost host_;
  SilentView view_;
  StringLoader strings_;
  EditorContext editor_;
  ResourceTemplates templates_;
  QtDialogHost dialogs_;
  HelpContexts help_{30};
  QtRulesFrame frame_;
  RulesListTexts texts_;
  RulesServices services_;
};

TEST_F(RulesWindowsGuiTest, TheRulesWindowAndEveryDialogShowTheirControlsWhole) {
  RulesWindow window(services_);
  Dialog* dialog = dialogs_.ShowModeless(800, window, nullptr, Placement::kWindow);
  ASSERT_NE(dialog, nullptr);
  DialogWindow* shown = dialogs_.WindowOf(*dialog);
  ASSERT_NE(shown, nullptr);
  shown->resize(640, 300);
  QApplication::processEvents();
  EXPECT_EQ(dialog->item(rules_item::kList).GetCount(), 10);
  ExpectLaidOut(*shown);
  dialogs_.Shoot(*shown, "rules-window");

  RuleFields file{'r', 2, kNoMessage, "config.sys"};
  CheckModal([&] { EditFileRule(services_, nullptr, file, false); });
  RuleFields section{'o', 2, kNoMessage, "[386Enh]"};
  CheckModal([&] { EditSectionRule(services_, nullptr, section, false); });
  RuleFields line{'r', 1, kNoMessage, "HIMEM.SYS", 0x26};
  CheckModal([&] { EditLineRule(services_, nullptr, line, false, "config.sys", "[386Enh]"); });
  LineRule& device = editor_.document.files[0].sections[0].lines[0];
  ParameterRule parameter = device.parameters[0];
  CheckModal([&] { EditParameter(services_, nullptr, parameter, device, true); });
  CheckModal([&] { ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr); });
  MessageId reference = editor_.document.messages[0].id;
  CheckModal([&] { ShowErrorMessages(services_, nullptr, MessagesMode::kSelect, &reference); });
  Message message = editor_.document.messages[0];
  CheckModal([&] { EditMessage(services_, nullptr, message, false); });
  DeleteConfirmation confirmation{"Delete Error Messages",
                                  {"Are you sure you want to delete this message?",
                                   "<< HIMEM.SYS must be loaded fi.. >>",
                                   "Validations displaying this message: 1"},
                                  2};
  CheckModal([&] { ConfirmDelete(services_, nullptr, confirmation); });
  dialogs_.DestroyDialog(*dialog);
}

// Keys typed into the parameter dialog's name field on the real window: the separator and a
// leading blank never reach the field.
TEST_F(RulesWindowsGuiTest, TheParameterNameRefusesTheSeparatorTypedOnTheWindow) {
  LineRule line;
  line.text = "DEVICE";
  ParameterRule parameter;
  std::string typed;
  testing::WhenModal([&typed](QWidget& modal) {
    auto* window = dynamic_cast<DialogWindow*>(&modal);
    ASSERT_NE(window, nullptr);
    modal.activateWindow();
    window->WidgetOf(parameter_item::kName)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    testing::PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    testing::TypeKeys("S");
    testing::PressKey(Qt::Key_Bar, Qt::NoModifier, "|");
    testing::TypeKeys("X");
    typed = window->dialog().GetDlgItemText(parameter_item::kName);
    Click(window->dialog(), kIdCancel);
  });
  EditParameter(services_, nullptr, parameter, line, false);
  EXPECT_EQ(typed, "SX");
}

}  // namespace
}  // namespace vorn

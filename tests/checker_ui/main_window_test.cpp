/*
 * Exercises the checker's main window from its opening state to its menu commands, with the host
 * and the dialogs scripted. A test first changes the fixture's settings text or files, then calls
 * Start(), which builds the window from them, and then clicks, presses keys or chooses commands.
 * Pressing Process opens the processing window at once, but the run itself takes place in
 * session().Run(), so statements between the two see a run that is still pending. Answers to
 * message boxes, file pickers and modal dialogs have to be queued before the command that asks for
 * them. Results are read back from the controls, the settings, the recorded host events and the
 * INI files.
 */
#include "checker/ui/main_window.h"

#include <gtest/gtest.h>

#include <variant>

#include "checker/ui/checker_windows.h"
#include "checker_ui/checker_ui_fixture.h"

namespace vorn {
namespace {

using testing::EnvironmentFile;

class MainWindowTest : public testing::CheckerUiFixture {
 protected:
  // Returns the contexts of the recorded help events in the order they happened, so one comparison
  // checks both the values and their sequence. Help on Help is entered as -1 instead of its
  // context, which keeps it apart from an ordinary topic.
  std::vector<int> HelpContexts() const {
    std::vector<int> contexts;
    for (const HostEvent& event : host_.events()) {
      if (const auto* help = std::get_if<HelpEvent>(&event)) {
        EXPECT_EQ(help->help_file, "VORNPRO.HLP");
        contexts.push_back(help->command == HelpCommand::kHelpOnHelp ? -1 : help->context);
      }
    }
    return contexts;
  }
  bool Enabled(int id) { return main().item(id).enabled(); }
};

// Control 1 is Process and 102 is Results; 103 to 105 are the boxes for versions, changes and
// validations, in the order of settings.selected. Items 107 to 109 are the labels beside the
// light, and they stay disabled until a run has an outcome.
TEST_F(MainWindowTest, OpensWithTheUtilitiesMenuTheGrayedLightAndTheTestsThatCanRun) {
  ASSERT_TRUE(Start());
  Dialog& window = main();
  EXPECT_EQ(window.caption(), "VORN PRO");
  EXPECT_EQ(window.icon(), "fancy");
  EXPECT_EQ(window.status_line()->text(), String(101));
  EXPECT_EQ(window.status_line()->rect().height, 17);  // one line of the 8-point font
  EXPECT_EQ(window.status_line()->rect().bottom(), window.client_size().height);
  for (const auto& [id, text] : {std::pair{107, "Error"}, std::pair{108, "Warning"}, std::pair{109, "Success"}}) {
    EXPECT_EQ(window.GetDlgItemText(id), text);
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_EQ(window.item(106).image(), "blklite");
  EXPECT_FALSE(Enabled(102));

  const Menu& menu = *window.menu();
  ASSERT_EQ(menu.items().size(), 4u);
  const MenuItem& utilities = menu.items()[2];
  EXPECT_EQ(utilities.text, "&Utilities");
  ASSERT_EQ(utilities.items.size(), 2u);
  EXPECT_EQ(utilities.items[0].text, "Sysedit");
  EXPECT_EQ(utilities.items[0].command, 2000);
  EXPECT_EQ(utilities.items[1].command, 2001);
  EXPECT_EQ(menu.items()[3].text, "&Help");
  EXPECT_FALSE(menu.IsCommandEnabled(1013));  // Archive Now waits for a monitor group
  for (const int usable : {1001, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1003, 1004, 1005,
                           1014, 1015, 1016, 1017}) {
    EXPECT_TRUE(menu.IsCommandEnabled(usable)) << usable;
  }

  // Only versions are enabled by the environment file; the other selections are dropped.
  EXPECT_TRUE(Enabled(103));
  EXPECT_FALSE(Enabled(104));
  EXPECT_FALSE(Enabled(105));
  // A selection counts only if the environment file enables that test, so the two others end as 0
  // in the settings too, not just as grayed boxes.
  EXPECT_EQ(context().settings.selected, (std::array<std::uint16_t, 3>{1, 0, 0}));
  EXPECT_EQ(window.IsDlgButtonChecked(103), 1);
  EXPECT_EQ(window.IsDlgButtonChecked(104), 0);
  EXPECT_EQ(window.focus_id(), 1);  // Results is disabled
  EXPECT_EQ(Key("history", "last_run", "C:\\VORN\\VORN.INI"), "771676200");
  EXPECT_EQ(dialogs_.transcript(), (std::vector<std::string>{"modeless 700 \"VORN PRO\""}));
}

TEST_F(MainWindowTest, TheStatusLineShowsTheHelpOfTheFocusedControl) {
  // The last argument makes the environment file enable all three tests. It has to be written
  // before Start(), because a disabled box could not take the focus below.
  Write("C:\\KOR\\DEMO.KOR", EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2", true));
  ASSERT_TRUE(Start());
  const std::pair<int, int> cases[] = {{103, 104}, {104, 105}, {105, 106}, {1, 101}};
  for (const auto& [id, text] : cases) {
    ASSERT_TRUE(FocusControl(main(), id)) << id;
    EXPECT_EQ(main().status_line()->text(), String(text)) << id;
  }
}

// With all three boxes checked, Process has to survive the first two clicks and go gray on the
// third. Checking a single box afterwards is enough to bring it back.
TEST_F(MainWindowTest, ProcessIsEnabledExactlyWhileATestIsSelected) {
  Write("C:\\KOR\\DEMO.KOR", EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2", true));
  ASSERT_TRUE(Start());
  EXPECT_EQ(context().settings.selected, (std::array<std::uint16_t, 3>{1, 1, 1}));
  for (const int box : {103, 104, 105}) {
    // Checked before each click: at this point at least one box is still checked, so Process must
    // still be enabled.
    EXPECT_TRUE(Enabled(1));
    ASSERT_TRUE(Click(main(), box));
  }
  EXPECT_FALSE(Enabled(1));
  EXPECT_EQ(context().settings.selected, (std::array<std::uint16_t, 3>{0, 0, 0}));
  ASSERT_TRUE(Click(main(), 104));
  EXPECT_TRUE(Enabled(1));
  EXPECT_EQ(context().settings.selected, (std::array<std::uint16_t, 3>{0, 1, 0}));
  EXPECT_EQ(main().IsDlgButtonChecked(104), 1);
  EXPECT_EQ(main().IsDlgButtonChecked(103), 0);
}

TEST_F(MainWindowTest, EnterOnProcessOrResultsPressesIt) {
  ExpectVersionOutcome(1);
  ASSERT_TRUE(Start());
  ASSERT_EQ(main().focus_id(), 1);
  // Enter only opens the processing window here. The run is pending until session().Run(), which
  // is why processing() is not null on the next line and is null after the loop.
  ASSERT_TRUE(PressKey(main(), vk::kReturn));
  ASSERT_NE(processing(), nullptr);
  EXPECT_EQ(main().status_line()->text(), String(102));
  session().Run();
  EXPECT_EQ(processing(), nullptr);
  // The finished run enables Results and moves the focus there, so the second Enter presses
  // Results and not Process.
  ASSERT_EQ(main().focus_id(), 102);
  EXPECT_EQ(main().status_line()->text(), String(102));
  ASSERT_TRUE(PressKey(main(), vk::kReturn));
  EXPECT_EQ(views_.opened, 1);
}

// Five actions give five entries: F1 in the main window 21, command 1014 context 1, command 1016
// Help on Help (-1), F1 in the About dialog 10, and command 1015 context 21 again.
TEST_F(MainWindowTest, HelpOpensTheMainContextAndEveryDialogItsOwn) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PressKey(main(), vk::kF1));
  ASSERT_TRUE(ChooseCommand(main(), 1014));
  ASSERT_TRUE(ChooseCommand(main(), 1016));
  // Queued before command 1017, because the dialog runs its script while the command is being
  // carried out. Esc must end it with result 0.
  dialogs_.ExpectDialog(100, [](Dialog& about) {
    ASSERT_TRUE(PressKey(about, vk::kF1));
    ASSERT_TRUE(PressKey(about, vk::kEscape));
    EXPECT_EQ(about.result(), 0);
  });
  ASSERT_TRUE(ChooseCommand(main(), 1017));
  ASSERT_TRUE(ChooseCommand(main(), 1015));
  EXPECT_EQ(HelpContexts(), (std::vector<int>{21, 1, -1, 10, 21}));
}

TEST_F(MainWindowTest, CommandsThatWalkTheListsWaitWhileARunGoesOn) {
  Write("C:\\KOR\\DEMO.KOR", EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2", true));
  ASSERT_TRUE(Start());
  // Opens the processing window without entering the idle loop, so the checks up to
  // session().Run() see the program busy but no test performed yet.
  ASSERT_TRUE(Click(main(), 1));
  const Menu& menu = *main().menu();
  for (const int waiting : {1010, 1001, 1006, 1007, 1005, 1013}) EXPECT_FALSE(menu.IsCommandEnabled(waiting)) << waiting;
  // A grayed command is refused by ChooseCommand as well, and the main window will not close while
  // a run is pending.
  EXPECT_FALSE(ChooseCommand(main(), 1005));
  EXPECT_FALSE(ChooseCommand(main(), 1007));
  EXPECT_FALSE(CloseWindow(main()));
  EXPECT_TRUE(menu.IsCommandEnabled(1011));
  // A second Process while the first run waits for the idle loop opens nothing.
  main().NotifyClicked(1);
  // The two are the main window and the one processing window.
  EXPECT_EQ(dialogs_.open_dialogs().size(), 2u);

  session().Run();
  // The monitor group was loaded: Archive Now is there now.
  for (const int usable : {1010, 1001, 1006, 1007, 1005, 1013}) EXPECT_TRUE(menu.IsCommandEnabled(usable)) << usable;
}

TEST_F(MainWindowTest, UtilitiesStartTheirCommandLines) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChooseCommand(main(), 2000));
  ASSERT_TRUE(ChooseCommand(main(), 2001));
  EXPECT_EQ(programs_.command_lines, (std::vector<std::string>{"sysedit c:\\config.sys", "notepad"}));
}

TEST_F(MainWindowTest, PrintPrintsEachLogFileOnceWhenAsked) {
  // Points the changes log at the versions log, spelled in lower case. Three settings then name
  // two files, and the expected two printouts show that names are compared without regard to case.
  // If the text to replace were missing from cfg_, find() would return npos and replace() would
  // throw.
  const std::string changes = "changes_log=C:\\LOGS\\CHANGES.LOG";
  cfg_.replace(cfg_.find(changes), changes.size(), "changes_log=c:\\logs\\versions.log");
  Write("C:\\LOGS\\VERSIONS.LOG", "v\r\n");
  Write("C:\\LOGS\\VALID.LOG", "l\r\n");
  ASSERT_TRUE(Start());
  // Answering No must print nothing, so the two printouts counted later come from the second
  // command alone.
  host_.ExpectMessageBox(Answer::kNo, "Print VORN PRO Log File(s)", "Do you wish to print");
  ASSERT_TRUE(ChooseCommand(main(), 1003));
  EXPECT_TRUE(dialogs_.printed().empty());
  host_.ExpectMessageBox(Answer::kYes, "Print VORN PRO Log File(s)");
  ASSERT_TRUE(ChooseCommand(main(), 1003));
  ASSERT_EQ(dialogs_.printed().size(), 2u);
  EXPECT_EQ(dialogs_.printed()[0].title, "VERSIONS.LOG");
  EXPECT_EQ(dialogs_.printed()[1].title, "VALID.LOG");
}

TEST_F(MainWindowTest, PrintSetupMakesAChosenPrinterTheDefault) {
  ASSERT_TRUE(Start());
  struct Case {
    std::optional<PrinterSelection> chosen;
    std::string device;
  };
  // The order matters, since WIN.INI is kept from one case to the next: the two that must leave
  // the device key unwritten come before the one that writes it. A cancelled dialog and a
  // selection whose last member is true write nothing; the third is stored as name, driver and
  // port joined by commas.
  const Case cases[] = {
      {std::nullopt, "<none>"},
      {PrinterSelection{"Office", "CUPS", "", true}, "<none>"},
      {PrinterSelection{"LaserJet", "HPPCL", "LPT1:", false}, "LaserJet,HPPCL,LPT1:"},
  };
  for (const Case& c : cases) {
    dialogs_.ExpectPrintSetup(c.chosen);
    ASSERT_TRUE(ChooseCommand(main(), 1004));
    EXPECT_EQ(Key("windows", "device", "C:\\WINDOWS\\WIN.INI"), c.device);
  }
}

TEST_F(MainWindowTest, LoadConfigurationReadsAnotherFileAndResetsTheResults) {
  // Outcome 2 turns the light red, which gives the later checks something to lose: a cancelled
  // picker must leave it red, a loaded file must turn it dark.
  ExpectVersionOutcome(2);
  Write("C:\\KOR\\ALL.KOR", EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2", true));
  Write("C:\\VORN\\OTHER.CFG", "[general]\nkor1=C:\\KOR\\ALL.KOR\n");
  ASSERT_TRUE(Start());
  RunTests();
  ASSERT_EQ(main().item(106).image(), "redlite");

  host_.ExpectOpenFile({FileDialogResult::Status::kCancelled, ""});
  ASSERT_TRUE(ChooseCommand(main(), 1010));
  EXPECT_EQ(main().item(106).image(), "redlite");

  host_.ExpectOpenFile({FileDialogResult::Status::kPicked, "C:\\VORN\\OTHER.CFG"});
  // No to this question still loads the file for the session, but leaves vorn_cfg in WIN.INI
  // unwritten, as checked below.
  host_.ExpectMessageBox(Answer::kNo, "Change Default Configuration File", "c:\\vorn\\other.cfg");
  ASSERT_TRUE(ChooseCommand(main(), 1010));
  EXPECT_EQ(context().settings.configuration_file, "c:\\vorn\\other.cfg");
  EXPECT_EQ(main().item(106).image(), "blklite");
  EXPECT_FALSE(Enabled(107));
  EXPECT_FALSE(Enabled(102));
  // ALL.KOR enables all three tests, so these boxes, grayed under the first configuration, show
  // that the new environment file was really read.
  EXPECT_TRUE(Enabled(104));
  EXPECT_TRUE(Enabled(105));
  EXPECT_EQ(Key("vorn", "vorn_cfg", "C:\\WINDOWS\\WIN.INI"), "<none>");
  // Finds the first picker event, which belongs to the cancelled attempt; its initial directory is
  // therefore that of the configuration the program started with.
  const auto picker = std::find_if(host_.events().begin(), host_.events().end(), [](const HostEvent& e) {
    return std::holds_alternative<FilePickerEvent>(e);
  });
  // Guards the dereference below, since reading through end() is undefined.
  ASSERT_NE(picker, host_.events().end());
  const FileDialogRequest& request = std::get<FilePickerEvent>(*picker).request;
  EXPECT_EQ(request.title, "Load Configuration");
  EXPECT_EQ(request.initial_directory, "c:\\vorn\\");
  EXPECT_TRUE(request.options.file_must_exist);
}

TEST_F(MainWindowTest, SaveAsWritesTheWholeConfigurationUnderItsNewName) {
  ASSERT_TRUE(Start());
  host_.ExpectSaveFile({FileDialogResult::Status::kPicked, "C:\\VORN\\NEW.CFG"});
  // Yes makes the new file the default, so its path goes into WIN.INI; compare the No in the load
  // test. The path is stored in lower case in both places.
  host_.ExpectMessageBox(Answer::kYes, "Change Default Configuration File", "c:\\vorn\\new.cfg");
  ASSERT_TRUE(ChooseCommand(main(), 1012));
  EXPECT_EQ(context().settings.configuration_file, "c:\\vorn\\new.cfg");
  EXPECT_EQ(Key("vorn", "vorn_cfg", "C:\\WINDOWS\\WIN.INI"), "c:\\vorn\\new.cfg");
  // Neither key was changed in this test. Finding both in the new file shows that whole sections
  // are written, not just altered values.
  EXPECT_EQ(Key("general", "kor1", "C:\\VORN\\NEW.CFG"), "C:\\KOR\\DEMO.KOR");
  EXPECT_EQ(Key("utilities", "title2", "C:\\VORN\\NEW.CFG"), "Notes");
}

}  // namespace
}  // namespace vorn

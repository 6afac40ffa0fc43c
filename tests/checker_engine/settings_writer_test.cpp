/*
 * Each test starts from files on a simulated machine, reads them with ReadSettings, changes the
 * settings in memory, saves, and compares what the files then hold. Both writers depend on a
 * changed flag that the caller sets, so a test that alters a setting without it expects the old
 * file. The last tests cover the startup entry in WIN.INI, first by calling RegisterForStartup
 * directly and then by way of SaveConfigurationFile. Tables that need several machines build a new
 * CheckerFixture for each row.
 */
#include "checker/engine/settings/settings_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "checker/engine/settings/settings_reader.h"
#include "checker/engine/settings/startup_registration.h"
#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class SettingsWriterTest : public ::testing::Test, public CheckerFixture {
 protected:
  // A missing key comes back as "(none)" and a key without a value as an empty string, so a test
  // can tell a deleted key from an emptied one.
  std::string Key(std::string_view file, std::string_view section, std::string_view key) {
    return profiles().GetPrivateProfileString(section, key, "(none)", 256, file);
  }
  std::string Cfg(std::string_view section, std::string_view key) {
    return Key("C:\\VORN\\VORN.CFG", section, key);
  }
  // The value comes back without the blank that registration leaves at its end; tests that care
  // about that blank read the raw line instead.
  std::string WinIni(std::string_view key) { return profiles().GetProfileString("windows", key, "(none)", 256); }
};

TEST_F(SettingsWriterTest, InitializationFileOnlyWhenChanged) {
  WriteSettingsFiles("[general]\nuser_name=Old\n", "");
  ASSERT_TRUE(ReadSettings(context()));
  settings().user_name = "New";
  // The save reports success although it wrote nothing: true means that nothing failed, not that
  // the file was touched.
  EXPECT_TRUE(SaveInitializationFile(context()));
  EXPECT_EQ(Key("C:\\VORN\\VORN.INI", "general", "user_name"), "Old");

  // This flag alone makes the writer act; it does not compare the values with the file.
  settings().initialization_changed = true;
  EXPECT_TRUE(SaveInitializationFile(context()));
  EXPECT_FALSE(settings().initialization_changed);
  // Only user_name was in the file, so the other two lines are the reader's defaults, written out
  // with it. Comparing the whole text also fixes the order of the keys.
  EXPECT_EQ(Read("C:\\VORN\\VORN.INI"),
            "[general]\nuser_name=New\nmachine_name=Unknown\nwork_directory=c:\\vorn\\work\n");
  // Two saves were called but there is one wait pair, so the skipped save never showed the wait
  // state.
  EXPECT_EQ(host().Transcript(), (std::vector<std::string>{"wait on", "wait off"}));
}

TEST_F(SettingsWriterTest, WorkDirectoryLosesItsBackslashUnlessARoot) {
  struct Case {
    const char* in_memory;
    const char* written;
  };
  // "c:\data\" loses its last backslash, but "c:\" must keep it, because "c:" alone means the
  // current directory of that drive. The third row has nothing to remove.
  for (const Case& c : {Case{"c:\\data\\", "c:\\data"}, Case{"c:\\", "c:\\"}, Case{"d:\\x", "d:\\x"}}) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", "");
    ASSERT_TRUE(ReadSettings(fixture.context()));
    fixture.settings().work_directory = c.in_memory;
    fixture.settings().initialization_changed = true;
    ASSERT_TRUE(SaveInitializationFile(fixture.context()));
    EXPECT_EQ(fixture.profiles().GetPrivateProfileString("general", "work_directory", "", 80,
                                                          "C:\\VORN\\VORN.INI"),
              c.written);
  }
}

TEST_F(SettingsWriterTest, ConfigurationRoundTripDeletesWhatIsNoLongerConfigured) {
  WriteEnvironmentFile("C:\\KOR\\A.KOR");
  // kor2 is absent, so reading stops after kor1 and never reaches kor3. title3 has no command line
  // and does not become a utility; if it did, the pop_back below would remove it and leave B in
  // place.
  const std::string cfg =
      "; provider notes stay\n[general]\nkor1=C:\\KOR\\A.KOR\nkor3=C:\\KOR\\C.KOR\ntabs=10,20\n"
      "change_span=9\n[utilities]\ntitle1=A\ncommand_line1=a.exe\ntitle2=B\ncommand_line2=b.exe\n"
      "title3=C\n[PROVIDER]\nCOMPANY_NAME=Acme\n";
  WriteSettingsFiles("", cfg);
  ASSERT_TRUE(ReadSettings(context()));
  settings().utilities.pop_back();  // B removed in the dialog
  settings().configuration_changed = true;
  ASSERT_TRUE(SaveConfigurationFile(context(), false));
  EXPECT_FALSE(settings().configuration_changed);

  EXPECT_EQ(Cfg("general", "kor1"), "C:\\KOR\\A.KOR");
  EXPECT_EQ(Cfg("general", "kor3"), "(none)");  // never read, and deleted on save
  // The file had no such key: saving writes defaults for settings that were never configured, as
  // with the logging and automatic_processing values below.
  EXPECT_EQ(Cfg("general", "archive"), "on_request");
  EXPECT_EQ(Cfg("general", "tabs"), "10,20");  // never written
  EXPECT_EQ(Cfg("general", "change_span"), "9");
  EXPECT_EQ(Cfg("utilities", "title1"), "A");
  EXPECT_EQ(Cfg("utilities", "title2"), "(none)");
  EXPECT_EQ(Cfg("utilities", "command_line2"), "(none)");
  EXPECT_EQ(Cfg("utilities", "title3"), "(none)");
  EXPECT_EQ(Cfg("PROVIDER", "COMPANY_NAME"), "Acme");
  EXPECT_EQ(Cfg("logging", "versions"), "1");
  EXPECT_EQ(Cfg("logging", "validations_log"), "valid.log");
  EXPECT_EQ(Cfg("logging", "changes_size"), "32000");
  EXPECT_EQ(Cfg("automatic_processing", "run_at_windows_startup"), "-1");
  EXPECT_EQ(Cfg("automatic_processing", "maximize"), "on_errors");
  EXPECT_EQ(Cfg("automatic_processing", "validations"), "always");
  // rfind with position 0 is a test for a prefix. The provider's comment is still first, so the
  // save edits the file in place instead of building it anew.
  EXPECT_EQ(Read("C:\\VORN\\VORN.CFG").rfind("; provider notes stay\n[general]\n", 0), 0u);
}

TEST_F(SettingsWriterTest, EntriesOfEveryStatusAreWrittenBack) {
  WriteEnvironmentFile("C:\\KOR\\A.KOR");
  WriteEnvironmentFile("C:\\KOR\\BAD.KOR", "1.00");
  WriteSettingsFiles("", "[general]\nkor1=C:\\KOR\\A.KOR\nkor2=C:\\GONE.KOR\nkor3=C:\\KOR\\BAD.KOR\n");
  // Both boxes are queued before ReadSettings, in the order of the kor entries that cause them:
  // first the file that is gone, then the one with format 1.00.
  host().ExpectMessageBox(Answer::kNo, "VORN PRO", "C:\\GONE.KOR");
  host().ExpectMessageBox(Answer::kOk, "VORN PRO", "Bad version.");
  ASSERT_TRUE(ReadSettings(context()));
  // Nothing was marked as changed, so only the true argument makes this save write.
  ASSERT_TRUE(SaveConfigurationFile(context(), true));
  EXPECT_EQ(Cfg("general", "kor1"), "C:\\KOR\\A.KOR");
  EXPECT_EQ(Cfg("general", "kor2"), "C:\\GONE.KOR");
  EXPECT_EQ(Cfg("general", "kor3"), "C:\\KOR\\BAD.KOR");
}

TEST_F(SettingsWriterTest, UnchangedConfigurationIsWrittenOnlyBySaveAs) {
  WriteSettingsFiles("", "");
  ASSERT_TRUE(ReadSettings(context()));
  ASSERT_TRUE(SaveConfigurationFile(context(), false));
  EXPECT_EQ(Read("C:\\VORN\\VORN.CFG"), "");
  ASSERT_TRUE(SaveConfigurationFile(context(), true));
  EXPECT_EQ(Cfg("automatic_processing", "enable_auto_processing"), "0");
}

TEST_F(SettingsWriterTest, FailedWriteIsReportedAndKeepsTheChanges) {
  WriteSettingsFiles("[general]\nuser_name=Old\n", "");
  ASSERT_TRUE(ReadSettings(context()));
  settings().user_name = "New";
  settings().initialization_changed = true;
  // Only the write step is replaced and the other steps stay real, so the save gets as far as
  // writing and then fails as on a full disk, with -1 and errno set.
  SafeWriteSteps full_disk = SafeWriteSteps::Real();
  full_disk.write = [](int, const char*, unsigned long) -> long {
    errno = ENOSPC;
    return -1;
  };
  profiles().SetWriteSteps(full_disk);
  host().ExpectMessageBox(Answer::kOk, "VORN PRO",
                          "VORN PRO was unable to write c:\\vorn\\vorn.ini.  Your changes have not been saved.");
  EXPECT_FALSE(SaveInitializationFile(context()));
  // The flag stays set, so a later save tries again instead of taking the settings as stored.
  EXPECT_TRUE(settings().initialization_changed);
  // The old text must survive whole; a writer that emptied the file before writing would fail
  // here.
  EXPECT_EQ(Read("C:\\VORN\\VORN.INI"), "[general]\nuser_name=Old\n");
}

class StartupRegistrationTest : public SettingsWriterTest {};

TEST_F(StartupRegistrationTest, RunAndLoadKeysFollowTheTable) {
  struct Case {
    // 0 puts the checker in load and 1 puts it in run. Other values, here -1 and 5, put it in
    // neither and only take it out.
    int run_at_startup;
    const char* load_before;  // nullptr: no key
    const char* run_before;
    const char* load_after;   // "(none)": no key
    const char* run_after;
  };
  // A rewritten key has one blank after each program, the last included, and runs of blanks shrink
  // to one. That shows which keys were left alone: "sysedit.exe   clock.exe" keeps its three
  // blanks. Removing the only program leaves an empty value, not a missing key.
  const Case cases[] = {
      // Another copy of the checker is replaced by this one; other programs stay behind it.
      {0, "c:\\old\\vornpro.exe sysedit.exe", nullptr, "C:\\VORN\\VORNPRO.EXE sysedit.exe ", "(none)"},
      {1, "c:\\old\\vornpro.exe sysedit.exe", nullptr, "sysedit.exe ", "C:\\VORN\\VORNPRO.EXE "},
      {-1, "sysedit.exe  c:\\vorn\\vornpro.exe", "VORNPRO.EXE clock.exe", "sysedit.exe ", "clock.exe "},
      // Already there under its full path (any case): the key is left exactly as it was.
      {0, "clock.exe c:\\vorn\\VORNPRO.exe  c:\\x\\vornpro.exe", nullptr,
       "clock.exe c:\\vorn\\VORNPRO.exe  c:\\x\\vornpro.exe", "(none)"},
      // Removing writes only when something named the checker.
      {-1, "sysedit.exe   clock.exe", "", "sysedit.exe   clock.exe", ""},
      // Same base name, other extension: another program.
      {-1, "vornpro.pif", nullptr, "vornpro.pif", "(none)"},
      {1, nullptr, nullptr, "(none)", "C:\\VORN\\VORNPRO.EXE "},
      {5, "vornpro.exe", nullptr, "", "(none)"},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    std::string win_ini = "[windows]\n";
    // A null pointer leaves the key out, while an empty string writes "run=" with no value; the
    // table expects these to stay different.
    if (c.load_before) win_ini += std::string("load=") + c.load_before + "\n";
    if (c.run_before) win_ini += std::string("run=") + c.run_before + "\n";
    fixture.Write("C:\\WINDOWS\\WIN.INI", win_ini);
    fixture.settings().run_at_windows_startup = static_cast<std::int16_t>(c.run_at_startup);
    EXPECT_TRUE(RegisterForStartup(fixture.context()));
    // Values are read back untrimmed-at-the-end by reading the raw line.
    const std::string text = fixture.Read("C:\\WINDOWS\\WIN.INI");
    // The line break in the prefix ties the match to the start of a line. The "[windows]" line
    // guarantees that even the first key has one before it.
    auto raw = [&](std::string_view key) -> std::string {
      const std::string prefix = "\n" + std::string(key) + "=";
      const std::size_t at = text.find(prefix);
      if (at == std::string::npos) return "(none)";
      const std::size_t start = at + prefix.size();
      std::string value = text.substr(start, text.find('\n', start) - start);
      if (!value.empty() && value.back() == '\r') value.pop_back();
      return value;
    };
    // A null const char* must not be streamed, so "-" stands for an absent key in the failure
    // text.
    EXPECT_EQ(raw("load"), c.load_after) << c.run_at_startup << " " << (c.load_before ? c.load_before : "-");
    EXPECT_EQ(raw("run"), c.run_after) << c.run_at_startup << " " << (c.run_before ? c.run_before : "-");
  }
}

TEST_F(StartupRegistrationTest, SavingTheConfigurationRegisters) {
  WriteSettingsFiles("", "");
  ASSERT_TRUE(ReadSettings(context()));
  settings().run_at_windows_startup = 1;
  settings().configuration_changed = true;
  ASSERT_TRUE(SaveConfigurationFile(context(), false));
  EXPECT_EQ(WinIni("run"), "C:\\VORN\\VORNPRO.EXE");
  EXPECT_EQ(Cfg("automatic_processing", "run_at_windows_startup"), "1");
}

}  // namespace
}  // namespace vorn

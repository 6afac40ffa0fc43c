/*
 * Checks how the kor1, kor2 and later keys of the [general] section become the list of environment
 * files in the settings. A test first writes environment files and the configuration to the
 * fixture's machine and queues the answers to expected message boxes and file pickers. It then
 * calls ReadConfiguredEnvironmentFiles and compares the resulting paths, statuses and recorded
 * host events. The answers have to be queued before the call, because the reader asks its
 * questions while it runs.
 */
#include "checker/engine/settings/configured_environment_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/engine/settings/settings_reader.h"
#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

// The fixture part supplies the machine, host, settings and context, and the gtest part runs SetUp
// before the body of a test. Tests that loop over cases build their own CheckerFixture instead and
// so have to set the configuration path themselves.
class ConfiguredEnvironmentFilesTest : public ::testing::Test, public CheckerFixture {
 protected:
  // This must be the same path that Configure writes to, or the reader would look for its keys in
  // a different file.
  void SetUp() override { settings().configuration_file = "C:\\VORN\\VORN.CFG"; }
  void Configure(std::string_view keys) { Write("C:\\VORN\\VORN.CFG", "[general]\n" + std::string(keys)); }
  // Collects the statuses in list order, so one comparison covers both the number of entries and
  // their results. In these tests 0 is usable, 1 is rejected and 2 is missing.
  std::vector<std::int16_t> Statuses() {
    std::vector<std::int16_t> statuses;
    for (const ConfiguredEnvironmentFile& file : settings().environment_files) statuses.push_back(file.status);
    return statuses;
  }
};

// There is no kor2, so reading stops there and kor3 is not reached, although its file exists.
TEST_F(ConfiguredEnvironmentFilesTest, ListEndsAtTheFirstMissingKey) {
  WriteEnvironmentFile("C:\\KOR\\A.KOR");
  WriteEnvironmentFile("C:\\KOR\\C.KOR");
  Configure("kor1=c:\\kor\\a.kor\nkor3=c:\\kor\\c.kor\n");
  ReadConfiguredEnvironmentFiles(context());
  ASSERT_EQ(settings().environment_files.size(), 1u);
  EXPECT_EQ(settings().environment_files[0].path, "c:\\kor\\a.kor");
  EXPECT_EQ(settings().environment_files[0].format, "3.00");
  EXPECT_TRUE(settings().environment_files[0].usable());
}

// The loop writes 21 good files with 21 consecutive keys, so the limit of 20 is what ends the list
// here and not a gap or a bad file.
TEST_F(ConfiguredEnvironmentFilesTest, TwentyFilesAtMost) {
  std::string keys;
  for (int i = 1; i <= 21; ++i) {
    const std::string path = "C:\\KOR\\F" + std::to_string(i) + ".KOR";
    WriteEnvironmentFile(path);
    keys += "kor" + std::to_string(i) + "=" + path + "\n";
  }
  Configure(keys);
  ReadConfiguredEnvironmentFiles(context());
  EXPECT_EQ(settings().environment_files.size(), 20u);
}

// The comparison uses the file name without its directory and ignores case: x.kor from c:\a
// clashes with X.KOR from d:\b. The second entry stays in the list with status 1, and the message
// shows its name as the key spells it.
TEST_F(ConfiguredEnvironmentFilesTest, SameNameElsewhereIsRejected) {
  WriteEnvironmentFile("C:\\A\\X.KOR");
  WriteEnvironmentFile("D:\\B\\X.KOR");
  Configure("kor1=c:\\a\\x.kor\nkor2=d:\\b\\X.KOR\n");
  host().ExpectMessageBox(Answer::kOk, "VORN PRO",
                          "X.KOR is already configured.  To configure a new version, first remove "
                          "the old version.");
  ReadConfiguredEnvironmentFiles(context());
  EXPECT_EQ(Statuses(), (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(settings().environment_files[1].path, "d:\\b\\X.KOR");  // kept as written
  EXPECT_EQ(host().boxes()[0].request.icon, MessageIcon::kInformation);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kAsterisk});
}

// The first entry keeps its place with status 2 after the user declines a replacement, and its
// name still counts as taken. The existing file of kor2 is therefore rejected with status 1.
TEST_F(ConfiguredEnvironmentFilesTest, SameNameAsAMissingEntryIsRejectedToo) {
  WriteEnvironmentFile("D:\\B\\X.KOR");
  Configure("kor1=c:\\a\\x.kor\nkor2=d:\\b\\x.kor\n");
  host().ExpectMessageBox(Answer::kNo, "VORN PRO", "Unable to locate environment file.");
  host().ExpectMessageBox(Answer::kOk, "VORN PRO", "x.kor is already configured.");
  ReadConfiguredEnvironmentFiles(context());
  EXPECT_EQ(Statuses(), (std::vector<std::int16_t>{2, 1}));
}

TEST_F(ConfiguredEnvironmentFilesTest, FormatDecidesUsability) {
  struct Case {
    std::optional<std::string> format;  // nullopt: no KOR_FORMAT key
    std::int16_t status;
  };
  // Formats 3.00 and 2.00 are accepted, also with a trailing blank, but the text is not compared
  // as a number: 3.0 is refused. A missing key and an empty value are refused in the same way as
  // an old format.
  const Case cases[] = {{"3.00", 0}, {"2.00", 0}, {"3.00 ", 0}, {"1.00", 1}, {"", 1},
                        {std::nullopt, 1}, {"3.0", 1}};
  for (const Case& c : cases) {
    // A new fixture for every case keeps the list, the boxes and the queued answers of one case
    // out of the next.
    CheckerFixture fixture;
    fixture.settings().configuration_file = "C:\\VORN\\VORN.CFG";
    fixture.Write("C:\\KOR\\R.KOR", c.format ? "[GENERAL]\nKOR_FORMAT=" + *c.format + "\n" : "[GENERAL]\n");
    fixture.Write("C:\\VORN\\VORN.CFG", "[general]\nkor1=C:\\KOR\\R.KOR\n");
    if (c.status == 1) {
      fixture.host().ExpectMessageBox(Answer::kOk, "VORN PRO",
                                      "Bad version. Environment file: C:\\KOR\\R.KOR.");
    }
    ReadConfiguredEnvironmentFiles(fixture.context());
    ASSERT_EQ(fixture.settings().environment_files.size(), 1u);
    EXPECT_EQ(fixture.settings().environment_files[0].status, c.status) << c.format.value_or("(none)");
    // No answer may be left over, which proves that the box queued for a refused format was really
    // shown.
    EXPECT_EQ(fixture.host().unused_answers(), 0u);
  }
}

// Answering Yes opens a picker, and the picked path takes the place of the missing one in lower
// case. The change also sets configuration_changed, which stays false when nothing is replaced.
TEST_F(ConfiguredEnvironmentFilesTest, MissingFileReplacedByThePickedOne) {
  WriteEnvironmentFile("D:\\NEW\\RULES.KOR");
  Configure("kor1=c:\\old\\rules.kor\n");
  host().ExpectMessageBox(Answer::kYes, "VORN PRO",
                          "Unable to locate environment file. Environment file: c:\\old\\rules.kor."
                          "\n\nDo you wish to specify an alternate file?");
  host().ExpectOpenFile({FileDialogResult::Status::kPicked, "D:\\NEW\\RULES.KOR"});
  ReadConfiguredEnvironmentFiles(context());

  ASSERT_EQ(settings().environment_files.size(), 1u);
  EXPECT_EQ(settings().environment_files[0].path, "d:\\new\\rules.kor");
  EXPECT_TRUE(settings().environment_files[0].usable());
  EXPECT_TRUE(settings().configuration_changed);
  EXPECT_EQ(host().boxes()[0].request.buttons, MessageButtons::kYesNo);
  EXPECT_EQ(host().boxes()[0].request.icon, MessageIcon::kQuestion);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kQuestion});

  // The picker has to be the last recorded event, so no further question follows a good
  // replacement. get_if gives null for another kind of event, and the assertion stops the test
  // before it is dereferenced.
  const auto* picker = std::get_if<FilePickerEvent>(&host().events().back());
  ASSERT_NE(picker, nullptr);
  const FileDialogRequest& request = picker->request;
  EXPECT_FALSE(picker->save);
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                 {"Environment Files(*.kor)", "*.kor"}}));
  EXPECT_EQ(request.filter_index, 1);
  // The picker starts in the directory of the missing file, cut after its last backslash, while
  // the name field is left empty.
  EXPECT_EQ(request.initial_directory, "c:\\old\\");
  EXPECT_EQ(request.initial_name, "");
  EXPECT_EQ(request.max_length, 80);
  EXPECT_EQ(request.default_extension, "kor");
  EXPECT_TRUE(request.options.file_must_exist);
  EXPECT_TRUE(request.options.path_must_exist);
  EXPECT_TRUE(request.options.hide_read_only);
}

TEST_F(ConfiguredEnvironmentFilesTest, MissingFileNotReplaced) {
  struct Case {
    Answer answer;
    bool picker_shown;
  };
  // No skips the picker, and Yes followed by Cancel in the picker comes to the same end: the entry
  // stays missing under its old path and the configuration counts as unchanged.
  for (const Case& c : {Case{Answer::kNo, false}, Case{Answer::kYes, true}}) {
    CheckerFixture fixture;
    fixture.settings().configuration_file = "C:\\VORN\\VORN.CFG";
    fixture.Write("C:\\VORN\\VORN.CFG", "[general]\nkor1=c:\\old\\rules.kor\n");
    fixture.host().ExpectMessageBox(c.answer);
    if (c.picker_shown) fixture.host().ExpectOpenFile({FileDialogResult::Status::kCancelled, ""});
    ReadConfiguredEnvironmentFiles(fixture.context());
    ASSERT_EQ(fixture.settings().environment_files.size(), 1u);
    EXPECT_EQ(fixture.settings().environment_files[0].status, environment_status::kMissing);
    EXPECT_EQ(fixture.settings().environment_files[0].path, "c:\\old\\rules.kor");
    EXPECT_FALSE(fixture.settings().configuration_changed);
  }
}

TEST_F(ConfiguredEnvironmentFilesTest, PickedReplacementIsCheckedLikeAnyOther) {
  WriteEnvironmentFile("C:\\KOR\\A.KOR");
  WriteEnvironmentFile("D:\\OTHER\\A.KOR");
  Configure("kor1=c:\\kor\\a.kor\nkor2=c:\\gone\\b.kor\n");
  host().ExpectMessageBox(Answer::kYes, "VORN PRO", "c:\\gone\\b.kor");
  host().ExpectOpenFile({FileDialogResult::Status::kPicked, "D:\\OTHER\\A.KOR"});
  host().ExpectMessageBox(Answer::kOk, "VORN PRO", "a.kor is already configured.");
  ReadConfiguredEnvironmentFiles(context());
  EXPECT_EQ(Statuses(), (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(settings().environment_files[1].path, "d:\\other\\a.kor");
}

}  // namespace
}  // namespace vorn

/*
 * Checks how ChooseFirstDocument decides what the editor starts with: the command line wins, then
 * the work file joined to the work directory, then a new document. One parameterised body fills an
 * EditorSettings from a table row and compares the kind and path that come back.
 */
#include "editor/ui/frame/first_document.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct FirstDocumentCase {
  const char* name;
  std::string command_line;
  std::string work_directory;
  std::string work_file;
  FirstDocument::Kind kind;
  std::string path;
};

class FirstDocumentTest : public ::testing::TestWithParam<FirstDocumentCase> {};

TEST_P(FirstDocumentTest, TheCommandLineThenTheWorkFileThenANewDocument) {
  const FirstDocumentCase& c = GetParam();
  EditorSettings settings;
  settings.work_directory = c.work_directory;
  settings.work_file = c.work_file;
  const FirstDocument first = ChooseFirstDocument(c.command_line, settings);
  EXPECT_EQ(first.kind, c.kind);
  EXPECT_EQ(first.path, c.path);
}

// The prefix has 3 characters and the extension 4, so 3 + 73 + 4 = 80; the next string is one
// longer.
const std::string k80 = "C:\\" + std::string(73, 'A') + ".KOR";  // 80 characters
const std::string k81 = "C:\\" + std::string(74, 'A') + ".KOR";

// The length limit lies between the first two rows: 80 characters open, 81 give kNothing, and the
// work file is not used instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstDocumentTest,
    ::testing::Values(
        FirstDocumentCase{"CommandLineOf80IsOpened", k80, "C:\\VORN", "OLD.KOR", FirstDocument::Kind::kOpen, k80},
        FirstDocumentCase{"CommandLineOf81OpensNothing", k81, "C:\\VORN", "OLD.KOR", FirstDocument::Kind::kNothing, ""},
        FirstDocumentCase{"WorkFileWhenNoCommandLine", "", "C:\\VORN", "OLD.KOR", FirstDocument::Kind::kOpen,
                          "C:\\VORN\\OLD.KOR"},
        FirstDocumentCase{"RootWorkDirectoryGetsNoSecondBackslash", "", "C:\\", "OLD.KOR",
                          FirstDocument::Kind::kOpen, "C:\\OLD.KOR"},
        FirstDocumentCase{"NoWorkFileMakesANewDocument", "", "C:\\VORN", "", FirstDocument::Kind::kNew, ""}),
    [](const ::testing::TestParamInfo<FirstDocumentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn

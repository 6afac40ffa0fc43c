/*
 * Reads version entry lines into a VersionEntry and formats them again, comparing with the
 * expected text. A value that fits the fields comes back in one uniform layout; one that does not
 * is held in kept_value and written back as it was. The table runs through both outcomes, and a
 * second test covers appending to existing text and refusing a line without a name.
 */
#include "editor/core/version_entry_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

struct LineCase {
  const char* read;
  const char* written;
  bool kept;  // the value could not be read into the fields
};

TEST(VersionEntryText, ReadsAndWritesBackEveryValueForm) {
  // Dates and times out of range are replaced field by field, not kept: in fix.exe the year 79
  // becomes 80, month 13 and day 0 become 01, hour 24 and minute 60 become 00. Sizes are judged by
  // value and not by digit count, so the zero-padded 300 is read while the twenty nines are kept
  // as text.
  const std::vector<LineCase> cases = {
      {"size.exe= 1, 0, 0, 300, 1", "size.exe= 1, 0, 0, 300, 1", false},
      {"DATE.EXE=0,1,0,100,2,29,2,0,1", "date.exe= 0, 1, 0, 100, 02, 29, 2, 0, 1", false},
      {"time.exe= 0, 1, 1, 93, 03, 10, 23, 59, 1, 1, 1",
       "time.exe= 0, 1, 1, 93, 03, 10, 23, 59, 1, 1, 1", false},
      {"fix.exe= 0, 1, 1, 79, 13, 0, 24, 60, 1, 1, 1",
       "fix.exe= 0, 1, 1, 80, 01, 01, 00, 00, 1, 1, 1", false},
      {"sign.exe  =\t+1 ,\t0, 0 , +300, -1", "sign.exe= 1, 0, 0, 300, -1", false},
      {"big.exe= 1, 0, 0, 4294967295, 32767", "big.exe= 1, 0, 0, 4294967295, 32767", false},
      {"text.exe= \"abc, def\", 1", "text.exe= \"abc, def\", 1", false},
      {"text.exe= \"abc\" 2 100", "text.exe= \"abc\", 2, 100", false},
      {"byte.bin= 0x7, 2, 9", "byte.bin= 0x07, 2, 9", false},
      {"byte.bin=0XaBc 1", "byte.bin= 0x0ABC, 1", false},
      {"two.exe= +-1, 0, 0", "two.exe= +-1, 0, 0", true},
      {"letter.exe= 1, 0, 0, 12a, 1", "letter.exe= 1, 0, 0, 12a, 1", true},
      {"short.exe= 1, 0, 0, 5", "short.exe= 1, 0, 0, 5", true},
      {"empty.exe= 1, , 0", "empty.exe= 1, , 0", true},
      {"zeros.exe= 1, 0, 0, 0000000000000000300 , 1", "zeros.exe= 1, 0, 0, 300, 1", false},
      {"huge.exe= 1, 0, 0, 99999999999999999999, 1", "huge.exe= 1, 0, 0, 99999999999999999999, 1",
       true},
      {"gap.exe= 1, 0, 0, 3 00, 1", "gap.exe= 1, 0, 0, 3 00, 1", true},
      {"bare.exe", "bare.exe= ", true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.read);
    VersionEntry entry;
    std::vector<LoadNote> notes;
    ASSERT_TRUE(ReadVersionEntryLine(c.read, 7, entry, notes));
    EXPECT_EQ(entry.source_line, 7);
    EXPECT_EQ(entry.kept_value.has_value(), c.kept);
    EXPECT_EQ(FormatVersionEntryLine(entry), c.written);
  }
}

TEST(VersionEntryText, AppendsTheLineAfterWhatIsThere) {
  VersionEntry entry;
  std::vector<LoadNote> notes;
  ASSERT_TRUE(ReadVersionEntryLine("a.exe= 0, 0, 1, 12, 5, 2, 0, 1", 1, entry, notes));
  std::string text = "before\r\n";
  AppendVersionEntryLine(entry, text);
  // No line end is added after the entry, so whoever appends several entries has to write the line
  // ends between them.
  EXPECT_EQ(text, "before\r\na.exe= 0, 0, 1, 12, 05, 2, 0, 1");
  EXPECT_EQ(FormatVersionValue(entry), "0, 0, 1, 12, 05, 2, 0, 1");
  // Nothing stands before the equals sign, so there is no name to make an entry of and the read
  // returns false.
  EXPECT_FALSE(ReadVersionEntryLine("= 1, 0, 0", 2, entry, notes));
}

}  // namespace
}  // namespace vorn

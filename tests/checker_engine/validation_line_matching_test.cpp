/*
 * Checks MatchLineRule, which decides whether one line of a file satisfies a rule made of flags
 * and text, and where the unmatched remainder of that line begins. The table at the end supplies
 * the rows, and one parameterized test body runs them all. A row either expects no match or names
 * the exact text left over, so a matcher that accepts the right line but stops at the wrong
 * character still fails. The rows need no machine, files or checker context.
 */
#include "checker/engine/validation/line_matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include "support/case_name.h"

namespace vorn {
namespace {

using namespace line_flag;

// An empty rest and a null rest mean opposite things: "" demands a match that uses up the whole
// line, nullptr demands that the line is refused.
struct MatchCase {
  std::uint32_t flags;
  const char* rule;
  const char* line;  // from its first non-blank character, tabs already blanks
  const char* rest;  // nullptr: no match
};

// googletest prints a failing parameter through this operator. The flags come out in hexadecimal,
// the base in which rule records spell them.
std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
  return out << "flags " << std::hex << c.flags << " rule '" << c.rule << "' line '" << c.line << "'";
}

class LineMatchingTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LineMatchingTest, MatchesAndLeavesTheRest) {
  const MatchCase& c = GetParam();
  const std::string_view line = c.line;
  const std::optional<std::size_t> rest = MatchLineRule(line, c.flags, c.rule);
  if (c.rest == nullptr) {
    // The streamed message is evaluated only when the expectation fails, that is when rest holds
    // an offset, so the dereference never meets an empty optional.
    EXPECT_FALSE(rest) << "rest '" << line.substr(*rest) << "'";
    return;
  }
  // ASSERT rather than EXPECT: it leaves the test on a missing match, before the next line
  // dereferences rest.
  ASSERT_TRUE(rest);
  EXPECT_EQ(line.substr(*rest), c.rest);
}

// In the first row "DEVICE=", "C:\DOS\" and "HIMEM.SYS" take 7 + 7 + 9 = 23 characters, so offset
// 23 leaves " /TESTMEM:OFF", its leading blank included.
INSTANTIATE_TEST_SUITE_P(
    Flags, LineMatchingTest,
    ::testing::Values(
        // Device and Path: any drive and directory; a rule without extension takes any.
        MatchCase{kDevice | kPath, "HIMEM.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS /TESTMEM:OFF", " /TESTMEM:OFF"},
        MatchCase{kDevice | kPath, "HIMEM", "device = c:\\dos\\himem.sys", ""},
        MatchCase{kDevice | kPath, "HIMEM", "DEVICE=C:\\DOS\\HIMEM.EXE", ""},
        MatchCase{kDevice | kPath, "HIMEM.SYS", "DEVICE=C:\\DOS\\HIMEM.EXE", nullptr},
        MatchCase{kDevice | kPath, "HIMEM.SYS", "DEVICE=C:\\DOS\\HIMEM", nullptr},
        MatchCase{kDevice | kPath, "HIMEM.SYS", "DEVICE=C:\\DOS\\HIM.SYS", nullptr},
        MatchCase{kDevice | kPath, "NETDRV.SYS", "DEVICE=C:\\NET\\NETDRV.SYS 5 320 /S:3", " 5 320 /S:3"},
        MatchCase{kDevice | kPath, "MOUSE.SYS /Y", "DEVICE=MOUSE.SYS /Y", ""},
        MatchCase{kDevice | kPath, "MOUSE.SYS /Y", "DEVICE=MOUSE.SYS /N", nullptr},
        // Device and Devicehigh: each form only with its own flag; with both, either.
        MatchCase{kDeviceHigh, "", "DEVICEHIGH /L:2 =C:\\DOS\\SETVER.EXE", "C:\\DOS\\SETVER.EXE"},
        MatchCase{kDeviceHigh | kPath, "SETVER.EXE", "DEVICEHIGH /L:2 =C:\\DOS\\SETVER.EXE", ""},
        MatchCase{kDevice | kPath, "SETVER.EXE", "DEVICEHIGH=C:\\DOS\\SETVER.EXE", nullptr},
        MatchCase{kDeviceHigh | kPath, "SETVER.EXE", "DEVICE=C:\\DOS\\SETVER.EXE", nullptr},
        MatchCase{kDevice | kDeviceHigh | kPath, "SETVER.EXE", "DEVICE=C:\\DOS\\SETVER.EXE", ""},
        MatchCase{kDevice | kDeviceHigh | kPath, "SETVER.EXE", "DEVICEHIGH=C:\\DOS\\SETVER.EXE", ""},
        MatchCase{kDeviceHigh, "", "DEVICEHIGH C:\\DOS\\SETVER.EXE", nullptr},
        // Loadhigh: optional, with its switches.
        MatchCase{kLoadHigh | kPath, "MOUSE.COM", "LH /L:1,16 C:\\DOS\\MOUSE.COM", ""},
        MatchCase{kLoadHigh | kPath, "MOUSE.COM", "loadhigh /L:1 /S C:\\DOS\\MOUSE.COM /Y", " /Y"},
        MatchCase{kLoadHigh | kPath, "MOUSE.COM", "C:\\DOS\\MOUSE.COM", ""},
        MatchCase{kLoadHigh | kPath, "MOUSE.COM", "LH /L:1,16", nullptr},
        MatchCase{kPath, "MOUSE.COM", "LH C:\\DOS\\MOUSE.COM", nullptr},
        // Call and Set.
        MatchCase{kCall | kPath, "STARTNET.BAT", "CALL C:\\NET\\STARTNET.BAT", ""},
        MatchCase{kCall | kPath, "STARTNET.BAT", "CALLC:\\NET\\STARTNET.BAT", nullptr},
        MatchCase{kSet | kEqual, "TEMP", "SET TEMP=C:\\TEMP", "C:\\TEMP"},
        MatchCase{kSet | kEqual, "TEMP", "SETTEMP=C:\\TEMP", nullptr},
        // Equal: the words may be followed by anything, then '=' after gaps.
        MatchCase{kEqual, "FILES", "FILES=30", "30"},
        MatchCase{kEqual, "FILES", "FILES = 30", " 30"},
        MatchCase{kEqual, "FILES", "files= 30", " 30"},
        MatchCase{kEqual, "FILES", "FILESX=30", nullptr},
        MatchCase{0, "FILES", "FILES 30", " 30"},
        MatchCase{0, "FILES", "FILES=30", nullptr},
        MatchCase{0, "PROMPT $P$G", "prompt  $p$g", ""},
        MatchCase{0, "PROMPT $P$G", "PROMPT $N$G", nullptr},
        // No flags and no text: every line, the whole line is the rest.
        MatchCase{0, "", "[boot]", "[boot]"},
        MatchCase{0, " ", "anything at all", "anything at all"}),
    [](const auto& info) {
      const auto& p = info.param;
      // Some rows share rule and line and differ only in flags, as the SETVER.EXE rows do.
      // googletest needs unique names, so info, which carries the row's index, is passed along
      // with the two texts.
      return test::CaseName(info, p.rule, p.line);
    });

}  // namespace
}  // namespace vorn

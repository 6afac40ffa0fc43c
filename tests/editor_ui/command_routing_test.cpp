/*
 * Checks two plain functions without starting an editor: ReissueOf, which maps a command number to
 * the one sent in its place and tells whether that is queued, and ChosenFiles, which splits a
 * selection string into paths and names.
 */
#include "editor/ui/frame/command_routing.h"

#include <gtest/gtest.h>

#include "editor/ui/files/file_selection.h"

namespace vorn {
namespace {

TEST(CommandRoutingTest, ChildCommandsAreReissuedAsTheFramesSomeOfThemQueued) {
  struct Case {
    int identifier;
    std::optional<ReissuedCommand> expected;
  };
  // A route is a single step: 2023 becomes 3023, and 3023 given on its own becomes 1020. Two
  // numbers can share a target and differ in queueing, as 1012 and 2015 do for 3015.
  const Case cases[] = {
      {1012, ReissuedCommand{3015, false}}, {2001, ReissuedCommand{3001, false}},
      {4004, ReissuedCommand{3004, false}}, {4012, ReissuedCommand{3009, false}},
      {2023, ReissuedCommand{3023, false}}, {3023, ReissuedCommand{1020, false}},
      {4025, ReissuedCommand{1019, false}}, {2011, ReissuedCommand{3011, true}},
      {2015, ReissuedCommand{3015, true}},  {4017, ReissuedCommand{3014, true}},
      {3006, std::nullopt},                 {1001, std::nullopt},
      {2009, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<ReissuedCommand> route = ReissueOf(c.identifier);
    ASSERT_EQ(route.has_value(), c.expected.has_value()) << c.identifier;
    if (!route) continue;
    EXPECT_EQ(route->command, c.expected->command) << c.identifier;
    EXPECT_EQ(route->queued, c.expected->queued) << c.identifier;
  }
}

TEST(ChosenFilesTest, SeveralFilesShareTheLowerCasedDirectory) {
  const std::vector<ChosenFile> one = ChosenFiles("C:\\DOS\\HIMEM.SYS");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].path, "C:\\DOS\\HIMEM.SYS");
  EXPECT_EQ(one[0].name, "HIMEM.SYS");
  const std::vector<ChosenFile> several = ChosenFiles("C:\\DOS ANSI.SYS MEM.EXE");
  ASSERT_EQ(several.size(), 2u);
  EXPECT_EQ(several[0].path, "c:\\dos\\ANSI.SYS");
  EXPECT_EQ(several[1].path, "c:\\dos\\MEM.EXE");
  // The root already ends in a backslash, so none is added between directory and name.
  const std::vector<ChosenFile> root = ChosenFiles("C:\\ CONFIG.SYS AUTOEXEC.BAT");
  EXPECT_EQ(root[0].path, "c:\\CONFIG.SYS");
}

}  // namespace
}  // namespace vorn

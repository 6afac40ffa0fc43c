/*
 * Fills the version, monitor and validation lists by hand, drops them, and checks what goes with
 * them: copies, result files, the hourglass and the state of the archive command. The groups are
 * appended straight to the context's lists, so no reader is involved. The last test works on a
 * list of its own and covers taking out single groups.
 */
#include "checker/engine/core/list_dropping.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

// The entries are default-made, so each test sets just the fields it depends on.
template <typename Entry>
Group<Entry> MakeGroup(int environment_index, std::size_t count) {
  Group<Entry> group;
  group.environment_index = environment_index;
  group.entries.resize(count);
  return group;
}

class ListDroppingTest : public ::testing::Test {
 protected:
  // Configures an environment file with the given text; returns its environment index.
  int AddEnvironmentFile(const std::string& dos_path, const std::string& text) {
    checker_.Write(dos_path, text);
    ConfiguredEnvironmentFile file;
    file.path = dos_path;
    context_.settings.environment_files.push_back(file);
    return static_cast<int>(context_.settings.environment_files.size()) - 1;
  }

  CheckerFixture checker_;
  CheckerContext& context_ = checker_.context();
};

TEST_F(ListDroppingTest, TheVersionListGoesWithItsCopiesAndTheHourglassPerGroup) {
  Group<VersionEntry>& group = context_.lists.versions.Append(MakeGroup<VersionEntry>(0, 2));
  // Each copy owns the next one, which makes a chain of two behind the first entry.
  group.entries[0].next_copy = std::make_unique<VersionEntry>();
  group.entries[0].next_copy->next_copy = std::make_unique<VersionEntry>();
  context_.lists.versions.Append(MakeGroup<VersionEntry>(1, 1));
  DropVersionList(context_);
  EXPECT_TRUE(context_.lists.versions.empty());
  // Two groups give two on and off pairs, whatever the number of entries and copies.
  EXPECT_EQ(checker_.host().Transcript(),
            (std::vector<std::string>{"wait on", "wait off", "wait on", "wait off"}));
}

TEST_F(ListDroppingTest, TheMonitorListDeletesTheResultFilesAndGreysArchiveNow) {
  // The result file names below carry no directory; they are looked for under this one.
  context_.settings.work_directory = "C:\\VORN\\WORK\\";
  checker_.Write("C:\\VORN\\WORK\\~KOR0001.TMP", "changes");
  checker_.Write("C:\\VORN\\WORK\\~KOR0002.TMP", "changes");
  checker_.Write("C:\\VORN\\WORK\\~KOR0003.TMP", "another run's");
  Group<MonitorEntry>& first = context_.lists.monitors.Append(MakeGroup<MonitorEntry>(0, 3));
  first.entries[0].result_file_name = "~KOR0001.TMP";
  // No such file was written. Dropping must carry on past it without a message box, as the last
  // check shows.
  first.entries[1].result_file_name = "~KORFFFF.TMP";  // already gone
  Group<MonitorEntry>& second = context_.lists.monitors.Append(MakeGroup<MonitorEntry>(1, 1));
  second.entries[0].result_file_name = "~KOR0002.TMP";
  DropMonitorList(context_);

  EXPECT_TRUE(context_.lists.monitors.empty());
  EXPECT_FALSE(checker_.Exists("C:\\VORN\\WORK\\~KOR0001.TMP"));
  EXPECT_FALSE(checker_.Exists("C:\\VORN\\WORK\\~KOR0002.TMP"));
  EXPECT_TRUE(checker_.Exists("C:\\VORN\\WORK\\~KOR0003.TMP"));
  EXPECT_TRUE(checker_.Exists("C:\\VORN\\WORK"));  // the entry without a file
  // One call for each of the two groups, not for each of the four entries.
  EXPECT_EQ(checker_.view().calls,
            (std::vector<std::string>{"archive now off", "archive now off"}));
  EXPECT_TRUE(checker_.host().boxes().empty());
}

TEST_F(ListDroppingTest, TheValidationListAndAnEmptyList) {
  context_.lists.validations.Append(MakeGroup<ValidationEntry>(0, 4));
  DropValidationList(context_);
  EXPECT_TRUE(context_.lists.validations.empty());
  // No monitor group was added, so dropping that list must not reach the view.
  DropMonitorList(context_);
  EXPECT_TRUE(checker_.view().calls.empty());
}

TEST(GroupList, UnlinksTheHeadTheTailAMiddleAndTheOnlyGroup) {
  VersionList list;
  for (int i = 0; i < 4; ++i) list.Append(MakeGroup<VersionEntry>(i, 1));
  // Points into group 1, the one that outlasts the first three removals, to show that unlinking
  // its neighbours doesn't move its entries.
  const VersionEntry* kept = &std::next(list.begin())->entries[0];
  auto indexes = [&] {
    std::vector<int> result;
    for (const Group<VersionEntry>& group : list) result.push_back(group.environment_index);
    return result;
  };
  // Takes out group 2 from the middle; removing the head and the tail then drops 0 and 3 and
  // leaves 1.
  ASSERT_TRUE(list.Unlink(*std::next(list.begin(), 2)));
  EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 3}));
  ASSERT_TRUE(list.Unlink(list.head()));
  ASSERT_TRUE(list.Unlink(list.tail()));
  EXPECT_EQ(indexes(), std::vector<int>{1});
  EXPECT_EQ(&list.head().entries[0], kept);  // entries keep their addresses
  // Never appended, so Unlink has nothing to hand back and the list stays as it is.
  const Group<VersionEntry> stranger = MakeGroup<VersionEntry>(9, 1);
  EXPECT_FALSE(list.Unlink(stranger));
  // Head and tail are the same group here. Unlink gives the group to the caller, so its index can
  // still be read after the list is empty.
  const std::optional<Group<VersionEntry>> last = list.Unlink(list.head());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->environment_index, 1);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace vorn

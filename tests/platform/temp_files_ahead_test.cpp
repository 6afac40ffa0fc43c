#include "platform/temp_files_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/scratch_machine.h"

namespace vorn {
namespace {

struct timespec ModifiedOf(const std::filesystem::path& directory) {
  struct stat info {};
  EXPECT_EQ(::stat(directory.c_str(), &info), 0);
  return info.st_mtim;
}

class TempFilesAheadTest : public ::testing::Test {
 protected:
  std::filesystem::path Directory() const { return scratch_.Host("C:\\WORK"); }
  std::string Name(const std::string& name) const { return "C:\\WORK\\" + name; }

  ::vorn::testing::ScratchMachine scratch_;
  FileServices files_{scratch_.machine()};
};

// Each file is handed out once, new and open, its name passed over by every later one and
// never one the listing held; after the count nothing more is made.
TEST_F(TempFilesAheadTest, HandsOutNewFilesUpToTheCount) {
  scratch_.Write(Name("~TSTA000.TMP"));
  const std::unordered_set<std::string> present = {"~TSTA000.TMP"};
  TempFilesAhead ahead(files_, Directory(), "C:\\WORK", "tst", present, ModifiedOf(Directory()),
                       12);
  std::unordered_set<std::string> names;
  for (int file = 0; file < 12; ++file) {
    const std::optional<TempFilesAhead::File> made = ahead.Take();
    ASSERT_TRUE(made.has_value());
    const std::string name = DosFileName(made->path);
    EXPECT_EQ(made->path, Name(name));
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(present.count(name), 0u) << name;
    EXPECT_EQ(::write(made->fd, "x", 1), 1);
    ::close(made->fd);
    EXPECT_EQ(scratch_.Read(Name(name)), "x");
  }
  EXPECT_FALSE(ahead.Take().has_value());
}

// The files made and not handed out are closed and deleted at the end.
TEST_F(TempFilesAheadTest, DeletesTheFilesNotHandedOut) {
  scratch_.MakeDirectory("C:\\WORK");
  std::string kept;
  {
    TempFilesAhead ahead(files_, Directory(), "C:\\WORK", "tst", {}, ModifiedOf(Directory()), 6);
    const std::optional<TempFilesAhead::File> made = ahead.Take();
    ASSERT_TRUE(made.has_value());
    ::close(made->fd);
    kept = DosFileName(made->path);
    const std::optional<TempFilesAhead::File> second = ahead.Take();
    ASSERT_TRUE(second.has_value());
    ::close(second->fd);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names.size(), 2u);
  EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end());
}

// A directory changed behind the helper's back (its time not the one it was given) gets no file.
TEST_F(TempFilesAheadTest, MakesNothingInADirectoryChangedBehindItsBack) {
  scratch_.MakeDirectory("C:\\WORK");
  struct timespec before = ModifiedOf(Directory());
  before.tv_sec -= 10;
  {
    TempFilesAhead ahead(files_, Directory(), "C:\\WORK", "tst", {}, before, 5);
    EXPECT_FALSE(ahead.Take().has_value());
  }
  EXPECT_TRUE(std::filesystem::is_empty(Directory()));
}

}  // namespace
}  // namespace vorn

/*
 * Checks where the search for an environment file's programs is told to look. ReadSearchCriteria
 * takes the directory list and the flags from the [GENERAL] section of the environment file, then
 * lets the [FASTPATH] section of VORN.INI override them. A directory list there applies to one
 * environment file, found by its base name, while a flag there applies to all of them.
 * SplitFastpaths cuts the list into directories.
 */
#include "checker/engine/environment/search_criteria_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading_fixture.h"
#include "platform/profile.h"

namespace vorn {
namespace {

using testing::LoadingMachine;

constexpr const char* kEnvironmentFile = "C:\\KOR\\OFFICE.KOR";
constexpr const char* kIni = "C:\\VORN\\VORN.INI";
using Dirs = std::vector<std::string>;

class SearchCriteriaReaderTest : public ::testing::Test {
 protected:
  // The first text lands inside the [GENERAL] section. The second follows a finished [general]
  // section, so a test that wants overrides has to open [FASTPATH] itself.
  SearchCriteria Read(const std::string& general, const std::string& ini) {
    fixture_.Write(kEnvironmentFile,
                   "[GENERAL]\r\nKOR_NAME=Office\r\n" + general + "\r\n[FILES1]\r\n");
    fixture_.Write(kIni, "[general]\r\nuser_name=x\r\n" + ini);
    return ReadSearchCriteria(profiles_, kEnvironmentFile, kIni);
  }

  // Declared before the profiles, which are built on its machine.
  LoadingMachine fixture_;
  Profiles profiles_{fixture_.machine()};
};

TEST_F(SearchCriteriaReaderTest, MissingKeysSearchNowhere) {
  const SearchCriteria criteria = Read("", "");
  EXPECT_TRUE(criteria.fastpaths.empty());
  EXPECT_FALSE(criteria.search_fastpaths || criteria.search_windows || criteria.search_dos_path ||
               criteria.search_local_drives || criteria.search_network_drives ||
               criteria.duplicate_search);
}

TEST_F(SearchCriteriaReaderTest, ReadsTheEnvironmentFilesKeys) {
  const SearchCriteria criteria = Read(
      "FASTPATH=C:\\DOS;c:\\office\\bin\r\nDUP_SEARCH=1\r\nFASTPATHS=1\r\nWINDOWS=0\r\n"
      "PATH=1\r\nLOCAL_DRIVES=1\r\nNET_DRIVES=0\r\n",
      "");
  EXPECT_EQ(criteria.fastpaths, (Dirs{"C:\\DOS", "c:\\office\\bin"}));
  EXPECT_TRUE(criteria.duplicate_search);
  EXPECT_TRUE(criteria.search_fastpaths);
  EXPECT_FALSE(criteria.search_windows);
  EXPECT_TRUE(criteria.search_dos_path);
  EXPECT_TRUE(criteria.search_local_drives);
  EXPECT_FALSE(criteria.search_network_drives);
}

// The key "office" matches OFFICE.KOR without regard to case and replaces the whole list. Flags
// are replaced in both directions, WINDOWS from 1 to 0 and PATH from 0 to 1, while FASTPATHS has
// no override and stays on.
TEST_F(SearchCriteriaReaderTest, TheIniFileOverridesFastpathsByBaseNameAndFlagsForAll) {
  const SearchCriteria criteria =
      Read("FASTPATH=C:\\DOS\r\nFASTPATHS=1\r\nWINDOWS=1\r\nPATH=0\r\nDUP_SEARCH=0\r\n",
           "[FASTPATH]\r\noffice=D:\\OFFICE;D:\\SHARED\r\nPATH=1\r\nWINDOWS=0\r\nDUP_SEARCH=1\r\n");
  EXPECT_EQ(criteria.fastpaths, (Dirs{"D:\\OFFICE", "D:\\SHARED"}));
  EXPECT_TRUE(criteria.search_fastpaths);
  EXPECT_FALSE(criteria.search_windows);
  EXPECT_TRUE(criteria.search_dos_path);
  EXPECT_FALSE(criteria.duplicate_search);  // no override for duplicate search
}

TEST_F(SearchCriteriaReaderTest, AnOverrideForAnotherEnvironmentFileChangesNothing) {
  const SearchCriteria criteria = Read("FASTPATH=C:\\DOS\r\n", "[FASTPATH]\r\nother=D:\\OTHER\r\n");
  EXPECT_EQ(criteria.fastpaths, (Dirs{"C:\\DOS"}));
}

// 65536 is 10000 in hexadecimal, so its low 16 bits are 0 and the flag is off. 65537 leaves 1 and
// turns it on.
TEST_F(SearchCriteriaReaderTest, OnlyTheLow16BitsOfAFlagCount) {
  EXPECT_FALSE(Read("PATH=65536\r\n", "").search_dos_path);
  EXPECT_TRUE(Read("PATH=65537\r\n", "").search_dos_path);
}

// Both environment files say PATH=0, and the single PATH=1 in VORN.INI turns the flag on for both.
TEST_F(SearchCriteriaReaderTest, APathOverrideMakesEveryEnvironmentFileSearchTheDosPath) {
  fixture_.Write("C:\\KOR\\OTHER.KOR", "[GENERAL]\r\nPATH=0\r\n");
  const SearchCriteria office = Read("PATH=0\r\n", "[FASTPATH]\r\nPATH=1\r\n");
  const SearchCriteria other = ReadSearchCriteria(profiles_, "C:\\KOR\\OTHER.KOR", kIni);
  EXPECT_TRUE(office.search_dos_path);
  EXPECT_TRUE(other.search_dos_path);
}

TEST(SplitFastpaths, TheListEndsAtTheFirstEmptyName) {
  EXPECT_EQ(SplitFastpaths(""), Dirs{});
  EXPECT_EQ(SplitFastpaths("C:\\A"), Dirs{"C:\\A"});
  EXPECT_EQ(SplitFastpaths("C:\\A;C:\\B;"), (Dirs{"C:\\A", "C:\\B"}));
  // The empty name between the two semicolons ends the list, so C:\B is lost. For the same reason
  // a leading semicolon gives an empty list.
  EXPECT_EQ(SplitFastpaths("C:\\A;;C:\\B"), Dirs{"C:\\A"});
  EXPECT_EQ(SplitFastpaths(";C:\\A"), Dirs{});
}

}  // namespace
}  // namespace vorn

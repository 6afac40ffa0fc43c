#include "platform/directory_resolutions.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(DirectoryResolutionsTest, KeepsEverySpellingAndForgetsWhatWentThroughAChangedDirectory) {
  DirectoryResolutions kept;
  kept.Keep("C:\\A", "/c/A", "/c/A");
  kept.Keep("C:\\a", "/c/A", "/c/A");
  kept.Keep("C:\\A\\B", "/c/A/B", "/c/A/B");
  kept.Keep("C:\\A\\B\\C", "/c/A/B/C", "/c/A/B/C");
  kept.Keep("C:\\AB", "/c/AB", "/c/AB");
  ASSERT_NE(kept.Find("C:\\a"), nullptr);
  EXPECT_EQ(*kept.Find("C:\\a"), "/c/A");
  EXPECT_EQ(kept.Find("C:\\Ab"), nullptr);  // spelled as resolved, not without regard to case

  // A change in /c/A can change how B resolves, and so all below it; A itself and its
  // namesake-prefixed neighbour AB resolve in /c, which did not change.
  kept.ForgetInside("/c/A");
  EXPECT_EQ(kept.Find("C:\\A\\B"), nullptr);
  EXPECT_EQ(kept.Find("C:\\A\\B\\C"), nullptr);
  EXPECT_NE(kept.Find("C:\\A"), nullptr);
  EXPECT_NE(kept.Find("C:\\AB"), nullptr);
  EXPECT_EQ(kept.size(), 3u);

  kept.ForgetInside("/c");
  EXPECT_EQ(kept.size(), 0u);
  kept.Keep("Z:\\USR", "/usr", "/usr");
  kept.ForgetInside("/");  // the host root of a drive
  EXPECT_EQ(kept.size(), 0u);
}

}  // namespace
}  // namespace vorn

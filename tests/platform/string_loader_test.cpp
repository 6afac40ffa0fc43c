/*
 * Checks what a StringLoader gives for a string number that the table holds and for one it lacks.
 * A found string comes back with its length and no question asked; a missing one brings a beep and
 * a Retry/Cancel box on the host, where Retry looks again and Cancel yields the failure text.
 * HeadlessHost plays the user: answers are queued before the load, and the recorded events are
 * compared after it.
 */
#include "platform/string_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_host.h"
#include "platform/string_table.h"

namespace vorn {
namespace {

constexpr const char* kFailureText =
    "VORN PRO unable to load string resource.  Try closing another application and select "
    "\"Retry\".  Select \"Cancel\" to terminate VORN PRO.";

class StringLoaderTest : public ::testing::Test {
 protected:
  // String 506 is added after loader_ has been built, so the loader must see later changes to
  // table_.
  StringLoaderTest() {
    table_.Add(506, "VORN.INI file not found.");
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << text; });
  }

  StringTable table_;
  HeadlessHost host_;
  // Declared last because its initializer takes table_ and host_, which must be constructed before
  // it and destroyed after it.
  StringLoader loader_{table_, host_, kFailureText};
};

TEST_F(StringLoaderTest, LoadsAPresentStringWithoutAsking) {
  std::string out;
  EXPECT_EQ(loader_.Load(506, 128, out), 24);
  EXPECT_EQ(out, "VORN.INI file not found.");
  EXPECT_EQ(loader_.Load(506, 5, out), 4);
  EXPECT_EQ(out, "VORN");
  EXPECT_TRUE(host_.events().empty());
}

TEST_F(StringLoaderTest, AsksAndGivesTheFailureTextCutToTheWidthOnCancel) {
  const std::string failure = kFailureText;
  // The width counts a terminator: 10 leaves nine characters, "VORN PRO ", and 1 leaves none. The
  // result stays 0 although out receives text.
  const struct {
    int width;
    std::string expected;
  } cases[] = {{128, failure.substr(0, 127)}, {500, failure}, {10, "VORN PRO "}, {1, ""}};
  for (const auto& c : cases) {
    // Without this the transcript would still hold the previous width's beep and box.
    host_.ClearEvents();
    host_.ExpectMessageBox(Answer::kCancel, "", kFailureText);
    std::string out = "old";
    EXPECT_EQ(loader_.Load(999, c.width, out), 0);
    EXPECT_EQ(out, c.expected) << c.width;

    const std::vector<std::string> transcript = {"beep stop",
                                                 "box [] " + failure + " -> cancel"};
    EXPECT_EQ(host_.Transcript(), transcript);
    const MessageBoxRequest box = host_.boxes().at(0).request;
    EXPECT_EQ(box.buttons, MessageButtons::kRetryCancel);
    EXPECT_EQ(box.icon, MessageIcon::kStop);
    EXPECT_EQ(box.modality, MessageModality::kTask);
    EXPECT_FALSE(box.owned);
  }
}

TEST_F(StringLoaderTest, RetryAsksAgainUntilCancel) {
  host_.ExpectMessageBox(Answer::kRetry);
  host_.ExpectMessageBox(Answer::kRetry);
  host_.ExpectMessageBox(Answer::kCancel);
  EXPECT_EQ(loader_.Text(999, 20), "VORN PRO unable to ");
  EXPECT_EQ(host_.beeps(), std::vector<Beep>(3, Beep::kStop));
  EXPECT_EQ(host_.boxes().size(), 3u);
  EXPECT_EQ(host_.unused_answers(), 0u);
}

// A host whose user frees memory while the box is up: the retry then finds the string.
class RecoveringHost : public HeadlessHost {
 public:
  explicit RecoveringHost(StringTable& table) : table_(table) {}
  Answer MessageBox(const MessageBoxRequest& request) override {
    // Added before the answer is returned, so the lookup that follows Retry already finds it.
    table_.Add(42, "Found on retry");
    return HeadlessHost::MessageBox(request);
  }

 private:
  StringTable& table_;
};

TEST(StringLoader, RetryLoadsTheStringOnceItCanBeLoaded) {
  StringTable table;
  RecoveringHost host(table);
  host.ExpectMessageBox(Answer::kRetry);
  StringLoader loader(table, host, kFailureText);
  std::string out;
  EXPECT_EQ(loader.Load(42, 128, out), 14);
  EXPECT_EQ(out, "Found on retry");
  EXPECT_EQ(host.boxes().size(), 1u);
}

}  // namespace
}  // namespace vorn

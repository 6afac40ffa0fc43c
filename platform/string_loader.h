#pragma once
// The programs' string loader: every numbered text goes through it. When a string cannot be
// loaded the user is asked (stop beep, the resource failure text, Retry and Cancel, no caption,
// stop icon, task-modal); Retry tries again, Cancel gives the resource failure text in place
// of the string, cut to the width, and the answer 0.
#include <string>

namespace vorn {

class Host;
class StringTable;

class StringLoader {
 public:
  StringLoader(const StringTable& table, Host& host, std::string resource_failure_text)
      : table_(table), host_(host), failure_text_(std::move(resource_failure_text)) {}

  // Fills out with string id (at most width - 1 characters); returns its length, or 0 after
  // the user gave up.
  int Load(int id, int width, std::string& out);
  // The text alone, for callers that go on with the failure text either way.
  std::string Text(int id, int width = 256);
  const std::string& failure_text() const { return failure_text_; }

 private:
  const StringTable& table_;
  Host& host_;
  std::string failure_text_;
};

}  // namespace vorn

#pragma once
// Appending the many short parts of a written line (fields, separators, numbers) to a text
// through a small buffer: each part is copied without the text's bookkeeping per part, and the
// buffer goes to the text in one piece. The text holds every part once Flush has run (the
// destructor runs it).
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace vorn {

class BufferedText {
 public:
  explicit BufferedText(std::string& out) : out_(out) {}
  ~BufferedText() { Flush(); }
  BufferedText(const BufferedText&) = delete;
  BufferedText& operator=(const BufferedText&) = delete;

  void Append(char c) {
    if (used_ == kSize) Flush();
    buffer_[used_++] = c;
  }
  void Append(std::string_view text) {
    if (text.size() > kSize - used_) Flush();
    if (text.size() > kSize) {
      out_ += text;
      return;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  // An integer in base (10 or 16, digits in lower case).
  template <typename Integer>
  void Number(Integer value, int base = 10) {
    if (kSize - used_ < kLongestNumber) Flush();
    used_ = static_cast<std::size_t>(
        std::to_chars(buffer_ + used_, buffer_ + kSize, value, base).ptr - buffer_);
  }
  void Flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 256;
  static constexpr std::size_t kLongestNumber = 65;  // 64 binary digits and a sign

  std::string& out_;
  char buffer_[kSize];
  std::size_t used_ = 0;
};

}  // namespace vorn

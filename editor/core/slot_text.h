#pragma once
// The text of a parameter record's value slot. A record has ten slots and a large file tens of
// thousands of records, while a value is at most 20 characters wherever the editor makes one:
// the text is held in the slot itself, without the size of a general string, and only a
// longer text (which no reader or dialog makes) is held apart from it, so that nothing set is
// ever cut.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorn {

class SlotText {
 public:
  static constexpr std::size_t kInline = 20;

  SlotText() = default;
  SlotText(std::string_view text) { Set(text); }
  SlotText(const std::string& text) : SlotText(std::string_view(text)) {}
  SlotText(const char* text) : SlotText(std::string_view(text)) {}
  SlotText(const SlotText& other) { Set(other.view()); }
  SlotText(SlotText&& other) noexcept { Take(other); }
  SlotText& operator=(SlotText&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  SlotText& operator=(const SlotText& other) {
    if (this != &other) Assign(other.view());
    return *this;
  }
  SlotText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  SlotText& operator=(const std::string& text) { return *this = std::string_view(text); }
  SlotText& operator=(const char* text) { return *this = std::string_view(text); }
  ~SlotText() {
    if (apart()) delete Apart();
  }

  std::string_view view() const {
    return apart() ? std::string_view(*Apart()) : std::string_view(chars_, size_);
  }
  operator std::string_view() const { return view(); }
  const char* c_str() const { return apart() ? Apart()->c_str() : chars_; }
  std::size_t size() const { return view().size(); }
  bool empty() const { return size() == 0; }

  friend bool operator==(const SlotText& a, std::string_view b) { return a.view() == b; }
  friend std::string operator+(std::string_view a, const SlotText& b) {
    std::string text(a);
    text += b.view();
    return text;
  }

 private:
  static constexpr std::uint8_t kApart = 0xFF;

  bool apart() const { return size_ == kApart; }
  // The pointer to a longer text lies in the bytes that hold a short one.
  std::string* Apart() const {
    std::string* text = nullptr;
    std::memcpy(&text, chars_, sizeof text);
    return text;
  }
  // Into an empty slot (nothing held apart).
  void Set(std::string_view text) {
    if (text.size() <= kInline) {
      if (!text.empty()) std::memcpy(chars_, text.data(), text.size());
      chars_[text.size()] = '\0';
      size_ = static_cast<std::uint8_t>(text.size());
      return;
    }
    std::string* const held = new std::string(text);
    std::memcpy(chars_, &held, sizeof held);
    size_ = kApart;
  }
  void Assign(std::string_view text) {
    if (text.size() <= kInline) {
      // text may lie in this slot's own bytes or in the text held apart, freed only after.
      std::string* const held = apart() ? Apart() : nullptr;
      if (!text.empty()) std::memmove(chars_, text.data(), text.size());
      chars_[text.size()] = '\0';
      size_ = static_cast<std::uint8_t>(text.size());
      delete held;
      return;
    }
    if (apart()) {
      Apart()->assign(text);  // assign copes with text lying in the held string
      return;
    }
    Set(text);  // a text longer than the slot holds does not lie in its bytes
  }
  // Into an empty slot; other is left empty.
  void Take(SlotText& other) {
    std::memcpy(chars_, other.chars_, sizeof chars_);
    size_ = other.size_;
    other.size_ = 0;
    other.chars_[0] = '\0';
  }
  void Release() {
    if (apart()) delete Apart();
    size_ = 0;
    chars_[0] = '\0';
  }

  static_assert(kInline + 1 >= sizeof(std::string*), "the slot's bytes hold a pointer");
  std::uint8_t size_ = 0;
  char chars_[kInline + 1] = {};
};

}  // namespace vorn

#pragma once
// ASCII case folding eight bytes at a time, for the name comparisons and hashes that every
// look-up makes (always inlined: a call would cost as much as the comparison): a byte's high bit is set in the mask exactly when the byte lies in the letter
// range (the sums cannot carry, as the high bits are cleared first), and 0x20 is moved on
// those bytes alone. Bytes above 127 never fold, as in DOS names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorn {

namespace ascii_words_detail {
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t Repeated(unsigned char byte) { return 0x0101010101010101ull * byte; }
// The high bit of each byte of word that lies in first..last.
constexpr std::uint64_t InRange(std::uint64_t word, unsigned char first, unsigned char last) {
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t from_first = low + Repeated(0x80 - first);
  const std::uint64_t past_last = low + Repeated(0x80 - (last + 1));
  return from_first & ~past_last & ~word & kHigh;
}
}  // namespace ascii_words_detail

// Eight bytes with every lower-case letter made upper-case.
constexpr std::uint64_t UpperCasedWord(std::uint64_t word) {
  return word - (ascii_words_detail::InRange(word, 'a', 'z') >> 2);
}

// Eight bytes with every upper-case letter made lower-case.
constexpr std::uint64_t LowerCasedWord(std::uint64_t word) {
  return word + (ascii_words_detail::InRange(word, 'A', 'Z') >> 2);
}

inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline std::uint32_t LoadHalfWord(const char* bytes) {
  std::uint32_t half = 0;
  std::memcpy(&half, bytes, sizeof half);
  return half;
}

// A name's bytes, upper-cased, in two words that hold every byte of a name of up to sixteen:
// its first and last eight (overlapping below sixteen), below eight its first and last four,
// below four its first, middle and last byte. Names of one size are equal without regard to
// case exactly when their ends are, and beyond sixteen bytes their middle words too.
struct FoldedEnds {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  bool operator==(const FoldedEnds&) const = default;
};

[[gnu::always_inline]] inline FoldedEnds FoldEnds(const char* bytes, std::size_t size) {
  if (size >= 8) return {UpperCasedWord(LoadWord(bytes)), UpperCasedWord(LoadWord(bytes + size - 8))};
  if (size >= 4) return {UpperCasedWord(LoadHalfWord(bytes)), UpperCasedWord(LoadHalfWord(bytes + size - 4))};
  if (size == 0) return {};
  const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])}; };
  return {UpperCasedWord(byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16), 0};
}

// Calls take(word) with each upper-cased word between the ends of a name longer than sixteen
// bytes (the last may overlap the last end); take returns false to stop early.
template <typename Take>
[[gnu::always_inline]] inline bool ForEachMiddleWord(const char* bytes, std::size_t size, Take take) {
  for (std::size_t at = 8; at + 8 < size; at += 8) {
    if (!take(at, UpperCasedWord(LoadWord(bytes + at)))) return false;
  }
  return true;
}

// Whether a and b, of one size, are equal without regard to ASCII case.
inline bool EqualWordsIgnoreCase(const char* a, const char* b, std::size_t size) {
  return FoldEnds(a, size) == FoldEnds(b, size) &&
         ForEachMiddleWord(a, size, [&](std::size_t at, std::uint64_t word) {
           return word == UpperCasedWord(LoadWord(b + at));
         });
}

}  // namespace vorn

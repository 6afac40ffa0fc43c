// The name stamp: each byte of a name, rotated and scrambled, written as two base-36 digits.
#include "common/vorncomm.h"

#include <cstddef>

namespace {

// Stamps decode only under the table they were written with; never change these bytes.
constexpr unsigned char kScramble[9] = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x6B, 0xF4, 0x08, 0xB3};
constexpr std::size_t kScrambleSize = sizeof kScramble;
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

unsigned char RotateLeft(unsigned char b) {
  return static_cast<unsigned char>((b << 1) | (b >> 7));
}

unsigned char RotateRight(unsigned char b) {
  return static_cast<unsigned char>((b >> 1) | (b << 7));
}

int Base36Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

bool IsConversionBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtol(pair, nullptr, 36) of a two-character text: leading blanks, then a sign, then
// digits up to the first character that is none; nothing convertible is 0.
long PairValue(const char pair[2]) {
  int i = 0;
  while (i < 2 && IsConversionBlank(pair[i])) ++i;
  bool negative = false;
  if (i < 2 && (pair[i] == '+' || pair[i] == '-')) {
    negative = pair[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < 2 && Base36Digit(pair[i]) >= 0; ++i) value = value * 36 + Base36Digit(pair[i]);
  return negative ? -value : value;
}

}  // namespace

extern "C" void ENCRYPTSTRING(char* destination, const char* source) {
  std::size_t table_index = 0;
  for (; *source != '\0'; ++source) {
    const auto scrambled =
        static_cast<unsigned char>(RotateLeft(static_cast<unsigned char>(*source)) ^
                                   kScramble[table_index]);
    table_index = (table_index + 1) % kScrambleSize;
    *destination++ = kDigits[scrambled / 36];  // "0" before a one-digit value
    *destination++ = kDigits[scrambled % 36];
  }
  *destination = '\0';
}

extern "C" void DECRYPTSTRING(char* destination, const char* source) {
  std::size_t table_index = 0;
  for (; source[0] != '\0' && source[1] != '\0'; source += 2) {
    const auto low_byte = static_cast<unsigned char>(PairValue(source) & 0xFF);
    *destination++ = static_cast<char>(RotateRight(low_byte ^ kScramble[table_index]));
    table_index = (table_index + 1) % kScrambleSize;
  }
  *destination = '\0';
}

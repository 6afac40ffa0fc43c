/*
 * Checks the name stamp code by encoding strings and decoding them again through the library's C
 * functions. Encrypt and Decrypt wrap these calls, size the caller's buffer and check where the
 * terminator lands, so each test that uses them checks the output length too. The tests cover the
 * digit format, the nine-byte cycle of the scrambling and the lenient reading of malformed pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/vorncomm.h"

namespace {

std::string Encrypt(const std::string& source) {
  // Filled with 0xFF so that a NUL in the last place can only have been written by the call.
  std::string stamp(2 * source.size() + 1, '\xFF');
  ENCRYPTSTRING(stamp.data(), source.c_str());
  EXPECT_EQ(stamp.back(), '\0') << "the terminator lands after exactly two characters per byte";
  stamp.pop_back();
  return stamp;
}

std::string Decrypt(const std::string& stamp) {
  // The division drops an odd last character: "z" gets a buffer of one byte, just enough for the
  // terminator.
  std::string name(stamp.size() / 2 + 1, '\xFF');
  DECRYPTSTRING(name.data(), stamp.c_str());
  EXPECT_EQ(name.back(), '\0') << "the terminator lands after one character per pair";
  name.pop_back();
  return name;
}

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

long Base36(const std::string& pair) { return std::stol(pair, nullptr, 36); }

// Starts at 1 because a NUL would end the C string early.
std::string EveryByte() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(NameStamp, EncodesEachCharacterAsTwoLowerCaseBase36Digits) {
  const std::vector<std::string> names = {"", "a", "rules.kor", "RULES.KOR", "~`!@#$%^&().kor",
                                          EveryByte()};
  for (const std::string& name : names) {
    const std::string stamp = Encrypt(name);
    ASSERT_EQ(stamp.size(), 2 * name.size()) << name;
    for (std::size_t i = 0; i < stamp.size(); i += 2) {
      const std::string pair = stamp.substr(i, 2);
      EXPECT_EQ(pair.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos)
          << pair;
      EXPECT_LE(Base36(pair), Base36("73")) << pair;  // 255, the largest byte
    }
    EXPECT_EQ(Decrypt(stamp), name);
    EXPECT_EQ(Decrypt(UpperCase(stamp)), name) << "upper-case pairs decode the same";
  }
}

TEST(NameStamp, WritesALeadingZeroForValuesBelow36) {
  int one_digit_values = 0;
  for (int b = 1; b < 256; ++b) {
    const std::string pair = Encrypt(std::string(1, static_cast<char>(b)));
    const bool below_36 = Base36(pair) < 36;
    EXPECT_EQ(pair[0] == '0', below_36) << pair;
    one_digit_values += below_36;
  }
  // Every byte value appears once after scrambling; 0 to 35 less the one NUL would have given.
  EXPECT_GE(one_digit_values, 35);
}

TEST(NameStamp, UsesTheNineTableBytesInTurnFromTheStartOfEveryCall) {
  // Characters 0, 9 and 18 meet the same table byte, and their pairs start at 0, 18 and 36 in the
  // stamp.
  const std::string stamp = Encrypt(std::string(19, 'a'));
  EXPECT_EQ(stamp.substr(0, 2), stamp.substr(18, 2));
  EXPECT_EQ(stamp.substr(0, 2), stamp.substr(36, 2));
  EXPECT_NE(stamp.substr(0, 2), stamp.substr(2, 2));
  // A fresh call gives the first pair again, so no position is carried over from the call before.
  EXPECT_EQ(Encrypt("a"), stamp.substr(0, 2));
}

TEST(NameStamp, DecodesEachPairAsTheCLibraryConvertsANumber) {
  // Pairs that convert to the same number decode to the same character.
  const struct {
    const char* pair;
    const char* same_as;
  } cases[] = {
      {" 5", "05"}, {"\t5", "05"}, {"+5", "05"}, {"5!", "05"}, {"5 ", "05"},
      {"!!", "00"}, {"  ", "00"}, {"-!", "00"}, {"+!", "00"}, {"- ", "00"},
      {"-1", "73"},  // the low eight bits of -1: 255
      {"-z", "65"},  // of -35: 221
      {"Zz", "zz"}, {"A0", "a0"},
  };
  for (const auto& c : cases) {
    // Both pairs stand first in their stamp and so meet the same table byte. Equal output then
    // means that they converted to the same number.
    EXPECT_EQ(Decrypt(c.pair), Decrypt(c.same_as)) << c.pair;
  }
}

TEST(NameStamp, IgnoresAnOddLastCharacter) {
  const std::string stamp = Encrypt("rules.kor");
  EXPECT_EQ(Decrypt(stamp + "7"), "rules.kor");
  EXPECT_EQ(Decrypt("z"), "");
  EXPECT_EQ(Decrypt(""), "");
}

TEST(NameStamp, WepAnswersOneWhateverItsArgument) {
  // Includes both ends of the range of a 16-bit short.
  for (short code : {0, 1, -1, 32767, -32768}) EXPECT_EQ(WEP(code), 1) << code;
}

}  // namespace

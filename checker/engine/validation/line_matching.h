#pragma once
// Whether a real line matches a line rule, and where the rest that the parameter rules are
// tested against begins.
//
// The line is given from its first non-blank character, tabs already turned into blanks. To
// skip gaps is to skip blanks, tabs and commas, failing at the end of the line; every keyword
// is compared without regard to case. The flags' steps run in this order, each only when its
// flag is set:
//   kDevice      "device", gaps, '='. Failing, the line does not match unless kDeviceHigh is
//                also set, whose step is then tried instead.
//   kDeviceHigh  (only when the device step did not succeed) "devicehigh", then everything up
//                to the first '=' anywhere after it; no '=', no match.
//   kCall        "call" followed by a blank.
//   kLoadHigh    optional: "loadhigh" or "lh" followed by a blank, then every word beginning
//                with '/' (its switches); a line ending there does not match.
//   kSet         "set" followed by a blank.
//   kPath        the first word of the rule text is a file name: the path word of the line
//                (drive, directories, name; see value_extraction.h) must have that name, and
//                its extension too unless the rule word gives none (HIMEM matches HIMEM.SYS
//                and HIMEM.EXE; HIMEM.SYS matches no HIMEM without an extension).
//   words        the remaining words of the rule text (all of them without kPath), each
//                after gaps and followed by a blank or the end of the line; with kEqual any
//                character may follow.
//   kEqual       gaps, then '='.
// A rule with no flags and no text matches every line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorn {

namespace line_flag {
inline constexpr std::uint32_t kDevice = 0x02;
inline constexpr std::uint32_t kDeviceHigh = 0x04;
inline constexpr std::uint32_t kCall = 0x08;
inline constexpr std::uint32_t kLoadHigh = 0x10;
inline constexpr std::uint32_t kPath = 0x20;
inline constexpr std::uint32_t kSet = 0x40;
inline constexpr std::uint32_t kEqual = 0x80;
}  // namespace line_flag

// One line rule made ready for matching many lines: its words split once, and the letter a
// line must begin with, where the rule fixes one, so most lines fail at a glance. The text
// must outlive the matcher.
class LineRuleMatcher {
 public:
  LineRuleMatcher(std::uint32_t flags, std::string_view text);
  // The offset in line at which the rest begins; nullopt when the line does not match.
  std::optional<std::size_t> Match(std::string_view line) const;

 private:
  std::uint32_t flags_;
  std::string_view path_word_;           // with kPath: the first word
  std::vector<std::string_view> words_;  // the words after it
  char first_letter_ = 0;                // 0: any
};

// The same for a single line.
std::optional<std::size_t> MatchLineRule(std::string_view line, std::uint32_t flags,
                                         std::string_view text);

}  // namespace vorn

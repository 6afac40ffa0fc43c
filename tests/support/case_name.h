#pragma once
// Names a case of a value-parameterised table after the words that tell it apart, so that a
// failing case can be found in ctest's output: CaseName(info, "C:\\DOS\\", 625) gives
// "C_DOS_625_3" for the case at index 3, and an empty text is "empty". Every run of characters a test name cannot hold
// becomes one '_'; the index keeps cases with the same words apart.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

namespace vorn::test {

namespace case_name_detail {

// A word that is a single sign (a condition such as '=' or '<') is named, not dropped.
inline std::string_view SignName(char sign) {
  switch (sign) {
    case '=': return "equal";
    case '!': return "not_equal";
    case '<': return "less";
    case '>': return "greater";
    case '-': return "range";
    case ',': return "list";
    case '*': return "anything";
    case ' ': return "blank";
    default: return "sign";
  }
}

inline void Append(std::string& name, std::string_view words) {
  if (words.empty()) words = "empty";
  if (words.size() == 1 && !std::isalnum(static_cast<unsigned char>(words[0]))) {
    words = SignName(words[0]);
  }
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name.back() != '_') name += '_';
}

template <class Word>
void AppendWord(std::string& name, const Word& word) {
  if constexpr (std::is_enum_v<Word>) {
    Append(name, std::to_string(static_cast<long long>(word)));
  } else if constexpr (std::is_same_v<Word, char>) {
    Append(name, std::string_view(&word, 1));
  } else if constexpr (std::is_arithmetic_v<Word>) {
    Append(name, std::to_string(word));
  } else if constexpr (std::is_pointer_v<Word>) {
    Append(name, word == nullptr ? std::string_view("none") : std::string_view(word));
  } else {
    Append(name, std::string_view(word));
  }
}

}  // namespace case_name_detail

template <class Param, class... Words>
std::string CaseName(const ::testing::TestParamInfo<Param>& info, const Words&... words) {
  constexpr std::size_t kLongest = 48;
  std::string name;
  (case_name_detail::AppendWord(name, words), ...);
  if (name.size() > kLongest) name.resize(kLongest);
  if (!name.empty() && name.back() != '_') name += '_';
  return name + std::to_string(info.index);
}

}  // namespace vorn::test

/*
 * Translates between key names, virtual-key codes and characters. Names go through a fixed table
 * first and then the function-key pattern; the two character conversions cover letters, digits and
 * a few control keys, whose character equals their key code.
 */
#include "dialogs/keys.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/dos_path.h"

namespace vorn {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

constexpr NamedKey kKeys[] = {
    {"VK_BACK", vk::kBack},     {"VK_TAB", vk::kTab},         {"VK_RETURN", vk::kReturn},
    {"VK_SHIFT", vk::kShift},   {"VK_CONTROL", vk::kControl}, {"VK_MENU", vk::kMenu},
    {"VK_ESCAPE", vk::kEscape}, {"VK_SPACE", vk::kSpace},     {"VK_PRIOR", vk::kPrior},
    {"VK_NEXT", vk::kNext},     {"VK_END", vk::kEnd},         {"VK_HOME", vk::kHome},
    {"VK_LEFT", vk::kLeft},     {"VK_UP", vk::kUp},           {"VK_RIGHT", vk::kRight},
    {"VK_DOWN", vk::kDown},     {"VK_INSERT", vk::kInsert},   {"VK_DELETE", vk::kDelete},
};

}  // namespace

std::optional<int> vk::FromName(std::string_view name) {
  const auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const NamedKey& key) {
    return EqualsIgnoreCase(key.name, name);
  });
  if (found != std::end(kKeys)) return found->code;
  // VK_F1 .. VK_F24
  if (name.size() >= 5 && name.size() <= 6 && StartsWithIgnoreCase(name, "VK_F")) {
    int number = 0;
    for (const char c : name.substr(4)) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    // VK_F12 gives 0x70 + 11 = 0x7B; VK_F0 and VK_F25 fall through to nullopt.
    if (number >= 1 && number <= 24) return kF1 + number - 1;
  }
  return std::nullopt;
}

std::optional<int> CharacterOfKey(const KeyStroke& down) {
  const int code = down.code;
  if (code >= 'A' && code <= 'Z') {
    // Control wins over shift: Ctrl+C gives 67 - 65 + 1 = 3.
    if (down.control) return code - 'A' + 1;
    return down.shift ? code : code - 'A' + 'a';
  }
  // Shift is ignored for digits, so no punctuation comes from them.
  if (code >= '0' && code <= '9') return code;
  switch (code) {
    case vk::kBack:
    case vk::kTab:
    case vk::kReturn:
    case vk::kEscape:
    case vk::kSpace:
      return code;
    default:
      return std::nullopt;
  }
}

KeyStroke KeyOfCharacter(char character) {
  KeyStroke down;
  const char upper = ToUpperAscii(character);
  // Letter keys use the uppercase code, so 'a' and 'A' share code 65 and differ only in shift.
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) {
    down.code = upper;
    down.shift = character >= 'A' && character <= 'Z';
  } else if (character == ' ' || character == '\t' || character == '\b' || character == '\r' ||
             character == 27) {
    down.code = character;
  }
  return down;
}

}  // namespace vorn

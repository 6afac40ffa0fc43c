#pragma once
// Keys as the dialogs see them: virtual-key codes and the three phases of one key press.
//
// A press arrives as a key-down, then (for keys that produce one) a character, then a key-up,
// each offered to the accelerators, the message hook, the field procedure and the dialog
// procedure in that order. A key-down that one of them consumes produces no character.
#include <optional>
#include <string_view>

namespace vorn {

namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;  // Page Up
inline constexpr int kNext = 0x22;   // Page Down
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kF1 = 0x70;  // kF1 + n - 1 is Fn, up to F24

// "VK_F1", "VK_INSERT", ... compared without regard to case; nullopt for an unknown name.
std::optional<int> FromName(std::string_view name);
}  // namespace vk

enum class KeyPhase { kDown, kCharacter, kUp };

struct KeyStroke {
  KeyPhase phase = KeyPhase::kDown;
  int code = 0;  // virtual key for kDown and kUp, the character (13 for Enter) for kCharacter
  bool shift = false;
  bool control = false;
  bool alt = false;

  bool IsDown(int key) const { return phase == KeyPhase::kDown && code == key; }
  bool IsCharacter(int character) const {
    return phase == KeyPhase::kCharacter && code == character;
  }
};

// The character a key-down produces (Enter 13, Esc 27, Tab 9, Backspace 8, letters by shift,
// Ctrl+letter the control character); nullopt for keys without one (F1, arrows, Insert).
std::optional<int> CharacterOfKey(const KeyStroke& down);
// The key-down that types a character (letters and digits by their key, the rest by code 0).
KeyStroke KeyOfCharacter(char character);

}  // namespace vorn

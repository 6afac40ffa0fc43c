#pragma once
// Qt key events as the dialogs see keys: virtual-key codes and the character a press types.
#include <QKeyEvent>
#include <optional>

#include "dialogs/keys.h"

namespace vorn {

// Key-down (or key-up) of the event's key; code 0 for keys without a virtual-key code here.
KeyStroke StrokeOf(const QKeyEvent& event, KeyPhase phase);
// The character the press types: the event's text, else what the key gives (Enter 13, Esc 27).
std::optional<int> CharacterOf(const QKeyEvent& event, const KeyStroke& down);

}  // namespace vorn

/*
 * Maps a keystroke to a command by scanning the entries in order, or to nullopt when no entry
 * matches.
 */
#include "dialogs/accelerator_table.h"

namespace vorn {

namespace {

bool Matches(const Accelerator& entry, const KeyStroke& stroke) {
  if (entry.virtual_key) {
    return stroke.phase == KeyPhase::kDown && stroke.code == entry.key &&
           stroke.shift == entry.shift && stroke.control == entry.control &&
           stroke.alt == entry.alt;
  }
  // Shift and Control go unchecked because the character already reflects them: Ctrl+N arrives as
  // 14.
  return stroke.phase == KeyPhase::kCharacter && stroke.code == entry.key &&
         stroke.alt == entry.alt;
}

}  // namespace

std::optional<int> AcceleratorTable::Translate(const KeyStroke& stroke) const {
  for (const Accelerator& entry : entries) {
    if (Matches(entry, stroke)) return entry.command;
  }
  return std::nullopt;
}

}  // namespace vorn

#pragma once
// The menu identifiers that the frame re-issues as another command: the child menus repeat
// the frame's commands under their own numbers, and some of them run only after the current
// command has finished (queued).
#include <optional>

namespace vorn {

struct ReissuedCommand {
  int command = 0;
  bool queued = false;
};

// The command that identifier stands for; nullopt for one the frame handles as it is.
std::optional<ReissuedCommand> ReissueOf(int identifier);

}  // namespace vorn

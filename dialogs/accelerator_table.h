#pragma once
// An ACCELERATORS table: keys that give commands, looked up before the window sees the key.
#include <optional>
#include <string>
#include <vector>

#include "dialogs/keys.h"
#include "dialogs/resource_name.h"

namespace vorn {

struct Accelerator {
  int key = 0;               // virtual key with VIRTKEY, else the character ("^N" is 14)
  bool virtual_key = false;  // VIRTKEY: matches key-downs, with exactly these modifiers
  bool shift = false;
  bool control = false;
  bool alt = false;
  int command = 0;
};

struct AcceleratorTable {
  ResourceName name;
  std::vector<Accelerator> entries;
  std::string location;

  // The command of the first entry that matches the stroke (the first entry for a key wins).
  std::optional<int> Translate(const KeyStroke& stroke) const;
};

}  // namespace vorn

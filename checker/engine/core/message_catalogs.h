#pragma once
// The extended messages of the environment files as the message lookup last read them
// (checker/engine/environment/message_lookup.h), kept by the checker so that a report's many
// look-ups read each file once. A catalog holds while its file keeps the device, inode, size
// and modification time it had when read; the lookup reads the file again otherwise.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vorn {

struct MessageCatalog {
  struct stat identity {};  // of the host file when it was read
  // The text of the first line of each number, as the lookup would stop at it (an empty text
  // stands for "no message").
  std::unordered_map<std::int64_t, std::string> texts;
};

// By host path: a run has a few environment files, and a report's rows alternate between them.
using MessageCatalogs = std::unordered_map<std::string, MessageCatalog>;

}  // namespace vorn

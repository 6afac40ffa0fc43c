/*
 * Gathers the strings of the embedded scripts into one map by id and answers lookups from it.
 * FromScripts gives up at the first bad script or repeated id, so the caller gets a complete table
 * or none.
 */
#include "platform/string_table.h"

#include <algorithm>

#include "platform/dos_path.h"
#include "platform/resource_script.h"

namespace vorn {

namespace {

// Only scripts hold string tables; other embedded files (headers of ids) are there to be
// included.
bool IsResourceScript(std::string_view name) {
  return name.size() > 3 && EqualsIgnoreCase(name.substr(name.size() - 3), ".rc");
}

}  // namespace

std::optional<StringTable> StringTable::FromScripts(std::span<const EmbeddedFile> scripts,
                                                    std::string& error) {
  StringTable table;
  std::map<int, std::string> defined_at;
  for (const EmbeddedFile& file : scripts) {
    if (!IsResourceScript(file.name)) continue;
    std::optional<ResourceScript> script = ReadResourceScript(file, scripts, error);
    if (!script) return std::nullopt;
    for (ResourceString& entry : script->strings) {
      // emplace leaves an existing entry alone, so on a repeat first still points at the earlier
      // location, which the message needs. Add would silently replace the text.
      const auto [first, inserted] = defined_at.emplace(entry.id, entry.location);
      if (!inserted) {
        error = entry.location + ": string " + std::to_string(entry.id) +
                " defined twice (first at " + first->second + ")";
        return std::nullopt;
      }
      table.Add(entry.id, std::move(entry.text));
    }
  }
  return table;
}

std::optional<std::string> StringTable::LoadString(int id, int width) const {
  const auto found = strings_.find(id);
  if (found == strings_.end()) return std::nullopt;
  // Width 5 gives at most 4 characters; width 1 or less gives an empty string, not nullopt.
  return found->second.substr(0, static_cast<std::size_t>(std::max(width - 1, 0)));
}

}  // namespace vorn

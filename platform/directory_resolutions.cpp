/*
 * Two maps are kept in step: one answers lookups by DOS path, the other, ordered by host path,
 * finds what a change invalidates.
 */
#include "platform/directory_resolutions.h"

namespace vorn {

const std::string* DirectoryResolutions::Find(std::string_view dos_directory) const {
  const auto found = host_of_.find(dos_directory);
  return found == host_of_.end() ? nullptr : &found->second;
}

void DirectoryResolutions::Keep(std::string_view dos_directory, std::string_view host_directory,
                                std::string_view normal_host) {
  const auto [entry, added] = host_of_.try_emplace(std::string(dos_directory), host_directory);
  // The first resolution of a DOS path stands, so each has exactly one reverse row.
  if (!added) return;
  dos_of_.emplace(std::string(normal_host), entry->first);
}

void DirectoryResolutions::ForgetInside(std::string_view normal_host) {
  if (host_of_.empty()) return;
  std::string prefix(normal_host);
  // With the slash, "/c/dos" drops "/c/dos/sub" but neither "/c/dosx" nor "/c/dos" itself.
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  auto it = dos_of_.lower_bound(prefix);
  while (it != dos_of_.end() && std::string_view(it->first).starts_with(prefix)) {
    host_of_.erase(it->second);
    it = dos_of_.erase(it);
  }
}

void DirectoryResolutions::Clear() {
  host_of_.clear();
  dos_of_.clear();
}

}  // namespace vorn

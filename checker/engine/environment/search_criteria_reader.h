#pragma once
// Reads the search criteria of one environment file: FASTPATH, FASTPATHS, WINDOWS, PATH,
// LOCAL_DRIVES, NET_DRIVES and DUP_SEARCH of its [GENERAL] section (missing keys: an empty
// fastpath, every flag 0), with the overrides of section FASTPATH of the initialization file
// (VORN.INI): a key named after the environment file's base name replaces its fastpaths, and
// the keys FASTPATHS, WINDOWS, PATH, LOCAL_DRIVES and NET_DRIVES replace those flags for every
// environment file alike. DUP_SEARCH has no override. A flag is set when the low 16 bits of
// its number are not 0. Missing or unreadable files read as their defaults.
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/search_criteria.h"

namespace vorn {

class Profiles;

SearchCriteria ReadSearchCriteria(Profiles& profiles, std::string_view environment_file,
                                  std::string_view initialization_file);

// The fastpath list of a ';'-separated value; it ends at the first empty name.
std::vector<std::string> SplitFastpaths(std::string_view value);

}  // namespace vorn

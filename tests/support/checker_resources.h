#pragma once
// The checker's own resource scripts loaded as Loaded (a StringTable, ResourceTemplates or
// anything with a static FromScripts(scripts, error) answering an optional); scripts that do
// not load fail the test and leave an empty Loaded.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "resources/embedded_resources.h"

namespace vorn::testing {

template <typename Loaded>
Loaded LoadCheckerResources() {
  std::string error;
  std::optional<Loaded> loaded = Loaded::FromScripts(vorn_checker_resources(), error);
  if (!loaded) {
    ADD_FAILURE() << error;
    return {};
  }
  return std::move(*loaded);
}

}  // namespace vorn::testing

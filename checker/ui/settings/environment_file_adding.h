#pragma once
// Adding environment files to a working table of configured files (the KOR Files dialog).
//
// Each path picked is put in its full form (parsed the platform's way), then admitted
// (configured_environment_files.h: refused when its name and extension are taken or its
// format is unknown). With copy set it is first copied, with its date and time, into the
// checker's program directory under its own name, unless it is there already; a copy that
// fails is reported ("Unable to copy %s to %s", caption "VORN PRO", information icon) and
// refuses the file. An admitted file joins the table in lower case as usable, with its format.
//
// Several files are added in order until the first refusal or until the table holds 20 (the
// files left over are passed over without a message).
#include <string>
#include <vector>

#include "checker/engine/core/settings.h"

namespace vorn {

struct CheckerContext;

struct AddedFiles {
  int added = 0;         // how many joined the table
  bool refused = false;  // one was refused (reported); those after it were not tried
  std::string last;      // the name and extension of the last one added
};

AddedFiles AddEnvironmentFiles(CheckerContext& context, std::vector<ConfiguredEnvironmentFile>& table,
                               const std::vector<std::string>& paths, bool copy);

}  // namespace vorn

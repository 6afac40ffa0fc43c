#pragma once
// Where the file search looks for the files of one environment file. Filled at the start of
// every run from the environment file's [GENERAL] keys and the VORN.INI [FASTPATH] overrides
// (search_criteria_reader.h); the file search only reads it.
#include <string>
#include <vector>

namespace vorn {

struct SearchCriteria {
  // The fastpath directories in order. The list ends at the first empty name, as a
  // NUL-separated list does: "C:\A;;C:\B" holds C:\A alone.
  std::vector<std::string> fastpaths;
  bool search_fastpaths = false;
  bool search_windows = false;         // the Windows directory, then the system directory
  bool search_dos_path = false;        // every directory of the DOS path list
  bool search_local_drives = false;    // every fixed drive, all directories
  bool search_network_drives = false;  // every remote drive, all directories
  // Keep searching after a version file was found (each further copy is recorded) and
  // search again for version files already found. Monitor and validation files ignore it.
  bool duplicate_search = false;
};

}  // namespace vorn

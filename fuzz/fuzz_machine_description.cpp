// The reader of machine descriptions, on a file of any bytes beside a drive directory "c".
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine_description.h"

namespace {

// Makes one temporary directory with a drive directory c in it on the first call and returns the
// same path from then on, so successive inputs overwrite a single machine.ini.
const std::filesystem::path& Scratch() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real name only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "c");
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Scratch() / "machine.ini";
  {
    // The block closes the stream, so the bytes are on file before the reader opens it; trunc
    // drops the tail of a longer earlier input.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  static_cast<void>(vorn::ReadMachineDescription(file, error));
  return 0;
}

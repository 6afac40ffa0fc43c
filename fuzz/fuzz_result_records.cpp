// The result views' reader of result records (id, level, message, environment index, text),
// on a result file of any bytes, from its start and from an offset the input's length picks.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "checker/engine/results/result_rows.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace {

// Sets up once what the runs share: a temporary root whose directory c serves as drive C:, the
// machine loaded from its machine.ini, and the string table. Each run then only replaces the
// result file under WORK and reads it twice.
struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    std::filesystem::create_directories(root / "c" / "WORK");
    // The unnamed stream closes at the end of this statement, so the description is complete when
    // Load reads it below.
    std::ofstream(root / "machine.ini") << "[drives]\nC=c\n";
    std::string error;
    std::optional<vorn::Machine> loaded = vorn::Machine::Load(root / "machine.ini", error);
    std::optional<vorn::StringTable> strings =
        vorn::StringTable::FromScripts(vorn_checker_resources(), error);
    if (!loaded || !strings) std::abort();
    machine.emplace(std::move(*loaded));
    table = std::move(*strings);
  }
  std::filesystem::path root;
  // Optional because the machine can be loaded only once the constructor body has written its
  // description.
  std::optional<vorn::Machine> machine;
  vorn::StringTable table;
  vorn::HeadlessHost host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  {
    std::ofstream out(fixture.root / "c" / "WORK" / "~KOR0001.TMP",
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The file was written through its host path, past the machine, so a listing kept from an
  // earlier input must not answer for it.
  fixture.machine->InvalidateListing(fixture.root / "c" / "WORK");
  vorn::StringLoader strings(fixture.table, fixture.host, "");
  vorn::ValidationEntry validation;
  vorn::VersionEntry version;
  // The offset stays within the input: 10 bytes give 3, and fewer than three give 0, the start.
  version.result_offset = static_cast<std::int32_t>(size / 3);
  static_cast<void>(
      vorn::ResultTableRows(*fixture.machine, strings, "C:\\WORK\\~KOR0001.TMP", validation));
  static_cast<void>(
      vorn::ResultTableRows(*fixture.machine, strings, "C:\\WORK\\~KOR0001.TMP", version));
  return 0;
}

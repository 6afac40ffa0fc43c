// The reader of resource scripts, on a script of any bytes that may #include itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorn::EmbeddedFile script{"fuzz.rc",
                                  std::string_view(reinterpret_cast<const char*>(data), size)};
  std::string error;
  static_cast<void>(vorn::ReadResourceScript(script, std::span(&script, 1), error));
  return 0;
}

// ISVALIDKORFILE: does the CHECKSUM stamp of an environment file name the file it is in?
#include "common/vorncomm.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/stampable_name.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace {

constexpr int kStampWidth = 128;
constexpr int kTextWidth = 128;
// The decoded name: a DOS name and extension with room to spare, and the NUL. A longer stamp
// can name no file; it is refused before it is decoded.
constexpr std::size_t kNameBuffer = 14;
constexpr std::size_t kLongestStamp = 2 * (kNameBuffer - 1);
constexpr int kTextNoValidStamp = 1;
constexpr int kTextMustBeRenamed = 2;

std::string ReadStamp(const std::string& path) {
  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Locate(error);
  if (!machine) return "";  // without a machine the file cannot be read: it has no stamp
  vorn::Profiles profiles(*machine);
  return profiles.GetPrivateProfileString("GENERAL", "CHECKSUM", "", kStampWidth, path);
}

// Formats text id with the path and the decoded name and hands it to the host program's
// message hook, else to standard error.
void ShowText(const char* caption, int id, const std::string& path, const char* name) {
  char text[kTextWidth];
  std::string error;
  const std::optional<vorn::StringTable> table =
      vorn::StringTable::FromScripts(vorn_comm_resources(), error);
  const std::optional<std::string> format =
      table ? table->LoadString(id, kTextWidth) : std::nullopt;
  if (format) {
    std::snprintf(text, sizeof text, format->c_str(), path.c_str(), name);
  } else {
    if (table) error = "vorncomm.rc has no string " + std::to_string(id);
    std::snprintf(text, sizeof text, "%s", error.c_str());
  }
  const auto hook = reinterpret_cast<VornCommMessageHookFn>(
      dlsym(RTLD_DEFAULT, VORNCOMM_MESSAGE_HOOK_SYMBOL));
  if (hook != nullptr) {
    hook(text, caption);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

short Refuse(const char* caption, const std::string& path) {
  ShowText(caption, kTextNoValidStamp, path, "");
  return 1;
}

}  // namespace

extern "C" short ISVALIDKORFILE(const char* caption, const char* path) {
  if (caption == nullptr) caption = "";
  const std::string file_path = path != nullptr ? path : "";
  const std::string stamp = ReadStamp(file_path);
  if (stamp.empty() || stamp.size() > kLongestStamp) return Refuse(caption, file_path);

  char name[kNameBuffer];
  DECRYPTSTRING(name, stamp.c_str());
  const char* extension = std::strchr(name, '.');
  if (extension == nullptr || !vorn::EqualsIgnoreCase(extension, ".kor")) {
    return Refuse(caption, file_path);
  }
  for (const char* c = name; *c != '\0'; ++c) {
    if (!vorn::IsStampedNameCharacter(*c)) return Refuse(caption, file_path);
  }

  const vorn::DosPathParts parts = vorn::SplitDosPath(file_path);
  if (vorn::EqualsIgnoreCase(name, parts.name + parts.extension)) return 0;
  ShowText(caption, kTextMustBeRenamed, file_path, name);
  return 1;
}

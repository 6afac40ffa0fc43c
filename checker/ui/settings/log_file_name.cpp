#include "checker/ui/settings/log_file_name.h"

#include "checker/ui/settings/settings_templates.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"

namespace vorn {

int CheckLogFileName(FileServices& files, std::string_view name) {
  // A relative name parses into a full path of its own, so the form of the name is looked at
  // before the comparison that would call every relative name malformed.
  if (name.size() < 2 || name[1] != ':') return settings_string::kLogNameWithoutDrive;
  if (name.size() < 3 || name[2] != '\\') return settings_string::kLogNameRelative;
  const OpenFileResult parsed = files.OpenFileParse(name);
  if (parsed.error != 0 || !EqualsIgnoreCase(parsed.path, name)) {
    return settings_string::kLogNameInvalid;
  }
  return 0;
}

}  // namespace vorn

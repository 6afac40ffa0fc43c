#pragma once
// The File menu's configuration commands.
//
// LoadConfigurationFile: the open-file picker (title string 8103, filter string 8105, the
// file and its path must exist, read-only box hidden, 80 characters, starting in the
// directory of the present configuration file); a file picked becomes the configuration file
// in lower case and is loaded (load_configuration.h: read with its questions, results reset,
// the question whether it is to be the default). True when one was loaded; a cancelled
// picker changes nothing.
//
// SaveSettings: the configuration file if it changed, then the initialization file if it
// changed. SaveSettingsAs: the save picker (title string 8104, the same filter, asking before
// it overwrites a file); a name picked becomes the configuration file in lower case, the
// default-configuration question is asked, the configuration file is written whatever its
// changed flag says and, when that succeeded, the initialization file is saved if it changed.
// Failed writes are reported by the writers; a cancelled picker changes nothing.
namespace vorn {

struct CheckerContext;

bool LoadConfigurationFile(CheckerContext& context);
void SaveSettings(CheckerContext& context);
void SaveSettingsAs(CheckerContext& context);

}  // namespace vorn

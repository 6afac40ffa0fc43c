/*
 * Makes sure a run has a work directory, asking the user when the configured one is missing. The
 * name is tested and shown without its trailing '\', and the settings are changed once the loop
 * ends in a created or picked directory; the other ways out leave them as they were. Directory
 * creation goes through the machine, part by part when a single step is not enough.
 */
#include "checker/engine/settings/work_directory.h"

#include <optional>
#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn {
namespace {

constexpr std::string_view kMissingQuestion =
    "VORN PRO was unable to locate the work directory %s.  Do you wish to create it?  Select yes "
    "to create it.  Select No to configure a different directory.  Select Cancel to return to the "
    "VORN PRO main screen.";
constexpr std::string_view kMissingCaption = "VORN PRO - Invalid Work Directory";
constexpr std::string_view kPickerTitle = "Select directory";

// The directory as a name: roots keep their '\', others lose it.
std::string DirectoryName(std::string_view directory) {
  std::string name(directory);
  // "C:\" has three characters and is kept; "C:\WORK\" becomes "C:\WORK".
  if (name.size() > 3 && name.back() == '\\') name.pop_back();
  return name;
}

}  // namespace

bool CheckWorkDirectory(CheckerContext& context) {
  std::string name = DirectoryName(context.settings.work_directory);
  if (context.machine.DirectoryExists(name)) return true;
  for (;;) {
    MessageBoxRequest question;
    question.text = FormatText(kMissingQuestion, {name});
    question.caption = kMissingCaption;
    question.buttons = MessageButtons::kYesNoCancel;
    question.icon = MessageIcon::kExclamation;
    question.owned = true;
    const Answer answer = BeepAndShow(context.host, Beep::kExclamation, question);
    if (answer == Answer::kCancel) return false;
    if (answer == Answer::kNo) {
      const std::optional<std::string> picked = context.host.PickDirectory(std::string(kPickerTitle), name);
      if (!picked) return false;
      name = *picked;
      // The picked name is taken as the picker returned it, without another existence test.
      break;
    }
    if (CreateDirectoryPath(context.machine, name)) break;
  }
  if (name.size() > 3 && name.back() != '\\') name += '\\';
  context.settings.work_directory = name;
  return true;
}

bool CreateDirectoryPath(Machine& machine, std::string_view path) {
  if (machine.MakeDirectory(path) == 0) return true;
  if (DosDriveNumber(path) < 0) return false;
  // For C:\A\B the prefix grows from C: to C:\A and then to C:\A\B.
  std::string prefix(path.substr(0, 2));
  std::string_view rest = path.substr(2);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\\');
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // The leading '\' and doubled ones give empty parts.
    if (part.empty()) continue;
    prefix += '\\';
    prefix += part;
    if (machine.DirectoryExists(prefix)) continue;
    // Parents created in earlier rounds stay when a later part fails.
    if (machine.MakeDirectory(prefix) != 0) return false;
  }
  return true;
}

}  // namespace vorn

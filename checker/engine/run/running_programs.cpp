/*
 * Starts utilities and the rules editor and turns a failed start into a message. RunUtility and
 * RunEditor both compare the answer with kStarted and pass a lower one to ReportStartFailure
 * together with a command line. StartFailureText then builds the wording from the answer and that
 * line's first word.
 */
#include "checker/engine/run/running_programs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checks_strings.h"
#include "checker/engine/core/user_message.h"
#include "platform/host.h"
#include "platform/program_start.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kStarted = 32;  // answers from 32 on mean started
constexpr std::size_t kMessageLength = 255;
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kEditor = "vornedit";
// The answers that have a text of their own (checks.rc, 8500 + answer).
constexpr std::array<int, 16> kExplainedAnswers = {0, 2, 3, 5, 6, 8, 10, 11,
                                                   12, 13, 14, 15, 16, 19, 20, 21};

void ReportStartFailure(CheckerContext& context, int answer, std::string_view command_line) {
  MessageBoxRequest report;
  report.text = StartFailureText(context, answer, command_line);
  report.icon = MessageIcon::kExclamation;
  report.modality = MessageModality::kTask;
  report.owned = true;
  BeepAndShow(context.host, Beep::kExclamation, report);
}

}  // namespace

std::string StartFailureText(CheckerContext& context, int answer, std::string_view command_line) {
  // Answer 2 is listed and selects string 8502; answer 4 is not, so it gets the general text. A
  // new entry in the list needs a string at 8500 plus its number.
  const bool explained =
      std::find(kExplainedAnswers.begin(), kExplainedAnswers.end(), answer) != kExplainedAnswers.end();
  std::string text = context.strings.Text(
      explained ? checks_string::kFirstStartFailure + answer : checks_string::kUnknownStartFailure);
  // Without white space the whole line is the program word; a line that begins with a blank gives
  // an empty one.
  const std::string_view program = command_line.substr(0, command_line.find_first_of(kWhiteSpace));
  // The size test keeps the unsigned subtraction from wrapping. A text of 250 characters leaves
  // room for 5 of the program word, and one of 255 or more is left as it is.
  if (text.size() < kMessageLength) text += program.substr(0, kMessageLength - text.size());
  return text;
}

bool RunUtility(CheckerContext& context, int command) {
  // Checked before the cast, so a negative difference never becomes a large index.
  if (command < kFirstUtilityCommand) return false;
  const std::size_t index = static_cast<std::size_t>(command - kFirstUtilityCommand);
  // With three utilities, 2002 gives index 2 and starts the last one; 2003 gives 3 and is refused
  // without a message.
  if (index >= context.settings.utilities.size()) return false;
  const std::string& command_line = context.settings.utilities[index].command_line;
  const int answer = context.programs.WinExec(command_line, show_state::kNormal);
  if (answer >= kStarted) return true;
  ReportStartFailure(context, answer, command_line);
  return false;
}

bool RunEditor(CheckerContext& context, std::string_view environment_file) {
  const std::vector<std::string> arguments = {std::string(environment_file)};
  const int answer = context.programs.StartProgram(kEditor, arguments, show_state::kNormal);
  if (answer >= kStarted) return true;
  // Joined for the report alone; the start itself received the path as a separate argument.
  ReportStartFailure(context, answer, std::string(kEditor) + " " + std::string(environment_file));
  return false;
}

}  // namespace vorn

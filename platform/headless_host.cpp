/*
 * Plays the user for code under test: questions are answered from queues filled beforehand, and
 * calls are appended to one event log. The Expect methods push at the back of a queue while
 * MessageBox and the pickers take from its front, so answers must be queued before the call that
 * needs them, in the order the questions come. A question is logged with its answer before
 * on_unexpected_ hears of a problem, so a handler that returns leaves a complete log behind.
 */
#include "platform/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dos_path.h"

namespace vorn {

namespace {

// Inherits the call operator of each lambda given, so that std::visit picks the one that takes the
// event's type. An alternative of HostEvent that no lambda takes fails to compile, so a new event
// cannot be forgotten in Transcript.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Compilers without class template argument deduction for aggregates (clang 14) need it.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Keeps a script from giving an answer the box has no button for, such as No to an OK/Cancel box.
bool HasButton(MessageButtons buttons, Answer answer) {
  const std::vector<Answer> offered = OfferedAnswers(buttons);
  return std::find(offered.begin(), offered.end(), answer) != offered.end();
}

std::string AnswerName(Answer answer) { return ToLowerAscii(AnswerText(answer)); }

std::string BeepName(Beep kind) {
  switch (kind) {
    case Beep::kDefault:
      return "default";
    case Beep::kAsterisk:
      return "asterisk";
    case Beep::kExclamation:
      return "exclamation";
    case Beep::kStop:
      return "stop";
    case Beep::kQuestion:
      return "question";
  }
  return "?";
}

std::string DescribeBox(const MessageBoxRequest& request) {
  return "message box [" + request.caption + "] \"" + request.text + "\"";
}

std::string DescribeFileResult(const FileDialogResult& result) {
  switch (result.status) {
    case FileDialogResult::Status::kPicked:
      return "picked " + result.path;
    case FileDialogResult::Status::kCancelled:
      return "cancelled";
    case FileDialogResult::Status::kInvalidName:
      return "invalid name";
  }
  return "?";
}

std::string DescribeHelp(const HelpEvent& help) {
  switch (help.command) {
    case HelpCommand::kContext:
      return "help " + help.help_file + " context " + std::to_string(help.context);
    case HelpCommand::kContents:
      return "help " + help.help_file + " contents";
    case HelpCommand::kHelpOnHelp:
      return "help " + help.help_file + " help-on-help";
    case HelpCommand::kQuit:
      return "help " + help.help_file + " quit";
  }
  return "help ?";
}

}  // namespace

HeadlessHost::HeadlessHost()
    : on_unexpected_([](const std::string& text) {
        // With this default the process ends inside the handler. The fallback answers matter once
        // SetUnexpectedHandler has put in a handler that returns.
        std::fprintf(stderr, "HeadlessHost: unexpected %s\n", text.c_str());
        std::abort();
      }) {}

void HeadlessHost::ExpectMessageBox(Answer answer, std::optional<std::string> caption,
                                    std::optional<std::string> text_fragment) {
  boxes_.push_back(ScriptedBox{answer, std::move(caption), std::move(text_fragment)});
}

void HeadlessHost::ExpectOpenFile(FileDialogResult result) {
  open_answers_.push_back(std::move(result));
}

void HeadlessHost::ExpectSaveFile(FileDialogResult result) {
  save_answers_.push_back(std::move(result));
}

void HeadlessHost::ExpectDirectory(std::optional<std::string> result) {
  directory_answers_.push_back(std::move(result));
}

// The answer starts as the neutral one and becomes the scripted one only after caption, text and
// buttons have passed, in that order; the first check that fails names the problem. A Yes/No box
// scripted with Cancel thus answers No and reports that "cancel" is not one of its buttons.
Answer HeadlessHost::MessageBox(const MessageBoxRequest& request) {
  std::string problem;
  Answer answer = NeutralAnswer(request.buttons);
  if (boxes_.empty()) {
    problem = "no answer scripted";
  } else {
    // The entry leaves the queue even when it does not fit, so one wrong box does not shift the
    // answers of later ones. It is moved out first because pop_front destroys it.
    const ScriptedBox scripted = std::move(boxes_.front());
    boxes_.pop_front();
    if (scripted.caption && *scripted.caption != request.caption) {
      problem = "the script expected the caption [" + *scripted.caption + "]";
    } else if (scripted.text_fragment &&
               request.text.find(*scripted.text_fragment) == std::string::npos) {
      problem = "the script expected a text containing \"" + *scripted.text_fragment + "\"";
    } else if (!HasButton(request.buttons, scripted.answer)) {
      problem = "the scripted answer " + AnswerName(scripted.answer) + " is not one of its buttons";
    } else {
      answer = scripted.answer;
    }
  }
  events_.push_back(MessageBoxEvent{request, answer});
  if (!problem.empty()) on_unexpected_(DescribeBox(request) + ": " + problem);
  return answer;
}

void HeadlessHost::MessageBeep(Beep kind) { events_.push_back(BeepEvent{kind}); }

void HeadlessHost::SetWaitCursor(bool waiting) { events_.push_back(WaitCursorEvent{waiting}); }

void HeadlessHost::PumpEvents() {
  events_.push_back(PumpEvent{});
  // What the hook makes the host record stands after the pump in the log. The check is needed
  // because calling an empty std::function throws.
  if (pump_hook_) pump_hook_();
}

FileDialogResult HeadlessHost::GetOpenFileName(const FileDialogRequest& request) {
  return PickFile(false, request);
}

FileDialogResult HeadlessHost::GetSaveFileName(const FileDialogRequest& request) {
  return PickFile(true, request);
}

// Unlike a box entry, a scripted result is not compared with the request; a test that cares about
// the title or the filters reads them from the logged event. With an empty queue the default
// result stays, whose status is kCancelled.
FileDialogResult HeadlessHost::PickFile(bool save, const FileDialogRequest& request) {
  std::deque<FileDialogResult>& answers = save ? save_answers_ : open_answers_;
  FileDialogResult result;
  const bool scripted = !answers.empty();
  if (scripted) {
    result = std::move(answers.front());
    answers.pop_front();
  }
  events_.push_back(FilePickerEvent{save, request, result});
  if (!scripted) {
    on_unexpected_(std::string(save ? "save" : "open") + " file picker [" + request.title +
                   "] at \"" + request.initial_directory + "\" \"" + request.initial_name +
                   "\": no answer scripted");
  }
  return result;
}

// A queued nullopt is a scripted cancel and passes quietly; an empty queue also returns nullopt
// but is reported. The logged event is the same for both.
std::optional<std::string> HeadlessHost::PickDirectory(const std::string& title,
                                                       const std::string& initial_directory) {
  std::optional<std::string> result;
  const bool scripted = !directory_answers_.empty();
  if (scripted) {
    result = std::move(directory_answers_.front());
    directory_answers_.pop_front();
  }
  events_.push_back(DirectoryPickerEvent{title, initial_directory, result});
  if (!scripted) {
    on_unexpected_("directory picker [" + title + "] at \"" + initial_directory +
                   "\": no answer scripted");
  }
  return result;
}

bool HeadlessHost::WinHelp(const std::string& help_file, HelpCommand command, int context) {
  events_.push_back(HelpEvent{help_file, command, context});
  return help_available_;
}

void HeadlessHost::FlashWindow() { events_.push_back(FlashEvent{}); }

// std::visit needs one return type from the lambdas, hence the std::string around plain literals.
// A box text with line breaks still makes one element, with the breaks inside it.
std::vector<std::string> HeadlessHost::Transcript() const {
  std::vector<std::string> lines;
  for (const HostEvent& event : events_) {
    lines.push_back(std::visit(
        Overloaded{
            [](const MessageBoxEvent& box) {
              return "box [" + box.request.caption + "] " + box.request.text + " -> " +
                     AnswerName(box.answer);
            },
            [](const BeepEvent& beep) { return "beep " + BeepName(beep.kind); },
            [](const WaitCursorEvent& wait) {
              return std::string(wait.waiting ? "wait on" : "wait off");
            },
            [](const PumpEvent&) { return std::string("pump"); },
            [](const FilePickerEvent& picker) {
              return std::string(picker.save ? "save" : "open") + " -> " +
                     DescribeFileResult(picker.result);
            },
            [](const DirectoryPickerEvent& picker) {
              return "directory " + picker.initial_directory + " -> " +
                     picker.result.value_or("cancelled");
            },
            [](const HelpEvent& help) { return DescribeHelp(help); },
            [](const FlashEvent&) { return std::string("flash"); },
        },
        event));
  }
  return lines;
}

std::vector<MessageBoxEvent> HeadlessHost::boxes() const {
  std::vector<MessageBoxEvent> boxes;
  for (const HostEvent& event : events_) {
    if (const auto* box = std::get_if<MessageBoxEvent>(&event)) boxes.push_back(*box);
  }
  return boxes;
}

std::vector<Beep> HeadlessHost::beeps() const {
  std::vector<Beep> beeps;
  for (const HostEvent& event : events_) {
    if (const auto* beep = std::get_if<BeepEvent>(&event)) beeps.push_back(beep->kind);
  }
  return beeps;
}

int HeadlessHost::pump_count() const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [](const HostEvent& e) {
    return std::holds_alternative<PumpEvent>(e);
  }));
}

// Not zero at the end of a test means that fewer questions came than were scripted. A box entry
// that did not fit counts as used, since MessageBox has already removed it.
std::size_t HeadlessHost::unused_answers() const {
  return boxes_.size() + open_answers_.size() + save_answers_.size() + directory_answers_.size();
}

}  // namespace vorn

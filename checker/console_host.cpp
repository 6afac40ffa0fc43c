#include "checker/console_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <ctime>

namespace vorn {
namespace {

// A pump comes with every progress step, thousands a second; asking the kernel for pending
// interrupts at each would cost more than the steps. Asked at most this often, Ctrl-C is still
// answered at once to the eye.
constexpr std::int64_t kInterruptPollNanoseconds = 20'000'000;

sigset_t InterruptSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

// An item's text on one line: line ends and tabs become blanks, runs of blanks one.
std::string Flatten(const std::string& text) {
  std::string flat;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (c == ' ' && (flat.empty() || flat.back() == ' ')) continue;
    flat += c;
  }
  while (!flat.empty() && flat.back() == ' ') flat.pop_back();
  return flat;
}

}  // namespace

ConsoleHost::ConsoleHost(std::FILE* err, ConsoleOptions options)
    : err_(err), options_(options), terminal_(::isatty(::fileno(err)) == 1) {
  struct winsize size {};
  if (terminal_ && ::ioctl(::fileno(err), TIOCGWINSZ, &size) == 0 && size.ws_col > 1) {
    columns_ = size.ws_col;
  }
}

Answer ConsoleHost::ChooseAnswer(MessageButtons buttons, bool yes_to_all) {
  if (!yes_to_all) return NeutralAnswer(buttons);
  switch (buttons) {
    case MessageButtons::kOkCancel:
      return Answer::kOk;
    case MessageButtons::kYesNo:
    case MessageButtons::kYesNoCancel:
      return Answer::kYes;
    default:
      return NeutralAnswer(buttons);
  }
}

void ConsoleHost::WatchInterrupts(RunData& run) {
  const sigset_t signals = InterruptSignals();
  ::sigprocmask(SIG_BLOCK, &signals, nullptr);
  run_ = &run;
}

Answer ConsoleHost::MessageBox(const MessageBoxRequest& request) {
  const Answer stopping = NeutralAnswer(request.buttons);
  const char* caption = request.caption.empty() ? "Error" : request.caption.c_str();
  // Only a question (a box with a choice) can come back because of its answer.
  const bool question = request.buttons != MessageButtons::kOk;
  const std::string asked = std::string(caption) + '\n' + request.text + '\n' +
                            std::to_string(static_cast<int>(request.buttons));
  if (question && gave_up_) return stopping;
  ClearProgressLine();
  // The neutral answer changes nothing, so asking again after it is no loop of ours (the same
  // missing file configured twice, say).
  if (question && asked == last_question_ && last_answer_ != stopping) {
    gave_up_ = true;
    std::fprintf(err_,
                 "vorncheck: the same question came again after it was answered [%s]; a console "
                 "cannot answer otherwise, so vorncheck ends\n",
                 AnswerText(last_answer_));
    std::fflush(err_);
    return stopping;
  }
  const Answer answer =
      TakeInterrupts() ? stopping : ChooseAnswer(request.buttons, options_.yes_to_all);
  std::fprintf(err_, "%s: %s [%s]\n", caption, request.text.c_str(), AnswerText(answer));
  std::fflush(err_);
  last_question_ = question ? asked : std::string();
  last_answer_ = answer;
  return answer;
}

bool ConsoleHost::PollInterrupts() {
  if (run_ == nullptr) return false;
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const std::int64_t now_ns = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  if (now_ns < next_poll_ns_) return false;
  next_poll_ns_ = now_ns + kInterruptPollNanoseconds;
  return TakeInterrupts();
}

bool ConsoleHost::TakeInterrupts() {
  if (run_ == nullptr) return false;
  const sigset_t signals = InterruptSignals();
  const struct timespec no_wait {};
  bool taken = false;
  while (::sigtimedwait(&signals, nullptr, &no_wait) > 0) {
    taken = true;
    if (run_->state == RunState::kRunning) run_->state = RunState::kCancelled;
  }
  return taken;
}

void ConsoleHost::PumpEvents() {
  last_question_.clear();
  PollInterrupts();
}

void ConsoleHost::SetItemText(int item, const std::string& text) {
  last_question_.clear();
  items_[item] = Flatten(text);
  ShowProgress();
}

void ConsoleHost::CloseProcessingWindow() {
  ClearProgressLine();
  items_.clear();
}

void ConsoleHost::ShowProgress() {
  if (options_.quiet) return;
  std::string line;
  for (const auto& [item, text] : items_) {
    if (text.empty()) continue;
    if (!line.empty()) line += " - ";
    line += text;
  }
  if (terminal_ && line.size() >= static_cast<std::size_t>(columns_)) {
    line.resize(static_cast<std::size_t>(columns_ - 1));
  }
  if (line == shown_) return;
  shown_ = line;
  if (terminal_) {
    std::fprintf(err_, "\r%s\x1b[K", line.c_str());
    line_on_screen_ = true;
  } else if (!line.empty()) {
    std::fprintf(err_, "%s\n", line.c_str());
  }
  std::fflush(err_);
}

void ConsoleHost::ClearProgressLine() {
  shown_.clear();
  if (!line_on_screen_) return;
  std::fputs("\r\x1b[K", err_);
  std::fflush(err_);
  line_on_screen_ = false;
}

}  // namespace vorn

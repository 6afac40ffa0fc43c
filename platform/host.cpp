/*
 * Splits file filter strings into pairs and maps message box kinds to their answers and button
 * texts. NeutralAnswer chooses from what OfferedAnswers lists, so a new kind of box needs its
 * buttons added there first.
 */
#include "platform/host.h"

#include <algorithm>

namespace vorn {

// As the common dialogs read the NUL-separated list: pieces alternate description and
// pattern, and an empty piece (two separators in a row, or the end) ends the list; a
// description without its pattern is dropped.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t position = 0;
  // Takes the text up to the next bar and steps past that bar. At the end of the string it returns
  // an empty piece and stays there, so asking for a missing pattern is harmless.
  const auto next_piece = [&]() {
    const std::size_t bar = filter.find('|', position);
    const std::size_t end = bar == std::string::npos ? filter.size() : bar;
    std::string piece = filter.substr(position, end - position);
    position = bar == std::string::npos ? filter.size() : bar + 1;
    return piece;
  };
  while (position < filter.size()) {
    std::string description = next_piece();
    std::string pattern = next_piece();
    // "Text|*.TXT||Other|*.*" gives one pair: the second round reads an empty description and
    // stops, though "Other" has been read as its pattern.
    if (description.empty() || pattern.empty()) break;
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

std::vector<Answer> OfferedAnswers(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return {Answer::kOk};
    case MessageButtons::kOkCancel:
      return {Answer::kOk, Answer::kCancel};
    case MessageButtons::kYesNo:
      return {Answer::kYes, Answer::kNo};
    case MessageButtons::kYesNoCancel:
      return {Answer::kYes, Answer::kNo, Answer::kCancel};
    case MessageButtons::kRetryCancel:
      return {Answer::kRetry, Answer::kCancel};
    case MessageButtons::kAbortRetryIgnore:
      return {Answer::kAbort, Answer::kRetry, Answer::kIgnore};
  }
  return {Answer::kOk};
}

Answer NeutralAnswer(MessageButtons buttons) {
  const std::vector<Answer> offered = OfferedAnswers(buttons);
  // The order is the preference: an Abort/Retry/Ignore box has neither Cancel nor No and gives
  // Abort, while an OK box has none of the three and falls through to OK.
  for (Answer answer : {Answer::kCancel, Answer::kNo, Answer::kAbort}) {
    if (std::find(offered.begin(), offered.end(), answer) != offered.end()) return answer;
  }
  return Answer::kOk;
}

const char* AnswerText(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      return "OK";
    case Answer::kCancel:
      return "Cancel";
    case Answer::kAbort:
      return "Abort";
    case Answer::kRetry:
      return "Retry";
    case Answer::kIgnore:
      return "Ignore";
    case Answer::kYes:
      return "Yes";
    case Answer::kNo:
      return "No";
  }
  return "?";
}

}  // namespace vorn

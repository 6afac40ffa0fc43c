/*
 * Decides whether a real line fits a line rule by moving a cursor along the line, one step per
 * flag and then one per rule word; the place it reaches is where the parameters start. A step that
 * fails ends the match, apart from the device step, which can give way to devicehigh. The
 * constructor does the work that depends on the rule alone, so that one matcher can serve many
 * lines.
 */
#include "checker/engine/validation/line_matching.h"

#include "checker/engine/validation/real_line_reader.h"
#include "checker/engine/validation/value_extraction.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

// A place on the real line. Every step that fails leaves the place where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ >= line_.size(); }
  bool AtBlankOrEnd() const { return AtEnd() || IsBlank(line_[at_]); }
  bool AtBlank() const { return !AtEnd() && IsBlank(line_[at_]); }

  bool SkipGaps() {
    at_ = vorn::SkipGaps(line_, at_);
    return !AtEnd();
  }
  bool Take(std::string_view word) {
    // Compares a prefix and does not look at what follows, so callers that need a whole word test
    // that themselves.
    if (!StartsWithIgnoreCase(line_.substr(at_), word)) return false;
    at_ += word.size();
    return true;
  }
  bool TakeChar(char c) {
    if (AtEnd() || line_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Moves just past the first c at or after the place.
  bool TakeThrough(char c) {
    const std::size_t found = line_.find(c, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + 1;
    return true;
  }
  void SkipBlanks() {
    while (AtBlank()) ++at_;
  }
  void SkipWord() {
    while (!AtBlankOrEnd()) ++at_;
  }
  std::string_view Rest() const { return line_.substr(at_); }
  void Advance(std::size_t count) { at_ += count; }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// A keyword that must be followed by a blank, where the rest begins.
bool TakeCommand(Cursor& cursor, std::string_view command) {
  // The steps run on a copy, so a command that fails halfway leaves the caller's cursor in front
  // of it.
  Cursor trial = cursor;
  if (!trial.SkipGaps() || !trial.Take(command) || !trial.AtBlank()) return false;
  cursor = trial;
  return true;
}

bool TakeDevice(Cursor& cursor) {
  Cursor trial = cursor;
  // DEVICEHIGH=... fails here at the H, where '=' is due, and the untouched cursor lets
  // TakeDeviceHigh begin at the same place.
  if (!trial.SkipGaps() || !trial.Take("device") || !trial.SkipGaps() || !trial.TakeChar('=')) {
    return false;
  }
  cursor = trial;
  return true;
}

bool TakeDeviceHigh(Cursor& cursor) {
  return cursor.SkipGaps() && cursor.Take("devicehigh") && cursor.TakeThrough('=');
}

// LOADHIGH or LH with its switches, when the line begins with one of them.
bool TakeLoadHigh(Cursor& cursor) {
  if (!cursor.SkipGaps()) return false;
  Cursor trial = cursor;
  // A missing keyword is no failure: the next step goes on from the line's first word.
  if (!(trial.Take("loadhigh") || trial.Take("lh")) || !trial.AtBlank()) return true;
  for (;;) {
    trial.SkipBlanks();
    if (trial.AtEnd()) return false;
    // In LH /L:1 C:\MOUSE.COM the word /L:1 is passed over and the cursor stops at C:.
    if (trial.Rest().front() != '/') break;
    trial.SkipWord();
  }
  cursor = trial;
  return true;
}

bool TakePath(Cursor& cursor, std::string_view rule_word) {
  if (!cursor.SkipGaps()) return false;
  const std::string_view rest = cursor.Rest();
  const std::size_t length = ValueLength(value_type::kPath, rest);
  const DosPathParts real = SplitDosPath(rest.substr(0, length));
  // The line's file name is cut off the front of the rule word. With HIMEM.SYS against
  // C:\DOS\HIMEM.SYS, HIMEM is removed and .SYS must then agree with the extension; HIMEMX leaves
  // X and fails.
  if (!StartsWithIgnoreCase(rule_word, real.name)) return false;
  const std::string_view after_name = rule_word.substr(real.name.size());
  if (!after_name.empty() &&
      (real.extension.empty() || !StartsWithIgnoreCase(after_name, real.extension))) {
    return false;
  }
  cursor.Advance(length);
  return true;
}

// The next word of the rule text (split at blanks), advancing past it; empty at the end.
std::string_view NextWord(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t end = text.find(' ', start);
  if (end == std::string_view::npos) end = text.size();
  // A view into the rule text, not a copy; when only blanks are left it is empty, which ends the
  // constructor's loop.
  const std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

}  // namespace

LineRuleMatcher::LineRuleMatcher(std::uint32_t flags, std::string_view text) : flags_(flags) {
  // Taken first, so that the path word is not among the words compared literally.
  if ((flags & line_flag::kPath) != 0) path_word_ = NextWord(text);
  for (std::string_view word = NextWord(text); !word.empty(); word = NextWord(text)) {
    words_.push_back(word);
  }
  // The letter the line's first word must begin with, where the first step fixes it; none
  // for an optional LOADHIGH or a path (its drive and directories come first).
  if ((flags & (line_flag::kDevice | line_flag::kDeviceHigh)) != 0) {
    // DEVICE and DEVICEHIGH share this letter. The tests follow the order of the steps in Match,
    // as the first step to run decides the letter.
    first_letter_ = 'D';
  } else if ((flags & line_flag::kCall) != 0) {
    first_letter_ = 'C';
  } else if ((flags & (line_flag::kLoadHigh | line_flag::kPath)) != 0) {
    first_letter_ = 0;
  } else if ((flags & line_flag::kSet) != 0) {
    first_letter_ = 'S';
  } else if (!words_.empty()) {
    first_letter_ = ToUpperAscii(words_.front().front());
  }
}

std::optional<std::size_t> LineRuleMatcher::Match(std::string_view line) const {
  if (first_letter_ != 0) {
    const std::size_t first = SkipGaps(line);
    if (first == line.size() || ToUpperAscii(line[first]) != first_letter_) return std::nullopt;
  }
  const std::uint32_t flags = flags_;
  Cursor cursor(line);
  const bool device = (flags & line_flag::kDevice) != 0 && TakeDevice(cursor);
  if ((flags & line_flag::kDevice) != 0 && !device && (flags & line_flag::kDeviceHigh) == 0) {
    return std::nullopt;
  }
  if ((flags & line_flag::kDeviceHigh) != 0 && !device && !TakeDeviceHigh(cursor)) return std::nullopt;
  if ((flags & line_flag::kCall) != 0 && !TakeCommand(cursor, "call")) return std::nullopt;
  if ((flags & line_flag::kLoadHigh) != 0 && !TakeLoadHigh(cursor)) return std::nullopt;
  if ((flags & line_flag::kSet) != 0 && !TakeCommand(cursor, "set")) return std::nullopt;
  if ((flags & line_flag::kPath) != 0 && !TakePath(cursor, path_word_)) return std::nullopt;

  const bool equal = (flags & line_flag::kEqual) != 0;
  for (const std::string_view word : words_) {
    if (!cursor.SkipGaps() || !cursor.Take(word)) return std::nullopt;
    // Without kEqual, FILES does not match FILES=30, since '=' is neither a blank nor the end.
    if (!equal && !cursor.AtBlankOrEnd()) return std::nullopt;
  }
  if (equal && (!cursor.SkipGaps() || !cursor.TakeChar('='))) return std::nullopt;
  // For SET PATH=C:\DOS with kSet, kEqual and the text PATH this is 9, the offset of the C.
  return cursor.at();
}

std::optional<std::size_t> MatchLineRule(std::string_view line, std::uint32_t flags,
                                         std::string_view text) {
  return LineRuleMatcher(flags, text).Match(line);
}

}  // namespace vorn

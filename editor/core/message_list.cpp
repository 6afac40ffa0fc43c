/*
 * Fills a document's message list from the file's lines and keeps the rules' references to it in
 * order. Rules hold a message's id, which comes from a counter in the Document and changes neither
 * with its place nor with its number, so messages can be inserted and renumbered without touching
 * a rule. Only deleting one has to visit the rules and clear their references.
 */
#include "editor/core/message_list.h"

#include <algorithm>
#include <climits>

#include "editor/core/record_fields.h"
#include "editor/core/validation_tree.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

// Without the closing bracket, so that "[MESSAGES2]" begins the section as well as "[MESSAGES]".
constexpr std::string_view kSectionPrefix = "[MESSAGES";
constexpr std::string_view kNoText = "No Text";

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// lstrcmpi order, as far as the editor needs it: letters compared without regard to case.
int CompareMessageTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so characters above 127 come after the ASCII letters whether or not
    // char is signed.
    const auto x = static_cast<unsigned char>(ToLowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(ToLowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins with the other, the shorter comes first: "Disk" before "Disk full".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void ReadMessageLine(std::string_view line, int line_number, Document& document,
                     std::vector<LoadNote>& notes) {
  // Without a comma the count is npos and the whole line is read as the number, so "7" becomes
  // message 7 with "No Text".
  const std::size_t comma = line.find(',');
  const long number = LeadingNumber(line.substr(0, comma));
  // Zero is refused too, because in a record the number 0 stands for no message.
  if (number <= 0) {
    notes.push_back({line_number, LoadNoteKind::kMessageLineSkipped, std::string(line)});
    return;
  }
  std::string_view text;
  if (comma != std::string_view::npos) {
    text = line.substr(comma + 1);
    const std::size_t bar = text.find('|');
    if (bar != std::string_view::npos) {
      // The note carries the text before the cut: "5,Disk full|old" reads as "Disk full" and notes
      // "Disk full|old".
      notes.push_back({line_number, LoadNoteKind::kMessageTextCut, std::string(text)});
      text = text.substr(0, bar);
    }
  }
  Message message = NewMessage(document, text.empty() ? std::string(kNoText) : std::string(text));
  // Measured after the cut at '|', so only the part that would be kept counts; 256 characters
  // still pass. A longer text is emptied but the message stays in the list, so that records naming
  // its number still find it.
  if (text.size() > static_cast<std::size_t>(document_limit::kMessageText)) {
    notes.push_back({line_number, LoadNoteKind::kMessageTextTooLong, std::string(text)});
    message.text.clear();
  }
  // Where long is wider than int, a huge number becomes INT_MAX instead of changing its value in
  // the conversion.
  message.number = static_cast<int>(std::min<long>(number, INT_MAX));
  message.source_line = line_number;
  document.messages.push_back(std::move(message));
}

}  // namespace

bool ReadMessages(const std::vector<std::string>& lines, Document& document,
                  std::vector<LoadNote>& notes) {
  return ReadMessageViews(std::vector<std::string_view>(lines.begin(), lines.end()), document,
                          notes);
}

bool ReadMessageViews(const std::vector<std::string_view>& lines, Document& document,
                      std::vector<LoadNote>& notes) {
  std::size_t i = 0;
  // The first character first: it rules out almost every line of a large file.
  const auto header = [](std::string_view line) {
    return line.starts_with('[') && StartsWithIgnoreCase(line, kSectionPrefix);
  };
  while (i < lines.size() && !header(lines[i])) ++i;
  if (i == lines.size()) return false;
  for (++i; i < lines.size() && !lines[i].starts_with('['); ++i) {
    if (IsBlank(lines[i])) continue;
    ReadMessageLine(lines[i], static_cast<int>(i + 1), document, notes);
  }
  return true;
}

MessageId FindMessageByNumber(const std::vector<Message>& messages, int number) {
  if (number == 0) return kNoMessage;
  for (const Message& message : messages) {
    if (message.number == number) return message.id;
  }
  return kNoMessage;
}

std::size_t MessageIndex(const std::vector<Message>& messages, MessageId id) {
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].id == id) return i;
  }
  return messages.size();
}

int MessageNumber(const std::vector<Message>& messages, MessageId id) {
  if (id == kNoMessage) return 0;
  const std::size_t index = MessageIndex(messages, id);
  return index < messages.size() ? messages[index].number : 0;
}

bool MessageExists(const std::vector<Message>& messages, MessageId id) {
  return id != kNoMessage && MessageIndex(messages, id) < messages.size();
}

Message NewMessage(Document& document, std::string text) {
  Message message;
  // The counter only goes up, so the id of a deleted message is not given out again.
  message.id = ++document.last_message_id;
  message.text = std::move(text);
  return message;
}

std::size_t PlaceMessage(std::vector<Message>& messages, Message message) {
  std::size_t index = 0;
  // Goes through the list one by one because a loaded list is in file order and need not be
  // sorted, which a binary search would require. An equal text stops the scan, so the new message
  // goes before it.
  while (index < messages.size() && CompareMessageTexts(messages[index].text, message.text) < 0) {
    ++index;
  }
  messages.insert(messages.begin() + static_cast<std::ptrdiff_t>(index), std::move(message));
  return index;
}

void RenumberMessages(std::vector<Message>& messages) {
  int number = 0;
  for (Message& message : messages) message.number = ++number;
}

void DeleteMessage(Document& document, MessageId id) {
  if (id == kNoMessage) return;
  VisitRules(document.files, [id](auto& rule) {
    if (rule.message == id) rule.message = kNoMessage;
    // Only a ParameterRule has a second reference, so the test must be made at compile time for
    // the other rule types to build.
    if constexpr (std::is_same_v<std::decay_t<decltype(rule)>, ParameterRule>) {
      if (rule.value_message == id) rule.value_message = kNoMessage;
    }
  });
  std::erase_if(document.messages, [id](const Message& message) { return message.id == id; });
}

int CountMessageUses(const Document& document, MessageId id,
                     const PendingMessageChoice& pending) {
  int count = 0;
  VisitRules(document.files, [&count, id](const auto& rule) {
    if (IsListedRule(rule) && rule.message == id) ++count;
  });
  // The dialog's choice is added and the stored one taken away. If an element's message is changed
  // from A to B, A loses one use and B gains one; if it is unchanged, the two steps cancel out. A
  // new element has nothing stored, so it only adds.
  if (pending.open && pending.current == id) ++count;
  if (pending.open && pending.editing && pending.original == id) --count;
  return count;
}

void MarkRulesUsingMessage(Document& document, MessageId id) {
  VisitRules(document.files, [id](auto& rule) {
    // Assigned for each rule visited, not just set on a match, so marks from an earlier call
    // disappear.
    rule.marked = IsListedRule(rule) && rule.message == id;
  });
}

}  // namespace vorn

#pragma once
// The provider's extended messages of a document, and the references of the validation
// records to them.
//
// The list keeps the file's order after a load; added and edited messages are placed by
// their text. Records refer to a message by identity; numbers only matter in the file and
// are renewed (1, 2, 3 ... in list order) whenever the list is written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/load_notes.h"

namespace vorn {

// Reads the [MESSAGES] section from the file's lines: from the first line that begins with
// "[MESSAGES" (without regard to case) up to the end or a line that begins with '['. Lines
// without a number (or the number 0) are passed over; a text runs from the first comma to the
// next '|' ("No Text" when there is none); a text of more than 256 characters is not taken
// (the message gets an empty text). Returns false when there is no such section (the list
// stays empty).
bool ReadMessages(const std::vector<std::string>& lines, Document& document,
                  std::vector<LoadNote>& notes);
// The same from views of the lines.
bool ReadMessageViews(const std::vector<std::string_view>& lines, Document& document,
                      std::vector<LoadNote>& notes);

// The first message with that number; kNoMessage for 0 or no such number.
MessageId FindMessageByNumber(const std::vector<Message>& messages, int number);
// Its number; 0 for kNoMessage or a message that is not in the list.
int MessageNumber(const std::vector<Message>& messages, MessageId id);
bool MessageExists(const std::vector<Message>& messages, MessageId id);
// Index of the message in the list, or messages.size() when it is not there.
std::size_t MessageIndex(const std::vector<Message>& messages, MessageId id);

// A new message of the document with a fresh identity (not yet in the list).
Message NewMessage(Document& document, std::string text);
// Places a message before the first one whose text is greater than or equal to its own,
// compared without regard to case, or at the end. Returns its index.
std::size_t PlaceMessage(std::vector<Message>& messages, Message message);
// Numbers the messages 1, 2, 3 ... in list order.
void RenumberMessages(std::vector<Message>& messages);

// Deletes a message: every reference to it (both of a parameter) becomes none.
void DeleteMessage(Document& document, MessageId id);

// A choice pending in an open rule dialog, which the use count counts in place of the
// stored reference of the element being edited.
struct PendingMessageChoice {
  bool open = false;
  MessageId current = kNoMessage;
  bool editing = false;          // the dialog edits an existing element
  MessageId original = kNoMessage;  // that element's reference when the dialog opened
};

// How many file, named section, line and parameter records refer to id (kNoMessage: how
// many have no message), with the pending choice counted.
int CountMessageUses(const Document& document, MessageId id,
                     const PendingMessageChoice& pending = {});

// Marks exactly the records (files, named sections, lines, parameters) that refer to id, or
// with kNoMessage those without a message.
void MarkRulesUsingMessage(Document& document, MessageId id);

}  // namespace vorn

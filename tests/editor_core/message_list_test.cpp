/*
 * Checks the message list of a document: reading it from the lines of a rules file, placing and
 * numbering messages, and following the references that rules hold to them. Rules refer to a
 * message by its id, while the number is what the file shows, so renumbering leaves the references
 * intact. The MessageUses fixture builds one small document in which a file, a line and a
 * parameter share a message, and its tests count, clear and mark those uses.
 */
#include "editor/core/message_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/validation_tree.h"

namespace vorn {
namespace {

std::vector<std::string> Texts(const Document& document) {
  std::vector<std::string> texts;
  for (const Message& message : document.messages) {
    texts.push_back(std::to_string(message.number) + ":" + message.text);
  }
  return texts;
}

TEST(ReadMessages, TakesNumberedLinesUpToTheNextSection) {
  // The section name is matched in any case. A number without text after a comma becomes "No
  // Text", and a text is cut at its bar, but a leading blank is kept.
  const std::vector<std::string> lines = {
      "[VALIDATE1]", "[messages]", "3,Three", "0,zero is passed over", "no number",
      "", "4,", "5 word", "6,before|after", "7, leading blank", "[OTHER]", "8,after the section"};
  Document document;
  std::vector<LoadNote> notes;
  ASSERT_TRUE(ReadMessages(lines, document, notes));
  EXPECT_EQ(Texts(document),
            (std::vector<std::string>{"3:Three", "4:No Text", "5:No Text", "6:before",
                                      "7: leading blank"}));
  EXPECT_EQ(document.messages[0].source_line, 3);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].kind, LoadNoteKind::kMessageLineSkipped);
  EXPECT_EQ(notes[0].line, 4);
  EXPECT_EQ(notes[1].line, 5);
  EXPECT_EQ(notes[2].kind, LoadNoteKind::kMessageTextCut);
}

TEST(ReadMessages, KeepsAnEmptyTextForATextOfMoreThan256Characters) {
  // 256 characters is the longest text kept. One more empties the text, but the message stays in
  // the list under its number, with a note.
  const std::vector<std::string> lines = {"[MESSAGES]", "1," + std::string(256, 'a'),
                                          "2," + std::string(257, 'b')};
  Document document;
  std::vector<LoadNote> notes;
  ASSERT_TRUE(ReadMessages(lines, document, notes));
  ASSERT_EQ(document.messages.size(), 2u);
  EXPECT_EQ(document.messages[0].text.size(), 256u);
  EXPECT_TRUE(document.messages[1].text.empty());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].kind, LoadNoteKind::kMessageTextTooLong);
}

TEST(ReadMessages, AnswersFalseWithoutTheSection) {
  Document document;
  std::vector<LoadNote> notes;
  EXPECT_FALSE(ReadMessages({"[GENERAL]", "1,x"}, document, notes));
  EXPECT_TRUE(document.messages.empty());
}

TEST(PlaceMessage, KeepsTheFileOrderAndPlacesByTextWithoutRegardToCase) {
  Document document;
  for (const char* text : {"C", "a", "B"}) document.messages.push_back(NewMessage(document, text));
  // The new text goes in front of C, the first one greater than it, although the list is unsorted
  // and has a B at its end. The others keep their order, and renumbering then counts from 1.
  EXPECT_EQ(PlaceMessage(document.messages, NewMessage(document, "b")), 0u);
  RenumberMessages(document.messages);
  EXPECT_EQ(Texts(document), (std::vector<std::string>{"1:b", "2:C", "3:a", "4:B"}));
}

class MessageUses : public ::testing::Test {
 protected:
  MessageUses() {
    document_.messages.push_back(NewMessage(document_, "first"));
    document_.messages.push_back(NewMessage(document_, "second"));
    first_ = document_.messages[0].id;
    document_.files.resize(1);
    // The reference holds only as long as document_.files is not resized again.
    FileRule& file = document_.files[0];
    file.message = first_;
    file.sections.resize(2);  // the unnamed one has no message and is not counted
    file.sections[1].name = "[boot]";
    file.sections[1].lines.resize(1);
    file.sections[1].lines[0].message = first_;
    ParameterRule parameter;
    parameter.message = first_;
    // The parameter refers to the message twice, yet it counts as one use, because uses are
    // counted by record: file, line and parameter make 3.
    parameter.value_message = first_;
    file.sections[1].lines[0].parameters.push_back(parameter);
  }
  Document document_;
  MessageId first_ = kNoMessage;
};

TEST_F(MessageUses, CountsListedRecordsAndAPendingChoice) {
  EXPECT_EQ(CountMessageUses(document_, first_), 3);
  EXPECT_EQ(CountMessageUses(document_, kNoMessage), 1);  // the named section
  // The pending choice moves one use from first_ to no message, so the counts go from 3 to 2 and
  // from 1 to 2, with the document itself unchanged.
  PendingMessageChoice moving{true, kNoMessage, true, first_};
  EXPECT_EQ(CountMessageUses(document_, first_, moving), 2);
  EXPECT_EQ(CountMessageUses(document_, kNoMessage, moving), 2);
}

TEST_F(MessageUses, DeletingAMessageClearsEveryReference) {
  DeleteMessage(document_, first_);
  EXPECT_EQ(document_.messages.size(), 1u);
  // The file, line and parameter now join the named section, which makes 4. The value message is
  // checked on its own because the count would not show it.
  EXPECT_EQ(CountMessageUses(document_, kNoMessage), 4);
  const ParameterRule& parameter = document_.files[0].sections[1].lines[0].parameters[0];
  EXPECT_EQ(parameter.value_message, kNoMessage);
  EXPECT_FALSE(MessageExists(document_.messages, first_));
}

TEST_F(MessageUses, MarksTheRecordsThatUseAMessage) {
  MarkRulesUsingMessage(document_, first_);
  const MarkedRuleCounts counts = CountMarkedRules(document_.files);
  EXPECT_EQ(counts.files, 1);
  EXPECT_EQ(counts.lines, 1);
  EXPECT_EQ(counts.parameters, 1);
  EXPECT_EQ(counts.sections, 0);
  // Marking anew drops the three earlier marks; the one left is the named section, the only record
  // without a message.
  MarkRulesUsingMessage(document_, kNoMessage);
  EXPECT_EQ(CountMarkedRules(document_.files).total(), 1);
  EXPECT_FALSE(document_.files[0].sections[0].marked);
}

TEST(MessageNumbers, FindTheFirstMessageOfANumber) {
  Document document;
  Message a = NewMessage(document, "a");
  a.number = 7;
  Message b = NewMessage(document, "b");
  b.number = 7;
  document.messages = {a, b};
  EXPECT_EQ(FindMessageByNumber(document.messages, 7), a.id);
  // Number 0 stands for no message in both directions, so it finds none even though the list is
  // searched by number.
  EXPECT_EQ(FindMessageByNumber(document.messages, 0), kNoMessage);
  EXPECT_EQ(FindMessageByNumber(document.messages, 8), kNoMessage);
  EXPECT_EQ(MessageNumber(document.messages, b.id), 7);
  EXPECT_EQ(MessageNumber(document.messages, kNoMessage), 0);
}

}  // namespace
}  // namespace vorn

/*
 * Checks how ResourceTokenizer turns script text into tokens, applies #define, #undef and #include
 * on the way, and evaluates numeric expressions. Tables of script text run through Tokens, which
 * renders the whole stream as strings so that one comparison covers kinds, values and order. The
 * tests on lines, numbers and blocks drive a tokenizer directly. After a failure the tokenizer
 * stays in its error state, and error() holds the message with the script and line at fault.
 */
#include "platform/resource_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

using Kind = ResourceToken::Kind;

// Renders every token of a script: names and symbols as written, numbers as #n, strings in
// quotes, blocks as BEGIN/END; a failure as "error: <text>" and nothing after it.
std::vector<std::string> Tokens(std::string_view text,
                                std::span<const EmbeddedFile> library = {}) {
  const EmbeddedFile script{"test.rc", text};
  ResourceTokenizer tokens(script, library);
  std::vector<std::string> rendered;
  // The loop has to stop at kError as well as at the end, since a failed tokenizer returns kError
  // again on further calls.
  for (;;) {
    const ResourceToken token = tokens.Next();
    switch (token.kind) {
      case Kind::kEndOfScript:
        return rendered;
      case Kind::kError:
        rendered.push_back("error: " + tokens.error());
        return rendered;
      case Kind::kNumber:
        rendered.push_back("#" + std::to_string(token.number));
        break;
      case Kind::kString:
        rendered.push_back("\"" + token.text + "\"");
        break;
      case Kind::kBegin:
        rendered.push_back("BEGIN");
        break;
      case Kind::kEnd:
        rendered.push_back("END");
        break;
      default:
        rendered.push_back(token.text);
    }
  }
}

using Rendered = std::vector<std::string>;

struct TokenCase {
  const char* script;
  Rendered expected;
};

TEST(ResourceTokenizer, ReadsTheClassicSyntax) {
  // A hexadecimal escape stops at the first character that is no digit: \x4g is byte 4 followed by
  // g. An octal escape takes at most three digits, so \1234 is \123 followed by the character 4.
  const TokenCase cases[] = {
      {"// a comment\nA /* spans\nlines */ B // to the end", {"A", "B"}},
      {"BEGIN begin { END end }", {"BEGIN", "BEGIN", "BEGIN", "END", "END", "END"}},
      {"Name_1 _x", {"Name_1", "_x"}},
      {"1, 2 | (3)", {"#1", ",", "#2", "|", "(", "#3", ")"}},
      {"10 0x1F 0XfF 7L 4294967295", {"#10", "#31", "#255", "#7", "#4294967295"}},
      {R"("say ""hi""")", {"\"say \"hi\"\""}},
      {R"("a\nb\tc\\d\"e")", {"\"a\nb\tc\\d\"e\""}},
      {R"("\101\x41\x4g\1234")", {"\"AA\x04g\123" "4\""}},
      {R"("")", {"\"\""}},
      {"\"/* not a comment */ // nor this\"", {"\"/* not a comment */ // nor this\""}},
      {"\"\xC4rger\"", {"\"\xC4rger\""}},
      {"A # B", {"A", "#", "B"}},
      {"A\r\nB\r\n", {"A", "B"}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(Tokens(c.script), c.expected) << c.script;
  }
}

TEST(ResourceTokenizer, AppliesDefinesAndIncludes) {
  const EmbeddedFile library[] = {
      {"ids.h", "#pragma once\n#define IDS_BASE 100 // first id\n#define IDS_NEXT (IDS_BASE+1)\n"},
      {"loop.h", "#include \"loop.h\"\n"},
  };
  // Replacement text is expanded at each use, so B defined as A + A gives 1 + 1. A macro met again
  // inside its own expansion stays a plain name, which is what ends SELF and the P and Q pair. An
  // include is looked up by its last path part without regard to case, so ..\resources\IDS.H finds
  // ids.h. An absent <windows.h> is passed over, while an absent quoted file is an error.
  const TokenCase cases[] = {
      {"#define A 5\nA", {"#5"}},
      {"  #  define A 5\nA", {"#5"}},
      {"#define A\nx A y", {"x", "y"}},
      {"#define S \"text\"\nS", {"\"text\""}},
      {"#define A 1\n#define B A + A\nB", {"#1", "+", "#1"}},
      {"#define A 1\n#undef A\nA", {"A"}},
      {"#define SELF SELF\nSELF", {"SELF"}},
      {"#define P Q\n#define Q P\nP", {"P"}},
      {"#include \"..\\resources\\IDS.H\"\nIDS_NEXT", {"(", "#100", "+", "#1", ")"}},
      {"#include <windows.h>\nA", {"A"}},
      {"#include \"missing.h\"", {"error: test.rc:1: include file missing.h not found"}},
      {"#include \"loop.h\"", {"error: loop.h:1: #include nested too deeply (an include cycle?)"}},
      {"#include missing.h", {"error: test.rc:1: #include expects \"file\" or <file>"}},
      {"\n#if 1", {"error: test.rc:2: unsupported directive #if"}},
      {"#define 5", {"error: test.rc:1: #define needs a name"}},
      {"#define F(x) x", {"error: test.rc:1: #define F: macros with arguments are not supported"}},
      {"#define A \"open", {"error: test.rc:1: unterminated string"}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(Tokens(c.script, library), c.expected) << c.script;
  }
}

TEST(ResourceTokenizer, FaultsNameScriptAndLine) {
  // 0x100000000 is one more than 4294967295, the largest 32-bit number, and \400 is 256, one more
  // than a byte holds. The malformed 12ab is quoted only up to its first wrong character, and an
  // unclosed comment is reported where it opens.
  const TokenCase cases[] = {
      {"A\n\"open\nB", {"A", "error: test.rc:2: unterminated string"}},
      {"\"end of script", {"error: test.rc:1: unterminated string"}},
      {R"("\q")", {"error: test.rc:1: unknown escape \\q"}},
      {R"("\x")", {"error: test.rc:1: \\x without hexadecimal digits"}},
      {R"("\400")", {"error: test.rc:1: octal escape above \\377"}},
      {"\n\n12ab", {"error: test.rc:3: malformed number '12a'"}},
      {"0x", {"error: test.rc:1: malformed number '0x'"}},
      {"0x100000000", {"error: test.rc:1: number too large for 32 bits"}},
      {"A\n/* never\nclosed", {"A", "error: test.rc:2: unterminated comment"}},
      {"A \x80", {"A", "error: test.rc:1: unexpected character 0x80"}},
      {"A\n\tB\x01", {"A", "B", "error: test.rc:2: unexpected character 0x01"}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(Tokens(c.script), c.expected) << c.script;
  }
}

TEST(ResourceTokenizer, KeepsTheLineOfEveryToken) {
  const EmbeddedFile script{"lines.rc", "A\r\n/* 2\n3 */ B\n#define C 7\n\nC\n"};
  ResourceTokenizer tokens(script, {});
  const int expected[] = {1, 3, 6};
  for (int line : expected) {
    const ResourceToken token = tokens.Next();
    EXPECT_EQ(token.line, line) << token.text;
    EXPECT_EQ(token.script, "lines.rc");
  }
  EXPECT_EQ(tokens.Next().kind, Kind::kEndOfScript);
}

TEST(ResourceTokenizer, StopsAtTheFirstFault) {
  const EmbeddedFile script{"bad.rc", "\"open\nA B C"};
  ResourceTokenizer tokens(script, {});
  EXPECT_EQ(tokens.Next().kind, Kind::kError);
  // Peek and a second Next must repeat the error although A B C follows on the next line; reading
  // on could replace the message of the first fault.
  EXPECT_EQ(tokens.Peek().kind, Kind::kError);
  EXPECT_EQ(tokens.Next().kind, Kind::kError);
  EXPECT_EQ(tokens.error(), "bad.rc:1: unterminated string");
}

struct NumberCase {
  const char* script;
  // Holds no value where ReadNumber must refuse the text; error is then the expected message.
  std::optional<std::int64_t> value;
  const char* error;
};

TEST(ResourceTokenizer, ReadsNumericExpressions) {
  // Nesting as deep as a script may go, and deeper: at some thousands of levels the reader
  // once ran out of stack (found by fuzz_resource_script).
  const std::string deepest = std::string(63, '(') + "7" + std::string(63, ')');
  // These strings have to outlive the table, which holds only their c_str() pointers. Each minus
  // sign nests like a parenthesis, so a long run of either must be refused.
  const std::string deeper = std::string(100000, '(') + "7";
  const std::string signs = std::string(100000, '-') + "7";
  // In -(2+3)-1 the sign applies to the parentheses alone, giving -5-1 = -6. In the same way -NEXT
  // expands to -10+1 = -9.
  const NumberCase cases[] = {
      {"42", 42, ""},
      {"-1", -1, ""},
      {"-(2+3)-1", -6, ""},
      {"#define BASE 0x100\nBASE + 2", 258, ""},
      {"#define BASE 10\n#define NEXT BASE+1\n-NEXT", -9, ""},  // no parentheses, as in C
      {"5 +", std::nullopt, "test.rc:1: number expected, found end of script"},
      {"IDS_NOWHERE", std::nullopt, "test.rc:1: 'IDS_NOWHERE' is not defined"},
      {"#define S \"x\"\nS", std::nullopt, "test.rc:2: number expected, found string \"x\""},
      {"(1", std::nullopt, "test.rc:1: ')' expected, found end of script"},
      {"BEGIN", std::nullopt, "test.rc:1: number expected, found BEGIN"},
      {deepest.c_str(), 7, ""},
      {deeper.c_str(), std::nullopt, "test.rc:1: number expression nested too deeply"},
      {signs.c_str(), std::nullopt, "test.rc:1: number expression nested too deeply"},
  };
  for (const NumberCase& c : cases) {
    const EmbeddedFile script{"test.rc", c.script};
    ResourceTokenizer tokens(script, {});
    EXPECT_EQ(tokens.ReadNumber(), c.value) << c.script;
    EXPECT_EQ(tokens.error(), c.error) << c.script;
  }
}

TEST(ResourceTokenizer, SkipsNestedBlocks) {
  const EmbeddedFile script{"test.rc", "BEGIN a { b BEGIN c END } d END after"};
  ResourceTokenizer tokens(script, {});
  // SkipBlock takes the opening token already read and consumes through its matching end. BEGIN
  // and { count alike, so the depth here goes 1, 2, 3, 2, 1, 0.
  EXPECT_TRUE(tokens.SkipBlock(tokens.Next()));
  EXPECT_EQ(tokens.Next().text, "after");

  const EmbeddedFile open{"open.rc", "\nBEGIN a { b }"};
  ResourceTokenizer unclosed(open, {});
  EXPECT_FALSE(unclosed.SkipBlock(unclosed.Next()));
  EXPECT_EQ(unclosed.error(), "open.rc:2: BEGIN without END");
}

}  // namespace
}  // namespace vorn

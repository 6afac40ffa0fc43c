#pragma once
// The tokens of a resource script in the classic syntax, with its preprocessor applied.
//
// Comments (// and /* */) and blanks vanish. Lines whose first non-blank character is '#' are
// directives: #define NAME [tokens] (object-like only), #undef NAME, #include "file" or <file>,
// #pragma (ignored). A defined name is replaced by its tokens wherever it is used, so a name
// defined as a number serves as an id. An #include names another script of the same set by
// its base name; a "quoted" name that is not in the set is an error, a <bracketed> one is a
// system header and is skipped. Any other directive is an error.
//
// BEGIN and {, END and } are the same tokens. Strings are decoded: "" is a quote; \n \t \\ \"
// \ooo \xhh are C escapes. Numbers are decimal or 0x hexadecimal, an L suffix allowed.
//
// The first fault stops the stream: from then on every token is kError and error() names
// the script and line ("vornpro.rc:12: unterminated string").
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/embedded_file.h"

namespace vorn {

struct ResourceToken {
  enum class Kind { kEndOfScript, kError, kName, kNumber, kString, kSymbol, kBegin, kEnd };
  Kind kind = Kind::kEndOfScript;
  std::string text;         // the name or symbol as written; the decoded string
  std::int64_t number = 0;  // kNumber
  std::string_view script;  // name of the script the token stands in
  int line = 0;             // 1-based; where a defined name was used, for its tokens

  bool IsName(std::string_view keyword) const;  // a kName equal to keyword, ignoring case
  bool IsSymbol(char symbol) const;
  bool IsOnLineOf(const ResourceToken& other) const;
  std::string Describe() const;  // for error messages: "'STYLE'", "end of script", ...
};

class ResourceTokenizer {
 public:
  // library: the scripts that #include may name (usually every script of the program).
  ResourceTokenizer(const EmbeddedFile& script, std::span<const EmbeddedFile> library);

  ResourceToken Next();
  const ResourceToken& Peek();  // the token Next() will give; valid until then

  // Puts the stream into its error state with "script:line: message" of the token; returns
  // false so that parsers can write `return tokens.Fail(token, "...")`.
  bool Fail(const ResourceToken& at, std::string_view message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // A numeric expression: numbers, names defined as numbers, unary '-', '+' and '-' between
  // terms, parentheses. Fails the stream on anything else.
  std::optional<std::int64_t> ReadNumber();
  // Skips a BEGIN ... END block whose BEGIN has just been read, nested blocks included.
  bool SkipBlock(const ResourceToken& begin);

 private:
  struct Source {
    const EmbeddedFile* file;
    std::size_t position = 0;
    int line = 1;
    bool at_line_start = true;
    bool line_piece = false;  // the text of one directive line, lexed on its own
  };

  ResourceToken Produce();
  ResourceToken Lex();
  bool LexString(Source& source, ResourceToken& token);
  bool LexNumber(Source& source, ResourceToken& token);
  bool SkipBlanksAndComments(Source& source);
  bool ReadDirective(Source& source);
  bool ReadInclude(Source& source, std::string_view rest, int line);
  std::vector<ResourceToken> LexLine(std::string_view script, std::string_view text, int line);
  void Expand(const ResourceToken& use, std::vector<std::string>& active,
              std::vector<ResourceToken>& out) const;
  std::optional<std::int64_t> ReadTerm();
  ResourceToken ErrorToken();
  bool FailAt(std::string_view script, int line, std::string_view message);

  std::span<const EmbeddedFile> library_;
  std::vector<Source> sources_;  // the script and the files it includes, innermost last
  std::map<std::string, std::vector<ResourceToken>> defines_;
  std::deque<ResourceToken> expanded_;  // tokens of a defined name not yet handed out
  std::optional<ResourceToken> peeked_;
  std::string error_;
  int expression_depth_ = 0;  // parentheses and signs open in the number being read
};

}  // namespace vorn

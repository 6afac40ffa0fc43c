/*
 * Turns a script's bytes into tokens on demand and applies its directives on the way. Next() and
 * Peek() draw on Produce(), which hands out waiting replacement tokens first and otherwise calls
 * Lex(), replacing a defined name through Expand(). Lex() works on the innermost entry of a source
 * stack: an include pushes an entry, and reaching the end of an included file pops it.
 * ReadNumber() and SkipBlock() are small parsers built on the same stream. All of it shares one
 * error string, whose first message stays and makes Produce() give error tokens from then on.
 */
#include "platform/resource_tokenizer.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos_path.h"

namespace vorn {

namespace {

// Counts the top script too: with 16 sources open a further include fails, so includes nest at
// most 15 deep below the script. This is also what ends an include cycle.
constexpr std::size_t kMaxIncludeDepth = 16;
// A number expression nests no deeper: reading it recurses once per level.
constexpr int kMaxExpressionDepth = 64;
constexpr std::int64_t kMaxNumber = 0xFFFFFFFF;  // numbers of a script are 32-bit

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
// A newline is left out on purpose, because it has to advance the line count and allow a directive
// again. '\r' is in, so CRLF files read like LF ones and a directive's text loses its trailing
// '\r' when trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// -1 marks a character that is no digit in either base; the loops that read digits stop on it.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ResourceToken::IsName(std::string_view keyword) const {
  return kind == Kind::kName && EqualsIgnoreCase(text, keyword);
}

bool ResourceToken::IsSymbol(char symbol) const {
  return kind == Kind::kSymbol && text.size() == 1 && text[0] == symbol;
}

bool ResourceToken::IsOnLineOf(const ResourceToken& other) const {
  return line == other.line && script == other.script;
}

// Describes the meaning rather than the spelling: '{' gives BEGIN, and 0x10 gives 16.
std::string ResourceToken::Describe() const {
  switch (kind) {
    case Kind::kEndOfScript:
      return "end of script";
    case Kind::kString:
      return "string \"" + text + "\"";
    case Kind::kNumber:
      return std::to_string(number);
    case Kind::kBegin:
      return "BEGIN";
    case Kind::kEnd:
      return "END";
    default:
      return "'" + text + "'";
  }
}

ResourceTokenizer::ResourceTokenizer(const EmbeddedFile& script,
                                     std::span<const EmbeddedFile> library)
    : library_(library) {
  // Only a pointer to the script is kept, and library_ is likewise a view, so the caller's files
  // must outlive the tokenizer.
  sources_.push_back(Source{&script});
}

ResourceToken ResourceTokenizer::Next() {
  if (!peeked_) return Produce();
  ResourceToken token = std::move(*peeked_);
  peeked_.reset();
  return token;
}

// Looking ahead runs the lexer, so directives standing before the peeked token have already taken
// effect when this returns. Repeated calls give the same token until Next() takes it.
const ResourceToken& ResourceTokenizer::Peek() {
  if (!peeked_) peeked_ = Produce();
  return *peeked_;
}

bool ResourceTokenizer::Fail(const ResourceToken& at, std::string_view message) {
  return FailAt(at.script, at.line, message);
}

bool ResourceTokenizer::FailAt(std::string_view script, int line, std::string_view message) {
  // The first message wins. Callers further up may call Fail() again while unwinding without
  // hiding the original cause.
  if (error_.empty()) {
    error_ = std::string(script) + ":" + std::to_string(line) + ": " + std::string(message);
  }
  return false;
}

// The token has no script or line of its own; its text is the complete message, position included.
ResourceToken ResourceTokenizer::ErrorToken() {
  ResourceToken token;
  token.kind = ResourceToken::Kind::kError;
  token.text = error_;
  return token;
}

ResourceToken ResourceTokenizer::Produce() {
  for (;;) {
    // Checked before expanded_, so replacement tokens still waiting when the stream fails are not
    // handed out.
    if (failed()) return ErrorToken();
    if (!expanded_.empty()) {
      ResourceToken token = std::move(expanded_.front());
      // Waiting tokens go out without another look at defines_, since Expand() has already
      // replaced what could be replaced. Rescanning them here would make a name defined as itself
      // loop forever.
      expanded_.pop_front();
      return token;
    }
    ResourceToken token = Lex();
    // Names are matched with their exact case here, unlike keywords. BEGIN and END arrive with
    // their own kinds, so a #define of either has no effect on them.
    if (token.kind != ResourceToken::Kind::kName || !defines_.contains(token.text)) return token;
    std::vector<std::string> active;
    std::vector<ResourceToken> replacement;
    Expand(token, active, replacement);
    // A name defined with no tokens adds nothing, and the loop goes on to the next token of the
    // source.
    expanded_.insert(expanded_.end(), replacement.begin(), replacement.end());
  }
}

// Replaces depth first, with active holding the names being replaced on the current path. With A
// defined as B and B as A, a use of A enters B, meets A again while it is active, and puts out the
// plain name A instead of recursing without end.
void ResourceTokenizer::Expand(const ResourceToken& use, std::vector<std::string>& active,
                               std::vector<ResourceToken>& out) const {
  active.push_back(use.text);
  for (ResourceToken token : defines_.at(use.text)) {
    // Messages and line comparisons should point to where the name is used, not to its #define.
    token.script = use.script;
    token.line = use.line;
    const bool expandable = token.kind == ResourceToken::Kind::kName &&
                            defines_.contains(token.text) &&
                            std::find(active.begin(), active.end(), token.text) == active.end();
    if (expandable) {
      Expand(token, active, out);
    } else {
      out.push_back(std::move(token));
    }
  }
  active.pop_back();
}

ResourceToken ResourceTokenizer::Lex() {
  for (;;) {
    // The innermost source is fetched anew on each pass, because a directive or the end of an
    // include changes the stack and may move its elements.
    if (!SkipBlanksAndComments(sources_.back())) return ErrorToken();
    Source& source = sources_.back();
    const std::string_view bytes = source.file->bytes;
    if (source.position >= bytes.size()) {
      // The outermost script is not popped, so reading past its end keeps giving the end token. A
      // directive piece stops here as well; popping it would let LexLine() run on into the script
      // around it.
      if (sources_.size() > 1 && !source.line_piece) {
        sources_.pop_back();
        continue;
      }
      ResourceToken end;
      end.script = source.file->name;
      end.line = source.line;
      return end;
    }
    const char c = bytes[source.position];
    if (c == '#' && source.at_line_start) {
      if (!ReadDirective(source)) return ErrorToken();
      continue;  // an #include may have changed the innermost source
    }
    // From here to the next newline a '#' is an ordinary symbol, not a directive.
    source.at_line_start = false;

    ResourceToken token;
    token.script = source.file->name;
    token.line = source.line;
    if (c == '"') {
      if (!LexString(source, token)) return ErrorToken();
      return token;
    }
    if (IsDigit(c)) {
      if (!LexNumber(source, token)) return ErrorToken();
      return token;
    }
    if (IsNameStart(c)) {
      const std::size_t start = source.position;
      while (source.position < bytes.size() && IsNameChar(bytes[source.position])) {
        ++source.position;
      }
      token.kind = ResourceToken::Kind::kName;
      token.text = std::string(bytes.substr(start, source.position - start));
      // The kind changes but the text stays as written. Once it is kBegin, the test for END below
      // cannot match, as IsName() requires kName.
      if (token.IsName("BEGIN")) token.kind = ResourceToken::Kind::kBegin;
      if (token.IsName("END")) token.kind = ResourceToken::Kind::kEnd;
      return token;
    }
    // A plain char may be signed; without the cast, bytes above 0x7F would be negative and print
    // as more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte > 0x7E) {
      char message[48];
      std::snprintf(message, sizeof message, "unexpected character 0x%02X", byte);
      FailAt(token.script, token.line, message);
      return ErrorToken();
    }
    ++source.position;
    token.text = std::string(1, c);
    token.kind = c == '{'   ? ResourceToken::Kind::kBegin
                 : c == '}' ? ResourceToken::Kind::kEnd
                            : ResourceToken::Kind::kSymbol;
    return token;
  }
}

bool ResourceTokenizer::SkipBlanksAndComments(Source& source) {
  const std::string_view bytes = source.file->bytes;
  std::size_t& pos = source.position;
  while (pos < bytes.size()) {
    const char c = bytes[pos];
    if (IsBlank(c)) {
      ++pos;
    } else if (c == '\n') {
      ++pos;
      ++source.line;
      source.at_line_start = true;
    } else if (bytes.substr(pos, 2) == "//") {
      // Stops on the newline rather than after it, so that the branch above counts the line.
      // Without a newline, find() gives npos and min() turns that into the end of the text.
      pos = std::min(bytes.find('\n', pos), bytes.size());
    } else if (bytes.substr(pos, 2) == "/*") {
      const std::size_t close = bytes.find("*/", pos + 2);
      if (close == std::string_view::npos) {
        return FailAt(source.file->name, source.line, "unterminated comment");
      }
      // The newlines inside the comment are counted here because the jump to its end passes over
      // them. An unterminated comment is reported before this, with the line it starts on.
      source.line += static_cast<int>(std::count(bytes.begin() + static_cast<long>(pos),
                                                 bytes.begin() + static_cast<long>(close), '\n'));
      pos = close + 2;
    } else {
      break;
    }
  }
  return true;
}

// Decodes into token.text from the opening quote to just past the closing one. A string cannot
// cross a newline, which is why source.line needs no care here.
bool ResourceTokenizer::LexString(Source& source, ResourceToken& token) {
  const std::string_view bytes = source.file->bytes;
  std::size_t& pos = source.position;
  token.kind = ResourceToken::Kind::kString;
  ++pos;  // the opening quote
  for (;;) {
    if (pos >= bytes.size() || bytes[pos] == '\n') {
      return FailAt(token.script, token.line, "unterminated string");
    }
    const char c = bytes[pos++];
    if (c == '"') {
      // A doubled quote stands for one: "a""b" gives a"b as a single token.
      if (pos < bytes.size() && bytes[pos] == '"') {
        token.text += '"';
        ++pos;
        continue;
      }
      return true;
    }
    if (c != '\\') {
      token.text += c;
      continue;
    }
    // '\0' stands in for the end of the text; it ends up as an unterminated string below, as does
    // a backslash before a newline.
    const char escape = pos < bytes.size() ? bytes[pos] : '\0';
    ++pos;
    if (escape == 'n') {
      token.text += '\n';
    } else if (escape == 't') {
      token.text += '\t';
    } else if (escape == '\\' || escape == '"') {
      token.text += escape;
    } else if (escape >= '0' && escape <= '7') {
      const auto is_octal = [&](std::size_t at) {
        return at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '7';
      };
      int value = escape - '0';
      // Takes up to three octal digits, the first already in value: \101 gives 1, 8, 65, the
      // letter A. \400 gives 256, which does not fit a byte and fails.
      for (int digits = 1; digits < 3 && is_octal(pos); ++digits) {
        value = value * 8 + (bytes[pos++] - '0');
      }
      if (value > 0xFF) return FailAt(token.script, token.line, "octal escape above \\377");
      token.text += static_cast<char>(value);
    } else if (escape == 'x') {
      int value = 0;
      int digits = 0;
      // At most two digits are taken, so \x414 is the byte 0x41 followed by the character 4.
      for (; digits < 2 && pos < bytes.size() && HexValue(bytes[pos]) >= 0; ++digits) {
        value = value * 16 + HexValue(bytes[pos++]);
      }
      if (digits == 0) return FailAt(token.script, token.line, "\\x without hexadecimal digits");
      token.text += static_cast<char>(value);
    } else if (escape == '\n' || escape == '\0') {
      return FailAt(token.script, token.line, "unterminated string");
    } else {
      return FailAt(token.script, token.line, std::string("unknown escape \\") + escape);
    }
  }
}

// Reads an unsigned number; a leading '-' is a separate symbol that ReadTerm() applies.
bool ResourceTokenizer::LexNumber(Source& source, ResourceToken& token) {
  const std::string_view bytes = source.file->bytes;
  std::size_t& pos = source.position;
  const std::size_t start = pos;
  const bool hex = bytes.substr(pos, 2) == "0x" || bytes.substr(pos, 2) == "0X";
  const int base = hex ? 16 : 10;
  if (hex) pos += 2;
  std::int64_t value = 0;
  int digits = 0;
  for (; pos < bytes.size(); ++pos, ++digits) {
    const int digit = HexValue(bytes[pos]);
    if (digit < 0 || digit >= base) break;
    value = value * base + digit;
    // Tested after every digit, so value is at most 0xFFFFFFFF before the next multiplication and
    // cannot overflow 64 bits.
    if (value > kMaxNumber) {
      return FailAt(token.script, token.line, "number too large for 32 bits");
    }
  }
  if (pos < bytes.size() && (bytes[pos] == 'L' || bytes[pos] == 'l')) ++pos;
  // Catches 0x without digits, and a number running into a name: 12a stops at the a, and 10LL at
  // the second L, since one suffix is taken. The message quotes up to and including the offending
  // character.
  if (digits == 0 || (pos < bytes.size() && IsNameChar(bytes[pos]))) {
    const std::size_t end = std::min(bytes.size(), pos + 1);
    return FailAt(token.script, token.line,
                  "malformed number '" + std::string(bytes.substr(start, end - start)) + "'");
  }
  token.kind = ResourceToken::Kind::kNumber;
  token.text = std::string(bytes.substr(start, pos - start));
  token.number = value;
  return true;
}

// Lexes a #define body as a temporary source of its own. It starts with at_line_start false, so a
// '#' in the body is a symbol. It uses Lex() and not Next(), so names in the body stay unreplaced
// until use and follow later redefinitions. An error also ends the loop; the caller has to ask
// failed().
std::vector<ResourceToken> ResourceTokenizer::LexLine(std::string_view script,
                                                      std::string_view text, int line) {
  const EmbeddedFile piece{script, text};
  sources_.push_back(Source{&piece, 0, line, false, true});
  std::vector<ResourceToken> tokens;
  for (ResourceToken token = Lex(); token.kind != ResourceToken::Kind::kEndOfScript &&
                                    token.kind != ResourceToken::Kind::kError;
       token = Lex()) {
    tokens.push_back(std::move(token));
  }
  // Must happen before returning, on errors too, because the entry points at the local piece. The
  // tokens only keep a view of the script's name.
  sources_.pop_back();
  return tokens;
}

bool ResourceTokenizer::ReadDirective(Source& source) {
  const std::string_view bytes = source.file->bytes;
  const std::size_t end_of_line = std::min(bytes.find('\n', source.position), bytes.size());
  std::string_view text = bytes.substr(source.position + 1, end_of_line - source.position - 1);
  // Moves to the newline before anything else is done, so that reading resumes there after the
  // directive or after the included file. The newline itself is left for SkipBlanksAndComments()
  // to count.
  source.position = end_of_line;
  const int line = source.line;
  const std::string_view script = source.file->name;

  text = TrimBlanks(text);
  std::size_t word_end = 0;
  while (word_end < text.size() && IsNameChar(text[word_end])) ++word_end;
  const std::string_view directive = text.substr(0, word_end);
  std::string_view rest = TrimBlanks(text.substr(word_end));

  if (directive.empty() || directive == "pragma") return true;
  if (directive == "include") return ReadInclude(source, rest, line);
  if (directive != "define" && directive != "undef") {
    return FailAt(script, line, "unsupported directive #" + std::string(directive));
  }
  std::size_t name_end = 0;
  while (name_end < rest.size() && IsNameChar(rest[name_end])) ++name_end;
  if (name_end == 0 || !IsNameStart(rest[0])) {
    return FailAt(script, line, "#" + std::string(directive) + " needs a name");
  }
  const std::string name(rest.substr(0, name_end));
  if (directive == "undef") {
    defines_.erase(name);
    return true;
  }
  // Only a parenthesis directly behind the name means arguments; in #define N (3) the blank makes
  // (3) the body.
  if (name_end < rest.size() && rest[name_end] == '(') {
    return FailAt(script, line, "#define " + name + ": macros with arguments are not supported");
  }
  // LexLine() pushes onto sources_, which may move its elements, so source must not be used from
  // here on. script and rest view the file's data and stay valid.
  std::vector<ResourceToken> body = LexLine(script, rest.substr(name_end), line);
  if (failed()) return false;
  defines_[name] = std::move(body);
  return true;
}

bool ResourceTokenizer::ReadInclude(Source& source, std::string_view rest, int line) {
  const std::string_view script = source.file->name;
  const char open = rest.empty() ? '\0' : rest.front();
  const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
  const std::size_t close_at = close == '\0' ? std::string_view::npos : rest.find(close, 1);
  if (close_at == std::string_view::npos) {
    return FailAt(script, line, "#include expects \"file\" or <file>");
  }
  const std::string_view named = rest.substr(1, close_at - 1);
  // Keeps what follows the last slash or backslash. Without either, find_last_of() gives npos, and
  // adding 1 wraps to 0, which keeps the whole name.
  const std::string_view base = named.substr(named.find_last_of("\\/") + 1);
  const auto found = std::find_if(library_.begin(), library_.end(), [&](const EmbeddedFile& file) {
    return EqualsIgnoreCase(file.name, base);
  });
  if (found == library_.end()) {
    if (open == '<') return true;  // a system header: its constants are not ours to know
    return FailAt(script, line, "include file " + std::string(named) + " not found");
  }
  if (sources_.size() >= kMaxIncludeDepth) {
    return FailAt(script, line, "#include nested too deeply (an include cycle?)");
  }
  sources_.push_back(Source{&*found});  // invalidates source: nothing after this uses it
  return true;
}

// Adds terms from left to right: 10-3-2 gives 7, then 5. It peeks for the operator, so the token
// after the expression stays in the stream. As signs are separate symbols, "1 -2" is read as one
// expression, -1, not as two numbers. Results are not limited to 32 bits and may be negative.
std::optional<std::int64_t> ResourceTokenizer::ReadNumber() {
  std::optional<std::int64_t> value = ReadTerm();
  while (value && (Peek().IsSymbol('+') || Peek().IsSymbol('-'))) {
    const bool add = Next().IsSymbol('+');
    const std::optional<std::int64_t> term = ReadTerm();
    if (!term) return std::nullopt;
    value = add ? *value + *term : *value - *term;
  }
  return value;
}

std::optional<std::int64_t> ResourceTokenizer::ReadTerm() {
  // Counts the levels this call opens; each return closes them again.
  struct Level {
    // The destructor lowers the count on every return path, so a failed or finished term leaves
    // expression_depth_ as it found it. In -(5) the sign, the parenthesis and the 5 each hold one
    // level, three in all.
    explicit Level(int& depth) : depth_(depth) { ++depth_; }
    ~Level() { --depth_; }
    int& depth_;
  } level(expression_depth_);
  const ResourceToken token = Next();
  if (expression_depth_ > kMaxExpressionDepth) {
    Fail(token, "number expression nested too deeply");
    return std::nullopt;
  }
  switch (token.kind) {
    case ResourceToken::Kind::kNumber:
      return token.number;
    case ResourceToken::Kind::kError:
      return std::nullopt;
    case ResourceToken::Kind::kName:
      // Produce() has already replaced defined names, so a name that arrives here did not lead to
      // a number.
      Fail(token, "'" + token.text + "' is not defined");
      return std::nullopt;
    default:
      break;
  }
  if (token.IsSymbol('-')) {
    // The sign takes one term only, so -2+3 is 1 and not -5.
    const std::optional<std::int64_t> term = ReadTerm();
    if (!term) return std::nullopt;
    return -*term;
  }
  if (token.IsSymbol('(')) {
    const std::optional<std::int64_t> value = ReadNumber();
    if (!value) return std::nullopt;
    const ResourceToken close = Next();
    if (!close.IsSymbol(')')) {
      Fail(close, "')' expected, found " + close.Describe());
      return std::nullopt;
    }
    return value;
  }
  Fail(token, "number expected, found " + token.Describe());
  return std::nullopt;
}

bool ResourceTokenizer::SkipBlock(const ResourceToken& begin) {
  // Starts at 1 for the BEGIN the caller has consumed. In BEGIN a BEGIN b END c END the depth goes
  // 1, 2, 1, 0, and the stream is left just after the last END.
  for (int depth = 1;;) {
    const ResourceToken token = Next();
    switch (token.kind) {
      case ResourceToken::Kind::kBegin:
        ++depth;
        break;
      case ResourceToken::Kind::kEnd:
        if (--depth == 0) return true;
        break;
      case ResourceToken::Kind::kEndOfScript:
        // Blames the opening BEGIN, since the end of the script says nothing about which block was
        // left open.
        return Fail(begin, "BEGIN without END");
      case ResourceToken::Kind::kError:
        return false;
      default:
        break;
    }
  }
}

}  // namespace vorn

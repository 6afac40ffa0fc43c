/*
 * Collects the string table entries of one script into a ResourceScript. ScriptReader and
 * ResourceStatements share one forward token stream: the statement walker steps over everything
 * else and calls back into ReadStringTable when it meets a table, which must leave the stream just
 * past that table's END so the walk can go on. A false result at any depth stops the walk, and the
 * reason is then taken from the tokenizer.
 */
#include "platform/resource_script.h"

#include <cstdint>

#include "platform/resource_statements.h"
#include "platform/resource_tokenizer.h"

namespace vorn {

namespace {

using Kind = ResourceToken::Kind;

constexpr int kMaxStringId = 0xFFFF;

// One pass over a script: the string tables; everything else is stepped over.
class ScriptReader {
 public:
  ScriptReader(ResourceTokenizer& tokens, ResourceScript& script)
      : tokens_(tokens), script_(script) {}

  bool Read() {
    ResourceStatements statements(tokens_);
    statements.Register("STRINGTABLE", [this](const ResourceToken& keyword, const ResourceToken&) {
      return ReadStringTable(keyword);
    });
    return statements.Walk();
  }

 private:
  // Entered with the keyword consumed; leaves the stream after the table's END.
  bool ReadStringTable(const ResourceToken& keyword) {
    for (;;) {  // memory options, LANGUAGE a, b, VERSION n, CHARACTERISTICS n
      const ResourceToken token = tokens_.Next();
      if (token.kind == Kind::kBegin) break;
      if (token.kind == Kind::kError) return false;
      if (token.kind == Kind::kEndOfScript) {
        return tokens_.Fail(keyword, "STRINGTABLE without BEGIN");
      }
      if (token.kind != Kind::kName && token.kind != Kind::kNumber && !token.IsSymbol(',')) {
        return tokens_.Fail(token, "BEGIN expected after STRINGTABLE, found " + token.Describe());
      }
    }
    for (;;) {
      // Peeked and copied, not consumed: ReadNumber needs the token itself, and its line is wanted
      // later for messages and for the entry's location.
      const ResourceToken first = tokens_.Peek();
      if (first.kind == Kind::kEnd) {
        tokens_.Next();
        return true;
      }
      if (first.kind == Kind::kError) return false;
      if (first.kind == Kind::kEndOfScript) {
        return tokens_.Fail(keyword, "STRINGTABLE without END");
      }
      const std::optional<std::int64_t> id = tokens_.ReadNumber();
      if (!id) return false;
      // The id is tested while still 64 bits wide, so the later cast to int cannot lose anything:
      // 65535 passes, 65536 fails.
      if (*id < 0 || *id > kMaxStringId) {
        return tokens_.Fail(first, "string id " + std::to_string(*id) + " outside 0 to 65535");
      }
      if (tokens_.Peek().IsSymbol(',')) tokens_.Next();
      ResourceToken text = tokens_.Next();
      if (text.kind == Kind::kError) return false;
      if (text.kind != Kind::kString) {
        return tokens_.Fail(text, "string expected after id " + std::to_string(*id) +
                                      ", found " + text.Describe());
      }
      script_.strings.push_back(
          ResourceString{static_cast<int>(*id), std::move(text.text), LocationOf(first)});
    }
  }

  ResourceTokenizer& tokens_;
  ResourceScript& script_;
};

}  // namespace

std::optional<ResourceScript> ReadResourceScript(const EmbeddedFile& script,
                                                 std::span<const EmbeddedFile> library,
                                                 std::string& error) {
  ResourceTokenizer tokens(script, library);
  ResourceScript result;
  result.name = std::string(script.name);
  // Entries read before a failure are dropped with result, so the caller gets a whole script or
  // none.
  if (!ScriptReader(tokens, result).Read()) {
    error = tokens.error();
    return std::nullopt;
  }
  return result;
}

}  // namespace vorn

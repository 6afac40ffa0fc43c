#include "platform/resource_script.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/resource_tokenizer.h"

namespace vorn {

namespace {

using Kind = ResourceToken::Kind;

constexpr int kMaxStringId = 0xFFFF;

// Resource types whose statement always carries a BEGIN ... END block.
constexpr std::string_view kBlockTypes[] = {"DIALOG", "DIALOGEX",     "MENU",
                                            "MENUEX", "ACCELERATORS", "VERSIONINFO"};
// Top-level statements that take the rest of their line.
constexpr std::string_view kLineStatements[] = {"LANGUAGE", "VERSION", "CHARACTERISTICS"};

template <std::size_t N>
bool IsOneOf(const ResourceToken& token, const std::string_view (&keywords)[N]) {
  return std::any_of(std::begin(keywords), std::end(keywords),
                     [&](std::string_view keyword) { return token.IsName(keyword); });
}

std::string Location(const ResourceToken& token) {
  return std::string(token.script) + ":" + std::to_string(token.line);
}

// One pass over a script. Each Read/Skip function is entered with the statement's first token
// consumed and leaves the stream after the statement's last one.
class ScriptReader {
 public:
  ScriptReader(ResourceTokenizer& tokens, ResourceScript& script)
      : tokens_(tokens), script_(script) {}

  bool Read() {
    for (;;) {
      const ResourceToken token = tokens_.Next();
      if (token.kind == Kind::kEndOfScript) return true;
      if (token.kind == Kind::kError) return false;
      bool read = false;
      if (token.IsName("STRINGTABLE")) {
        read = ReadStringTable(token);
      } else if (IsOneOf(token, kLineStatements)) {
        read = SkipRestOfLine(token);
      } else if (token.kind == Kind::kName || token.kind == Kind::kNumber) {
        read = SkipResource(token);
      } else {
        read = tokens_.Fail(token, "resource statement expected, found " + token.Describe());
      }
      if (!read) return false;
    }
  }

 private:
  bool SkipRestOfLine(const ResourceToken& first) {
    while (tokens_.Peek().kind != Kind::kEndOfScript && tokens_.Peek().IsOnLineOf(first)) {
      if (tokens_.Next().kind == Kind::kError) return false;
    }
    return true;
  }

  // `name TYPE ...`: the header line, option lines before the BEGIN of block types, the block.
  bool SkipResource(const ResourceToken& name) {
    const ResourceToken type = tokens_.Next();
    if (type.kind == Kind::kError) return false;
    if (type.kind != Kind::kName && type.kind != Kind::kNumber) {
      return tokens_.Fail(type, "resource type expected after " + name.Describe() + ", found " +
                                    type.Describe());
    }
    const bool has_block = IsOneOf(type, kBlockTypes);
    for (;;) {
      const ResourceToken& next = tokens_.Peek();
      switch (next.kind) {
        case Kind::kError:
          return false;
        case Kind::kBegin:
          return tokens_.SkipBlock(tokens_.Next());
        case Kind::kEnd:
          return tokens_.Fail(next, "END without BEGIN");
        case Kind::kEndOfScript:
          return has_block ? tokens_.Fail(type, type.text + " without BEGIN") : true;
        default:
          break;
      }
      if (!has_block && !next.IsOnLineOf(type)) return true;
      tokens_.Next();
    }
  }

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
          ResourceString{static_cast<int>(*id), std::move(text.text), Location(first)});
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
  if (!ScriptReader(tokens, result).Read()) {
    error = tokens.error();
    return std::nullopt;
  }
  return result;
}

}  // namespace vorn

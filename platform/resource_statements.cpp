/*
 * Steps through a script statement by statement, handing registered types to their handlers and
 * skipping the rest by shape alone. Walk takes the first token of each statement and picks the
 * route: string table, one-line statement, or a resource whose second token is its type. Handlers
 * have to be registered before Walk, and a route that succeeds must leave the shared token stream
 * at the start of the next statement, or the walk loses its place. A false from a route ends the
 * walk at once.
 */
#include "platform/resource_statements.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorn {

namespace {

using Kind = ResourceToken::Kind;

constexpr std::string_view kStringTable = "STRINGTABLE";
// Resource types whose statement always carries a BEGIN ... END block.
constexpr std::string_view kBlockTypes[] = {"DIALOG", "DIALOGEX",     "MENU",
                                            "MENUEX", "ACCELERATORS", "VERSIONINFO"};
constexpr std::string_view kLineStatements[] = {"LANGUAGE", "VERSION", "CHARACTERISTICS"};
constexpr std::string_view kMemoryOptions[] = {"MOVEABLE", "FIXED",      "PURE",       "IMPURE",
                                               "PRELOAD",  "LOADONCALL", "DISCARDABLE", "SHARED",
                                               "NONSHARED"};

template <std::size_t N>
bool IsOneOf(const ResourceToken& token, const std::string_view (&keywords)[N]) {
  return std::any_of(std::begin(keywords), std::end(keywords),
                     [&](std::string_view keyword) { return token.IsName(keyword); });
}

}  // namespace

void ResourceStatements::Register(std::string_view type, Handler handler) {
  handlers_.push_back(Registration{std::string(type), std::move(handler)});
}

bool ResourceStatements::Walk() {
  for (;;) {
    const ResourceToken token = tokens_.Next();
    if (token.kind == Kind::kEndOfScript) return true;
    if (token.kind == Kind::kError) return false;
    bool read = false;
    if (token.IsName(kStringTable)) {
      // A string table has no name before its type, so the one keyword serves as both handler
      // arguments.
      const Handler* handler = FindHandler(token);
      read = handler ? (*handler)(token, token) : SkipToBlock(token);
    } else if (IsLineStatement(token)) {
      // Tested ahead of the name case, which would take LANGUAGE for a resource's name.
      read = SkipRestOfLine(tokens_, token);
    } else if (token.kind == Kind::kName || token.kind == Kind::kNumber) {
      read = ReadResource(token);
    } else {
      read = tokens_.Fail(token, "resource statement expected, found " + token.Describe());
    }
    if (!read) return false;
  }
}

const ResourceStatements::Handler* ResourceStatements::FindHandler(
    const ResourceToken& type) const {
  // When a type is registered twice, the first handler wins.
  const auto found =
      std::find_if(handlers_.begin(), handlers_.end(),
                   [&](const Registration& entry) { return type.IsName(entry.type); });
  return found == handlers_.end() ? nullptr : &found->handler;
}

bool ResourceStatements::ReadResource(const ResourceToken& name) {
  const ResourceToken type = tokens_.Next();
  if (type.kind == Kind::kError) return false;
  if (type.kind != Kind::kName && type.kind != Kind::kNumber) {
    return tokens_.Fail(type, "resource type expected after " + name.Describe() + ", found " +
                                  type.Describe());
  }
  // In second place STRINGTABLE does not reach its handler; it is skipped as a line resource, with
  // its block if one follows.
  if (!type.IsName(kStringTable)) {
    if (const Handler* handler = FindHandler(type)) return (*handler)(name, type);
  }
  if (IsOneOf(type, kBlockTypes)) return SkipToBlock(type);
  return SkipLineResource(type);
}

// Option tokens up to BEGIN, then the block.
bool ResourceStatements::SkipToBlock(const ResourceToken& type) {
  for (;;) {
    const ResourceToken token = tokens_.Next();
    switch (token.kind) {
      case Kind::kBegin:
        return tokens_.SkipBlock(token);
      case Kind::kError:
        return false;
      case Kind::kEnd:
        return tokens_.Fail(token, "END without BEGIN");
      case Kind::kEndOfScript:
        return tokens_.Fail(type, type.text + " without BEGIN");
      default:
        break;
    }
  }
}

// `name TYPE ...` on one line, with a block when one follows (RCDATA, user types).
bool ResourceStatements::SkipLineResource(const ResourceToken& type) {
  for (;;) {
    const ResourceToken& next = tokens_.Peek();
    if (next.kind == Kind::kError) return false;
    // Tested before the line check, so the block may open on a later line than the header.
    if (next.kind == Kind::kBegin) return tokens_.SkipBlock(tokens_.Next());
    if (next.kind == Kind::kEnd) return tokens_.Fail(next, "END without BEGIN");
    // A token on a new line is only peeked at, so Walk still finds it as the next statement: after
    // `1 ICON "a.ico"` a following `2 ...` line is untouched.
    if (next.kind == Kind::kEndOfScript || !next.IsOnLineOf(type)) return true;
    tokens_.Next();
  }
}

bool IsLineStatement(const ResourceToken& token) { return IsOneOf(token, kLineStatements); }

bool SkipRestOfLine(ResourceTokenizer& tokens, const ResourceToken& first) {
  // Only an error on this same line fails here; one further down stays in the stream for the next
  // read.
  while (tokens.Peek().kind != Kind::kEndOfScript && tokens.Peek().IsOnLineOf(first)) {
    if (tokens.Next().kind == Kind::kError) return false;
  }
  return true;
}

// Stops at the first token that is no option and leaves it unread.
void SkipMemoryOptions(ResourceTokenizer& tokens) {
  while (IsOneOf(tokens.Peek(), kMemoryOptions)) tokens.Next();
}

std::string LocationOf(const ResourceToken& token) {
  return std::string(token.script) + ":" + std::to_string(token.line);
}

}  // namespace vorn

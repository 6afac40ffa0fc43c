#pragma once
// The top-level statements of a resource script, walked one after another.
//
// Walk() reads statements until the end of the script. A caller registers the resource types
// it reads (by type keyword, ignoring case); everything else is stepped over by its structure:
// LANGUAGE, VERSION and CHARACTERISTICS take the rest of their line; STRINGTABLE, and
// resources written `name TYPE ...` whose TYPE is DIALOG, DIALOGEX, MENU, MENUEX, ACCELERATORS
// or VERSIONINFO, take any option tokens and then their BEGIN ... END block; any other
// `name TYPE ...` takes its header line and, when one follows, its block.
//
// STRINGTABLE is the one statement without a name: its handler gets the keyword as both name
// and type. Written after a name, STRINGTABLE is an unknown type like any other.
//
// A handler is entered with the type keyword consumed and must leave the stream after the
// statement's last token; it returns false once it has failed the stream. Walk() returns false
// on the first fault (a bad token, a statement of unknown shape, a block without BEGIN or END,
// a handler's refusal); the tokenizer's error() then names the script and line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_tokenizer.h"

namespace vorn {

class ResourceStatements {
 public:
  using Handler = std::function<bool(const ResourceToken& name, const ResourceToken& type)>;

  explicit ResourceStatements(ResourceTokenizer& tokens) : tokens_(tokens) {}

  // A type registered twice keeps its first handler.
  void Register(std::string_view type, Handler handler);
  bool Walk();

 private:
  struct Registration {
    std::string type;
    Handler handler;
  };

  const Handler* FindHandler(const ResourceToken& type) const;
  bool ReadResource(const ResourceToken& name);
  bool SkipToBlock(const ResourceToken& type);
  bool SkipLineResource(const ResourceToken& type);

  ResourceTokenizer& tokens_;
  std::vector<Registration> handlers_;
};

// LANGUAGE, VERSION or CHARACTERISTICS: statements that take the rest of their line, at the
// top level and among the options before a block.
bool IsLineStatement(const ResourceToken& token);
// Skips the tokens on the line of first; false if the stream fails on the way.
bool SkipRestOfLine(ResourceTokenizer& tokens, const ResourceToken& first);
// Skips MOVEABLE, FIXED, PURE, DISCARDABLE and the other memory options of a resource header.
void SkipMemoryOptions(ResourceTokenizer& tokens);
// "vornpro.rc:12", for what a reader keeps to name in later messages.
std::string LocationOf(const ResourceToken& token);

}  // namespace vorn

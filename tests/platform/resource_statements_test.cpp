/*
 * Exercises ResourceStatements, which splits a token stream into resource statements and hands
 * those of registered types to handlers. WalkScript builds the tokenizer and the walker over the
 * same tokens, registers one recording handler per type, then runs the walk. Handler and walker
 * share one read position, so a handler must consume its statement's block before it returns true.
 * A false return ends the walk, with the reason kept in the tokenizer.
 */
#include "platform/resource_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorn {
namespace {

// Walks text as "app.rc" with a handler for each of types that records "TYPE name at" and
// steps over the statement's block, as a reader of that type would.
struct Walk {
  bool ok = false;
  std::vector<std::string> calls;
  std::string error;
};

// Types are registered before Walk, and the handler's references to walk and tokens stay valid
// because the whole walk finishes inside this function.
Walk WalkScript(std::string_view text, const std::vector<std::string_view>& types) {
  const EmbeddedFile script{"app.rc", text};
  ResourceTokenizer tokens(script, {});
  ResourceStatements statements(tokens);
  Walk walk;
  for (std::string_view type : types) {
    statements.Register(type, [&](const ResourceToken& name, const ResourceToken& keyword) {
      walk.calls.push_back(keyword.text + " " + name.text + " " + LocationOf(name));
      // Reads past options such as VERSION 2 up to the block, then lets SkipBlock consume it
      // through the matching end. Running out of script is reported at the statement's name rather
      // than at the end.
      for (;;) {
        const ResourceToken token = tokens.Next();
        if (token.kind == ResourceToken::Kind::kBegin) return tokens.SkipBlock(token);
        if (token.kind == ResourceToken::Kind::kError) return false;
        if (token.kind == ResourceToken::Kind::kEndOfScript) return tokens.Fail(name, "no block");
      }
    });
  }
  walk.ok = statements.Walk();
  walk.error = tokens.error();
  return walk;
}

// Every shape of statement between the ones a caller reads; a misstep over any of them would
// lose or invent a call.
constexpr std::string_view kMixedScript = R"rc(LANGUAGE 9, 1
VORN ICON vorn.ico
lite BITMAP MOVEABLE PURE "lite.bmp"
data RCDATA
BEGIN 1, 2, "END" END
STRINGTABLE DISCARDABLE
BEGIN
  1, "One"
END
ABOUT DIALOG 10, 10, 200, 100
STYLE WS_POPUP
CAPTION "BEGIN"
BEGIN
  CONTROL "x", 1, "pvString", 0, 4, 4, 10, 8 BEGIN END
END
keys accelerators { "^O", 201 }
1 VERSIONINFO
FILEVERSION 1, 0
BEGIN BLOCK "a" BEGIN VALUE "b", "c" END END
odd STRINGTABLE "not the nameless statement"
MAIN menu
VERSION 2
BEGIN MENUITEM "x", 1 END
)rc";

TEST(ResourceStatements, CallsTheRegisteredTypesAndStepsOverTheRest) {
  // Types match without regard to case: MENU finds the script's menu, and the recorded call shows
  // the script's own spelling.
  const Walk only_menus = WalkScript(kMixedScript, {"MENU"});
  ASSERT_TRUE(only_menus.ok) << only_menus.error;
  EXPECT_EQ(only_menus.calls, std::vector<std::string>({"menu MAIN app.rc:21"}));

  const Walk several = WalkScript(kMixedScript, {"STRINGTABLE", "ACCELERATORS", "rcdata"});
  ASSERT_TRUE(several.ok) << several.error;
  // A nameless STRINGTABLE passes its keyword as the name too, hence the doubled word. The later
  // odd STRINGTABLE has a name in front and makes no call.
  EXPECT_EQ(several.calls, std::vector<std::string>({"RCDATA data app.rc:4",
                                                     "STRINGTABLE STRINGTABLE app.rc:6",
                                                     "accelerators keys app.rc:16"}));

  const Walk none = WalkScript(kMixedScript, {});
  EXPECT_TRUE(none.ok) << none.error;
}

TEST(ResourceStatements, FaultsNameScriptAndLine) {
  struct Case {
    std::string_view text;
    std::string_view error;
  };
  const Case cases[] = {
      {"LANGUAGE 9, 1\n, x", "app.rc:2: resource statement expected, found ','"},
      {"lonely", "app.rc:1: resource type expected after 'lonely', found end of script"},
      {"A \"str\"", "app.rc:1: resource type expected after 'A', found string \"str\""},
      {"A DIALOG 1, 2, 3, 4\nSTYLE 0", "app.rc:1: DIALOG without BEGIN"},
      {"stringtable discardable", "app.rc:1: stringtable without BEGIN"},
      {"A VERSIONINFO\nEND", "app.rc:2: END without BEGIN"},
      {"data RCDATA 1, 2\nEND", "app.rc:2: END without BEGIN"},
      {"data RCDATA\nBEGIN 1, 2", "app.rc:2: BEGIN without END"},
      {"A MENU\n1 BITMAP x.bmp", "app.rc:1: no block"},  // the handler's refusal stops the walk
  };
  for (const Case& c : cases) {
    const Walk walk = WalkScript(c.text, {"MENU"});
    EXPECT_FALSE(walk.ok) << c.text;
    EXPECT_EQ(walk.error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace vorn

#pragma once
// Display strings of fields: plain text, or attributes written @NAME(argument).
//
//   @BITMAP(grnlite)            show the bitmap resource grnlite
//   @PRT()                      draw at once; accepted, every change is drawn at once anyway
//   @DLM(c)@TBL(C:\DIR\FILE)    load a table with the lines of a text file, c separating the
//                               columns (a tab when @DLM is not given)
//
// A string that does not begin with '@' is plain text. An argument ends at the ')' that is
// followed by the next '@' or the end, so a path may hold parentheses. An unknown attribute,
// a missing ')', a @DLM without exactly one character or text after the attributes is
// malformed: nullopt and an error quoting the string.
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

struct DisplayString {
  std::optional<std::string> text;    // plain text
  std::optional<std::string> bitmap;  // @BITMAP
  std::optional<std::string> table;   // @TBL: DOS path of the rows
  char delimiter = '\t';              // @DLM
};

std::optional<DisplayString> ParseDisplayString(std::string_view value, std::string& error);

}  // namespace vorn

#pragma once
// The numbered texts of the validation findings, each loaded once per environment file
// through the string loader (which asks Retry or Cancel when a text is missing and then
// gives its failure text).
#include <map>
#include <string>

namespace vorn {

class StringLoader;

class ValidationTexts {
 public:
  explicit ValidationTexts(StringLoader& strings) : strings_(strings) {}

  const std::string& Text(int id);
  // "OK", "Warning", "Error", "Critical" for the levels 0 to 3. No text exists for any other
  // level (the editor never writes one); such a level is shown as its number.
  std::string Level(int level);

 private:
  StringLoader& strings_;
  std::map<int, std::string> loaded_;
};

}  // namespace vorn

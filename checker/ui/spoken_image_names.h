#pragma once
// What a screen reader says for each picture of the checker: the light by the outcome it
// shows ("Outcome: Error", with the label texts of strings 3, 2 and 21; "Outcome: none" for
// the black light), the logo and the product name by what they show.
#include <string>
#include <vector>

namespace vorn {

class StringTable;

struct SpokenImageName {
  std::string image;  // resource name
  std::string spoken;
};

std::vector<SpokenImageName> SpokenImageNames(const StringTable& strings);

}  // namespace vorn

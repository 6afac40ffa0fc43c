#pragma once
// The text rules the settings dialogs share.
#include <string>
#include <string_view>
#include <utility>

namespace vorn {

// Whether the first 40 characters of a field hold anything but white space: what OK waits
// for in Preferences and Add Utility.
bool HasVisibleText(std::string_view text);

// A field's text cut to a setting of width characters (NUL included).
std::string CutToWidth(std::string text, int width);

// Gives a setting its new value; true when that changed it.
template <typename Value>
bool UpdateSetting(Value& setting, Value value) {
  if (setting == value) return false;
  setting = std::move(value);
  return true;
}

}  // namespace vorn

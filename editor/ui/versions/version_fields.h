#pragma once
// The checks of the version file dialog's fields, in the order the dialog makes them: date
// (mm/dd/yy or mm-dd-yyyy, years 1980 to 2107, or 80 to 207 counted from 1900), time
// (hh:mm), a time only with a date, size (0 to 16,000,000), and at least a date or a size.
// The first failure gives the number of its message and the control to focus; the entry's
// fields are only stored when every check passed.
#include <string>

#include "editor/core/document.h"

namespace vorn {

namespace version_field {
inline constexpr int kName = 102;
inline constexpr int kDate = 105;
inline constexpr int kTime = 107;
inline constexpr int kSize = 109;
}  // namespace version_field

struct VersionFieldTexts {
  std::string date;
  std::string time;
  std::string size;
};

struct FieldError {
  int message = 0;  // string number; 0 when the fields passed
  int focus = 0;    // the control that gets the focus
};

// Stores date, time and size with their check flags into entry when all pass.
FieldError ReadVersionFields(const VersionFieldTexts& texts, VersionEntry& entry);

}  // namespace vorn

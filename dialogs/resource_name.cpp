/*
 * Compares and prints resource names; a number never matches a text name, so 700 and "700" are
 * different resources.
 */
#include "dialogs/resource_name.h"

#include "platform/dos_path.h"

namespace vorn {

bool ResourceName::Matches(const ResourceName& other) const {
  if (is_number() != other.is_number()) return false;
  return is_number() ? number_ == other.number_ : EqualsIgnoreCase(name_, other.name_);
}

std::string ResourceName::Describe() const {
  return is_number() ? std::to_string(number_) : name_;
}

}  // namespace vorn

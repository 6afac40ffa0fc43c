#pragma once
// How a resource is named in a script: by number (700) or by name (VORNEDIT, vornpro).
// Names compare without regard to case, as the resource loader compares them.
#include <string>
#include <string_view>

namespace vorn {

class ResourceName {
 public:
  ResourceName() = default;
  ResourceName(int number) : number_(number) {}  // NOLINT: a number is a name
  ResourceName(std::string_view name) : name_(name) {}  // NOLINT
  ResourceName(const char* name) : name_(name) {}  // NOLINT

  bool is_number() const { return name_.empty(); }
  int number() const { return number_; }
  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty() && number_ < 0; }

  bool Matches(const ResourceName& other) const;
  std::string Describe() const;  // "700" or "VORNEDIT"

 private:
  int number_ = -1;
  std::string name_;
};

}  // namespace vorn

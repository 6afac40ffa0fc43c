#pragma once
// The requirement letter of every validation rule: the section, line or parameter must be
// present, may be present, or must not be present. Any other letter is a rule the tests pass
// over.
namespace vorn::requirement {

inline constexpr char kRequired = 'r';
inline constexpr char kOptional = 'o';
inline constexpr char kForbidden = 'f';

}  // namespace vorn::requirement

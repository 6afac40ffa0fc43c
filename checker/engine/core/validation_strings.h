/*
 * Names the numbers of the texts used to report validation results. Each number has to agree with
 * the one its text carries in the resources, so the two change together.
 */
#pragma once
// Numbers of the validation test's texts: resources/validation.rc, and the level texts and
// "File not found." that it shares with version checking.
namespace vorn::validation_string {

inline constexpr int kWarning = 2;
inline constexpr int kError = 3;
inline constexpr int kRequiredLineNotFound = 4;
inline constexpr int kLineNotAllowed = 5;
inline constexpr int kRequiredParameterNotFound = 6;
inline constexpr int kShouldBeLessThan = 7;
inline constexpr int kShouldEqual = 8;
inline constexpr int kShouldBeGreaterThan = 9;
inline constexpr int kShouldNotEqual = 10;
// The numbering has gaps, here from 11 to 13, so a number can't be worked out by counting on from
// its neighbour.
inline constexpr int kLine = 11;
inline constexpr int kShouldBeOneOf = 13;
inline constexpr int kNotInRange = 14;
inline constexpr int kValidatedUsing = 16;
inline constexpr int kNotAllowed = 17;
inline constexpr int kMayBeAnything = 18;
inline constexpr int kOpenError = 19;
inline constexpr int kCritical = 20;
inline constexpr int kShouldBeBlank = 22;
inline constexpr int kIsInRange = 28;
inline constexpr int kIsOneOf = 29;
inline constexpr int kOk = 30;
inline constexpr int kDoesNotEqual = 33;
// These three run greater, equal, less, the reverse of 7 to 9, so no fixed offset leads from one
// set to the other.
inline constexpr int kIsGreaterThan = 34;
inline constexpr int kIsEqualTo = 35;
inline constexpr int kIsLessThan = 36;
inline constexpr int kWasFound = 37;
inline constexpr int kIsDefined = 38;
inline constexpr int kRequiredSectionNotFound = 39;
inline constexpr int kFileNotFound = 601;
inline constexpr int kFileNotAllowed = 8060;
inline constexpr int kOutOfStep = 8061;

}  // namespace vorn::validation_string

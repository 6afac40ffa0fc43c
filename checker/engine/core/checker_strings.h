/*
 * Names, as compile-time constants, the numbers under which the code asks for its texts; a value
 * changed here but not in the resource script makes a lookup find another text or none.
 */
#pragma once
// Numbers of the checker's texts in resources/vornpro.rc.
namespace vorn::checker_string {

inline constexpr int kSecondInstance = 23;
inline constexpr int kCheckingVersions = 24;
inline constexpr int kLookingForChanges = 25;
inline constexpr int kValidatingLines = 26;
inline constexpr int kNoFurtherInformation = 504;
inline constexpr int kVersion = 505;
inline constexpr int kInitializationFileNotFound = 506;
inline constexpr int kEnvironmentFileNotFound = 507;
inline constexpr int kUnableToRun = 509;
inline constexpr int kUser = 518;
inline constexpr int kConfigurationFileNotFound = 519;
inline constexpr int kSpecifyAlternateFile = 520;
inline constexpr int kBadVersion = 522;
inline constexpr int kAlreadyConfigured = 555;
// Lies between 610 and 612 of checks_string, whose texts come from another script; the two headers
// have no number in common.
inline constexpr int kChangesHeading = 611;
inline constexpr int kEnvironmentFileFilter = 644;
inline constexpr int kLogFileFilter = 646;
inline constexpr int kChangeDefaultConfigurationCaption = 679;
inline constexpr int kChangeDefaultConfiguration = 680;
inline constexpr int kLogTruncated = 8020;
inline constexpr int kLogNotWritten = 8021;
inline constexpr int kResultFileNotWritten = 8022;
inline constexpr int kSettingsNotSaved = 8023;
inline constexpr int kStampNotWritten = 8062;
inline constexpr int kFirstDosError = 9001;  // 9001-9067: the DOS error table
// Follows directly on the table's 67 numbers, so a text added at 9068 or above must not collide
// with this one.
inline constexpr int kUnknownError = 9068;
inline constexpr int kResourceFailure = 9998;
inline constexpr int kMemoryFailure = 9999;

}  // namespace vorn::checker_string

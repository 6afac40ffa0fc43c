#pragma once
// DOS extended error codes as the programs report them, and their mapping from host errno.
namespace vorn {

namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kInvalidFunction = 1;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kInvalidData = 13;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kCurrentDirectory = 16;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kWriteProtect = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kSharingViolation = 32;
inline constexpr int kFileExists = 80;
inline constexpr int kCannotMake = 82;
inline constexpr int kInvalidParameter = 87;
}  // namespace dos_error

// The DOS error nearest to a host errno. ENOENT is "file not found" when the containing
// directory exists and "path not found" otherwise, as DOS distinguishes them.
int DosErrorFromErrno(int host_errno, bool parent_directory_exists = true);

}  // namespace vorn

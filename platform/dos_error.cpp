/*
 * Maps host errno values onto the smaller set of DOS codes, so several host errors share one
 * answer and unlisted ones become a general failure.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace vorn {

int DosErrorFromErrno(int host_errno, bool parent_directory_exists) {
  switch (host_errno) {
    case 0:
      return dos_error::kNone;
    case ENOENT:
      // Errno alone cannot tell which part of the path was missing, so the caller has to say; the
      // flag affects no other case.
      return parent_directory_exists ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      // Here the path itself could not be followed, so this holds even when the parent directory
      // exists.
      return dos_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
      return dos_error::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case ENOMEM:
      return dos_error::kNotEnoughMemory;
    case EXDEV:
      return dos_error::kNotSameDevice;
    case EROFS:
      return dos_error::kWriteProtect;
    // DOS has no "disk full" among these codes; a write that cannot complete is a write fault.
    case ENOSPC:
    case EDQUOT:
      return dos_error::kWriteFault;
    case EBUSY:
    case ETXTBSY:
      return dos_error::kSharingViolation;
    case EEXIST:
      return dos_error::kFileExists;
    case EINVAL:
      return dos_error::kInvalidParameter;
    case EBADF:
      return dos_error::kInvalidHandle;
    default:
      return dos_error::kGeneralFailure;
  }
}

}  // namespace vorn

/*
 * Checks how host errno values turn into DOS error numbers, first through a table for the
 * one-argument call, then with the flag that tells whether the file's directory exists. That flag
 * decides the answer for ENOENT but leaves EACCES alone.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vorn {
namespace {

TEST(DosErrorTest, MapsHostErrnoToTheNearestDosError) {
  // Several host errors share one DOS number, so the mapping cannot be reversed: 5 may be EACCES,
  // EPERM, EISDIR or ENOTEMPTY.
  const std::pair<int, int> cases[] = {
      {0, 0},           {ENOENT, 2},  {ENOTDIR, 3},      {ENAMETOOLONG, 3}, {ELOOP, 3},
      {EACCES, 5},      {EPERM, 5},   {EISDIR, 5},       {ENOTEMPTY, 5},    {EMFILE, 4},
      {ENFILE, 4},      {ENOMEM, 8},  {EXDEV, 17},       {EROFS, 19},       {ENOSPC, 29},
      {EIO, 31},        {EBUSY, 32},  {ETXTBSY, 32},     {EEXIST, 80},      {EINVAL, 87},
      {EBADF, 6},       {EPIPE, 31},  {ECONNREFUSED, 31},
  };
  for (const auto& [host_errno, dos] : cases) {
    EXPECT_EQ(DosErrorFromErrno(host_errno), dos) << "errno " << host_errno;
  }
}

TEST(DosErrorTest, MissingFileIsPathNotFoundWhenItsDirectoryIsMissing) {
  EXPECT_EQ(DosErrorFromErrno(ENOENT, true), dos_error::kFileNotFound);
  EXPECT_EQ(DosErrorFromErrno(ENOENT, false), dos_error::kPathNotFound);
  EXPECT_EQ(DosErrorFromErrno(EACCES, false), dos_error::kAccessDenied);
}

}  // namespace
}  // namespace vorn

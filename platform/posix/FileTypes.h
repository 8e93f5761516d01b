// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What platform/FileHandle.h names, on POSIX: descriptors, stat and errno.

#include <cerrno>
#include <sys/stat.h>

namespace ebo {

using FileHandle = int;
inline constexpr FileHandle NoFileHandle = -1;
using FileInfo = struct stat;

// The errors the portable layers name.
namespace SystemError {
inline constexpr int Cancelled = ECANCELED;
inline constexpr int IsAFolder = EISDIR;
inline constexpr int WouldBlock = EAGAIN;
inline constexpr int NotFound = ENOENT;
inline constexpr int IsALink = ELOOP;
inline constexpr int Busy = EBUSY;
inline constexpr int OtherDevice = EXDEV;
inline constexpr int TooDeep = EMFILE;
inline constexpr int InUse = ETXTBSY;
inline constexpr int ReservedName = -1;  // POSIX reserves no name but "." and ".."
}  // namespace SystemError

}  // namespace ebo

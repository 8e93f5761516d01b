// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What platform/FileHandle.h names, on Windows: HANDLEs, what
// GetFileInformationByHandle says, and system error codes. Spelled without
// <windows.h>, which the portable layers do not see.

#include <cstdint>

namespace ebo {

using FileHandle = void*;  // a HANDLE
inline FileHandle const NoFileHandle = reinterpret_cast<FileHandle>(-1);  // INVALID_HANDLE_VALUE

struct FileInfo {
    std::uint32_t type = 0;  // FILE_TYPE_DISK, _CHAR or _PIPE
    std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_*, for files on a disk
    std::uint64_t size = 0;
    // The volume's serial number and the file's index: which file it is;
    // 0 where the system does not tell.
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t lastWrite = 0;  // in 100 ns since 1601
};

// The errors the portable layers name.
namespace SystemError {
inline constexpr int Cancelled = 1223;  // ERROR_CANCELLED
inline constexpr int IsAFolder = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
inline constexpr int WouldBlock = 10035;  // WSAEWOULDBLOCK: no file here is non-blocking
inline constexpr int NotFound = 2;  // ERROR_FILE_NOT_FOUND
inline constexpr int IsALink = 1921;  // ERROR_CANT_RESOLVE_FILENAME
inline constexpr int Busy = 170;  // ERROR_BUSY
inline constexpr int OtherDevice = 17;  // ERROR_NOT_SAME_DEVICE
inline constexpr int TooDeep = 4;  // ERROR_TOO_MANY_OPEN_FILES
inline constexpr int InUse = 32;  // ERROR_SHARING_VIOLATION
// ebo's own refusal of a name Windows keeps for devices: ERROR_INVALID_NAME
// with the bit Windows leaves to programs, told apart from the system's own
// (a name holding < or |), and described with the system's text.
inline constexpr int ReservedName = 0x20000000 | 123;
}  // namespace SystemError

}  // namespace ebo

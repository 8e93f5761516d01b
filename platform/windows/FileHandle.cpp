// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/FileHandle.h"

#include <algorithm>
#include <cassert>
#include <windows.h>

namespace ebo {
namespace {

static_assert(SystemError::Cancelled == ERROR_CANCELLED && SystemError::NotFound == ERROR_FILE_NOT_FOUND &&
              SystemError::Busy == ERROR_BUSY && SystemError::IsALink == ERROR_CANT_RESOLVE_FILENAME &&
              SystemError::OtherDevice == ERROR_NOT_SAME_DEVICE);

// ReadFile and WriteFile take at most a DWORD's worth at once.
constexpr std::size_t LargestTransfer = 1u << 30;

}  // namespace

long FileRead(FileHandle handle, void* buffer, std::size_t count)
{
    DWORD got = 0;
    if (::ReadFile(handle, buffer, static_cast<DWORD>(std::min(count, LargestTransfer)), &got, nullptr))
        return static_cast<long>(got);
    // The writer of a pipe has closed it: its end, as on POSIX.
    if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    return -1;
}

long FileReadAtStart(FileHandle handle, void* buffer, std::size_t count)
{
    // A read at an offset moves a synchronous handle's position: it is put back.
    LARGE_INTEGER position {};
    if (!::SetFilePointerEx(handle, LARGE_INTEGER {}, &position, FILE_CURRENT))
        return -1;
    OVERLAPPED start {};
    DWORD got = 0;
    const bool read = ::ReadFile(handle, buffer, static_cast<DWORD>(std::min(count, LargestTransfer)), &got, &start) ||
        ::GetLastError() == ERROR_HANDLE_EOF;
    const DWORD error = ::GetLastError();
    if (!::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN))
        return -1;
    if (!read) {
        ::SetLastError(error);
        return -1;
    }
    return static_cast<long>(got);
}

long FileWrite(FileHandle handle, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        DWORD put = 0;
        if (!::WriteFile(handle, bytes + done, static_cast<DWORD>(std::min(count - done, LargestTransfer)), &put,
                         nullptr))
            return -1;
        done += put;
    }
    return static_cast<long>(done);
}

void CloseFile(FileHandle handle) { ::CloseHandle(handle); }

int LastSystemError() { return static_cast<int>(::GetLastError()); }

// Asked piece by piece: Wine refuses GetFileInformationByHandle for a
// redirected standard input, whose other pieces it tells.
bool DescribeFile(FileHandle handle, FileInfo* info)
{
    *info = FileInfo {};
    ::SetLastError(NO_ERROR);
    info->type = ::GetFileType(handle);
    if (info->type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR)
        return false;
    if (info->type != FILE_TYPE_DISK)
        return true;
    FILE_BASIC_INFO basic {};
    FILE_STANDARD_INFO standard {};
    if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard))
        return false;
    info->attributes = basic.FileAttributes;
    info->lastWrite = basic.LastWriteTime.QuadPart;
    info->size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    // Which file it is, where the system tells.
    if (BY_HANDLE_FILE_INFORMATION found {}; ::GetFileInformationByHandle(handle, &found)) {
        info->volume = found.dwVolumeSerialNumber;
        info->index = (static_cast<std::uint64_t>(found.nFileIndexHigh) << 32) | found.nFileIndexLow;
    }
    return true;
}

bool IsRegularFile(const FileInfo& info)
{
    return info.type == FILE_TYPE_DISK && !(info.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool IsFolder(const FileInfo& info)
{
    return info.type == FILE_TYPE_DISK && (info.attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint64_t RegularFileSize(const FileInfo& info) { return IsRegularFile(info) ? info.size : 0; }

// Files whose identity is not told are not taken for the same.
bool SameFile(const FileInfo& one, const FileInfo& other)
{
    return one.type == FILE_TYPE_DISK && other.type == FILE_TYPE_DISK && one.index != 0 && one.volume == other.volume &&
        one.index == other.index;
}

bool SameVersion(const FileInfo& before, const FileInfo& after)
{
    return before.size == after.size && before.lastWrite == after.lastWrite;
}

FileHandle StandardInput() { return ::GetStdHandle(STD_INPUT_HANDLE); }

FileHandle StandardOutput() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

FileHandle StandardError() { return ::GetStdHandle(STD_ERROR_HANDLE); }

// A console, not NUL, which _isatty takes for one.
bool IsTerminal(FileHandle handle)
{
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

bool StopRequested(FileHandle stopRequest)
{
    return stopRequest != NoFileHandle && stopRequest != nullptr &&
        ::WaitForSingleObject(stopRequest, 0) == WAIT_OBJECT_0;
}

// A pipe's read waits in ReadFile itself; the stop is looked at between reads.
bool WaitForInput(FileHandle, FileHandle stopRequest, bool* stopped)
{
    *stopped = StopRequested(stopRequest);
    return true;
}

StopRequest::~StopRequest()
{
    if (handle_ != NoFileHandle)
        ::CloseHandle(handle_);
}

bool StopRequest::Make()
{
    assert(handle_ == NoFileHandle);
    // Manual reset: once set, it stays set for every look.
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handle_ = event ? event : NoFileHandle;
    return event != nullptr;
}

void StopRequest::Set() { ::SetEvent(handle_); }

}  // namespace ebo

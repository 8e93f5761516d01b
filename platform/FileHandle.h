// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Open files as every platform gives them: a descriptor on POSIX, a HANDLE
// on Windows. Binary and unbuffered; interrupted calls are retried. Errors
// are the system's own numbers (errno, or GetLastError), which
// SystemReason() words.

#if defined(_WIN32)
#include "platform/windows/FileTypes.h"
#else
#include "platform/posix/FileTypes.h"
#endif

#include <cstddef>
#include <cstdint>
#include <utility>

namespace ebo {

// Bytes placed at the start of buffer (0 at the end), or -1 (one read).
[[nodiscard]] long FileRead(FileHandle handle, void* buffer, std::size_t count);

// The same from the file's start, leaving its offset where it is; for
// regular files.
[[nodiscard]] long FileReadAtStart(FileHandle handle, void* buffer, std::size_t count);

// Writes all count bytes, in as many writes as it takes; returns count, or
// -1 when any of them could not be written (disk full, file-size limit).
[[nodiscard]] long FileWrite(FileHandle handle, const void* buffer, std::size_t count);

void CloseFile(FileHandle handle);

// The error of the call that failed last in this thread.
int LastSystemError();

// What an open file is; false with the error set when it cannot be told.
[[nodiscard]] bool DescribeFile(FileHandle handle, FileInfo* info);
bool IsRegularFile(const FileInfo& info);
bool IsFolder(const FileInfo& info);
// A regular file's size; 0 for anything else, a FIFO or a device, whose
// stated size is not to be trusted.
std::uint64_t RegularFileSize(const FileInfo& info);
// The same file, reached twice.
bool SameFile(const FileInfo& one, const FileInfo& other);
// Neither its size nor its modification time changed: gzip's test of a
// file written to while it was read.
bool SameVersion(const FileInfo& before, const FileInfo& after);

FileHandle StandardInput();
FileHandle StandardOutput();
FileHandle StandardError();
// A terminal or console, where people type and read, not a file or pipe.
bool IsTerminal(FileHandle handle);

// Whether stopRequest (see ShiftOptions; NoFileHandle for none) asks the
// work to stop.
bool StopRequested(FileHandle stopRequest);

// Waits until a stream has data or its end, or until a stop is requested
// (then *stopped). False with the error set when it cannot wait.
[[nodiscard]] bool WaitForInput(FileHandle input, FileHandle stopRequest, bool* stopped);

// A request to stop, made on one thread and looked at by the work on
// another (ShiftOptions::stopRequest): an eventfd on POSIX, an event on
// Windows.
class StopRequest {
public:
    StopRequest() = default;
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    // Makes it ready to be set; false with the error set when it cannot be.
    [[nodiscard]] bool Make();
    // Once made: from now on StopRequested(Handle()) is true.
    void Set();
    FileHandle Handle() const { return handle_; }

private:
    FileHandle handle_ = NoFileHandle;
};

// Owns one open file and closes it once.
class UniqueFile {
public:
    UniqueFile() = default;
    explicit UniqueFile(FileHandle handle)
        : handle_(handle)
    {
    }
    UniqueFile(UniqueFile&& other) noexcept
        : handle_(other.Release())
    {
    }
    UniqueFile& operator=(UniqueFile&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    UniqueFile(const UniqueFile&) = delete;
    UniqueFile& operator=(const UniqueFile&) = delete;
    ~UniqueFile() { Reset(); }

    FileHandle Get() const { return handle_; }
    bool Valid() const { return handle_ != NoFileHandle; }

    // Gives up ownership without closing.
    [[nodiscard]] FileHandle Release() { return std::exchange(handle_, NoFileHandle); }

    void Reset(FileHandle handle = NoFileHandle)
    {
        if (Valid())
            CloseFile(handle_);
        handle_ = handle;
    }

private:
    FileHandle handle_ = NoFileHandle;
};

}  // namespace ebo

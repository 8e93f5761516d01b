// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"

#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ebo {

FileHandle FileOpenAt(int folder, const char* name, int flags, mode_t mode)
{
    // O_CLOEXEC is added to every open, so no descriptor opened here is inherited by a program
    // started with exec.
    return RetryInterrupted([&] { return ::openat(folder, name, flags | O_CLOEXEC, mode); });
}

long FileRead(FileHandle handle, void* buffer, std::size_t count)
{
    return static_cast<long>(RetryInterrupted([&] { return ::read(handle, buffer, count); }));
}

long FileReadAtStart(FileHandle handle, void* buffer, std::size_t count)
{
    // pread reads from offset 0 without moving the descriptor's own offset, so a later FileRead
    // continues where it was.
    return static_cast<long>(RetryInterrupted([&] { return ::pread(handle, buffer, count, 0); }));
}

long FileWrite(FileHandle handle, const void* buffer, std::size_t count)
{
    // write may put fewer bytes than asked, so the loop goes on from where the last write stopped:
    // for count 100, a first write of 60 is followed by one of 40 from bytes + 60. The count is
    // returned only once all is written; -1, with write's errno, at the first failure.
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = RetryInterrupted([&] { return ::write(handle, bytes + done, count - done); });
        if (put < 0)
            return -1;
        done += static_cast<std::size_t>(put);
    }
    return static_cast<long>(done);
}

// Never retried: on Linux the descriptor is gone even when interrupted.
void CloseFile(FileHandle handle) { ::close(handle); }

int LastSystemError() { return errno; }

bool DescribeFile(FileHandle handle, FileInfo* info) { return ::fstat(handle, info) == 0; }

bool IsRegularFile(const FileInfo& info) { return S_ISREG(info.st_mode); }

bool IsFolder(const FileInfo& info) { return S_ISDIR(info.st_mode); }

std::uint64_t RegularFileSize(const FileInfo& info)
{
    // A FIFO's or device's st_size is no content length, so anything but a regular file counts as
    // 0 bytes.
    return S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool SameFile(const FileInfo& one, const FileInfo& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool SameVersion(const FileInfo& before, const FileInfo& after)
{
    // Size and modification time down to the nanosecond; device and inode are left to SameFile.
    return after.st_size == before.st_size && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
}

FileHandle StandardInput() { return STDIN_FILENO; }

FileHandle StandardOutput() { return STDOUT_FILENO; }

FileHandle StandardError() { return STDERR_FILENO; }

bool IsTerminal(FileHandle handle) { return ::isatty(handle) == 1; }

bool StopRequested(FileHandle stopRequest)
{
    pollfd watched {stopRequest, POLLIN, 0};
    // Timeout 0 looks without waiting. Nothing ever reads the eventfd, so once set it stays
    // readable. A negative handle, NoFileHandle, is never polled and means no stop.
    return stopRequest >= 0 && RetryInterrupted([&] { return ::poll(&watched, 1, 0); }) > 0 &&
        (watched.revents & POLLIN);
}

// Sources are opened non-blocking, so that a FIFO cannot hang the open; a
// FIFO that no writer has opened yet is waited on here (a read would say
// "end" at once), as cat waits in its open.
bool WaitForInput(FileHandle input, FileHandle stopRequest, bool* stopped)
{
    pollfd watched[2] = {{input, POLLIN, 0}, {stopRequest, POLLIN, 0}};
    const nfds_t count = stopRequest >= 0 ? 2 : 1;
    // Timeout -1 waits without limit until input is readable or the stop handle is; without a stop
    // handle only input is watched. False, with poll's errno, when poll fails.
    if (RetryInterrupted([&] { return ::poll(watched, count, -1); }) < 0)
        return false;
    *stopped = count == 2 && (watched[1].revents & POLLIN);
    return true;
}

StopRequest::~StopRequest()
{
    if (handle_ != NoFileHandle)
        ::close(handle_);
}

bool StopRequest::Make()
{
    assert(handle_ == NoFileHandle);
    // The counter starts at 0, so the handle is not readable until Set; Make may be called only
    // once, on a request with no handle.
    handle_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return handle_ != NoFileHandle;
}

void StopRequest::Set()
{
    // Adding 1 makes the counter nonzero and the handle readable for StopRequested and
    // WaitForInput; a second Set only raises the counter.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(handle_, &one, sizeof one);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/StandardStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

namespace ebo {

bool OpenClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only a descriptor that fcntl reports as closed (EBADF) is reopened; an open one, or any
        // other error, leaves it as it is.
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free descriptor is fd itself: 0 to 2 are filled in order.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // When /dev/null lands on another descriptor, or cannot be opened, that descriptor is
        // closed and the whole call fails.
        if (opened != fd) {
            if (opened >= 0)
                ::close(opened);
            return false;
        }
    }
    return true;
}

std::optional<FileHandle> OpenStreamNamed(const std::string& name)
{
    // The standard outputs are named without opening anything.
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        // Whatever follows the prefix must be 1 to 8 digits: "/dev/fd/3" gives 3, while "/dev/fd/"
        // or "/dev/fd/x" matches neither prefix. Eight digits keep atoi within int.
        const std::string number = name.substr(std::min(prefix.size(), name.size()));
        if (name.rfind(prefix, 0) == 0 && !number.empty() && number.size() < 9 &&
            number.find_first_not_of("0123456789") == std::string::npos)
            return std::atoi(number.c_str());
    }
    return std::nullopt;
}

void WriteText(std::FILE* stream, const std::string& text) { std::fputs(text.c_str(), stream); }

// POSIX offers no console stop request, so there is no handle to watch.
FileHandle ConsoleStopRequest() { return NoFileHandle; }

int CloseStream(std::FILE* stream)
{
    const bool earlierFailure = std::ferror(stream) != 0;
    const bool pending = __fpending(stream) != 0;
    const bool closeFailed = std::fclose(stream) != 0;
    // A stream fails if it erred earlier, or if fclose fails while data was pending or with any
    // error but EBADF. An already closed descriptor with nothing pending counts as closed.
    if (earlierFailure || (closeFailed && (pending || errno != EBADF))) {
        // With only the earlier error, errno is cleared so that no unrelated value is reported.
        if (!closeFailed)
            errno = 0;
        return EOF;
    }
    return 0;
}

}  // namespace ebo

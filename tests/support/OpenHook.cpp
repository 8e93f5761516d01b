// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "support/OpenHook.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>
#include <utility>

extern "C" {
int __real_openat(int folder, const char* name, int flags, ...);
int __real___openat_2(int folder, const char* name, int flags);
int __real_open(const char* name, int flags, ...);
int __real___open_2(const char* name, int flags);
ssize_t __real_pread(int fd, void* buffer, size_t count, off_t offset);
}

namespace ebo::test {
namespace {

struct Hook {
    std::string name;
    std::function<void()> action;

    // Runs the action once if path's last part is the name.
    void RunFor(const char* path)
    {
        if (!action)
            return;
        const char* slash = std::strrchr(path, '/');
        if (name != (slash ? slash + 1 : path))
            return;
        std::exchange(action, nullptr)();
    }
};

Hook before;
Hook after;
int preadError = 0;

}  // namespace

void BeforeOpening(const std::string& name, std::function<void()> action) { before = {name, std::move(action)}; }

void AfterOpening(const std::string& name, std::function<void()> action) { after = {name, std::move(action)}; }

void FailNextPread(int error) { preadError = error; }

}  // namespace ebo::test

namespace {

// The hooks around one open, its errno kept for the caller.
template <typename Open> int AroundOpening(const char* name, Open open)
{
    ebo::test::before.RunFor(name);
    const int fd = open();
    const int error = errno;
    ebo::test::after.RunFor(name);
    errno = error;
    return fd;
}

// The mode, which the caller passes only when it creates.
mode_t ModeOf(int flags, va_list arguments)
{
    return flags & (O_CREAT | __O_TMPFILE) ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

}  // namespace

extern "C" {

int __wrap_openat(int folder, const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return AroundOpening(name, [&] { return __real_openat(folder, name, flags, mode); });
}

// What a fortified build calls where the flags are not known at compile time.
int __wrap___openat_2(int folder, const char* name, int flags)
{
    return AroundOpening(name, [&] { return __real___openat_2(folder, name, flags); });
}

int __wrap_open(const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return AroundOpening(name, [&] { return __real_open(name, flags, mode); });
}

int __wrap___open_2(const char* name, int flags)
{
    return AroundOpening(name, [&] { return __real___open_2(name, flags); });
}

ssize_t __wrap_pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (const int error = std::exchange(ebo::test::preadError, 0)) {
        errno = error;
        return -1;
    }
    return __real_pread(fd, buffer, count, offset);
}
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/FolderWalk.h"

#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace ebo {
namespace {

// Descriptors left for the files themselves and what working on them opens.
constexpr rlim_t DescriptorsKeptFree = 16;

bool IsDotOrDotDot(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

int ListFolder(const OpenedFolder& opened, std::vector<FolderEntry>* entries)
{
    const int folder = opened.Get();
    // Records are read in place through a dirent64 pointer, so the buffer is aligned for that
    // type.
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        // getdents64 fills the buffer with whole records and returns 0 once the folder is
        // exhausted; the loop runs until then, always through the opened descriptor.
        const ssize_t got = RetryInterrupted([&] { return ::getdents64(folder, buffer, sizeof buffer); });
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // d_reclen covers the record with its padding, so this steps to the next record.
            at += entry->d_reclen;
            if (IsDotOrDotDot(entry->d_name))
                continue;
            unsigned char type = entry->d_type;
            // Some filesystems leave d_type unknown; then fstatat, without following links,
            // decides, so a link never counts as a file or folder.
            if (type == DT_UNKNOWN) {
                struct stat info { };
                if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;  // gone meanwhile
                // Links, FIFOs, devices and sockets become DT_UNKNOWN and are dropped below.
                type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            // Entries are appended; whatever entries held before is kept.
            if (type == DT_REG || type == DT_DIR)
                entries->push_back({entry->d_name, type == DT_DIR});
        }
    }
    // 0 on success; on failure the errno, with the entries listed up to then left in place.
    return 0;
}

std::size_t DeepestFolderLevel()
{
    rlimit limit {};
    // 1024 when the limit cannot be read or there is none.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    // A limit of 1024 gives 1008 levels; a limit of 32 or less, such as 20, gives 16.
    return limit.rlim_cur > 2 * DescriptorsKeptFree ? static_cast<std::size_t>(limit.rlim_cur - DescriptorsKeptFree)
                                                    : DescriptorsKeptFree;
}

std::shared_ptr<const OpenedFolder> EnterFolder(const OpenedFolder& parent, const std::string& name, int* error)
{
    // O_NOFOLLOW with O_DIRECTORY makes the open fail for a name swapped meanwhile for a link or a
    // file, rather than leading elsewhere.
    UniqueFd inner(FileOpenAt(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (inner.Valid())
        return std::make_shared<const OpenedFolder>(std::move(inner));
    // Not a folder any more: passed over.
    *error = errno == ELOOP || errno == ENOTDIR || errno == ENOENT ? 0 : errno;
    return nullptr;
}

int OpenFoundFile(const NameInFolder& file)
{
    // O_NOCTTY keeps a terminal put in the file's place from becoming the process's controlling
    // terminal.
    return FileOpenAt(file.Folder(), file.Name().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
}

int ResolveBelow(const NameInFolder& top, const std::string& relative, NameInFolder* resolved)
{
    NameInFolder at = top;
    std::size_t from = 0;
    // Each part before a slash is opened as a folder, links not followed; "a/b/c.txt" opens a,
    // then b, and resolves to c.txt in b.
    for (std::size_t slash; (slash = relative.find('/', from)) != std::string::npos; from = slash + 1) {
        const std::string part = relative.substr(from, slash - from);
        UniqueFd inner(FileOpenAt(at.Folder(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW));
        // The errno of the first part that cannot be opened; resolved is then left untouched.
        if (!inner.Valid())
            return errno;
        at = NameInFolder(std::move(inner), at.Sibling(part).Path(), {});
    }
    *resolved = at.Sibling(relative.substr(from));
    return 0;
}

}  // namespace ebo

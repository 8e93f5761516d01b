// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/FolderWalk.h"

#include "platform/posix/Interrupted.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {
namespace {

std::string Join(const std::string& folder, const char* name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// folderFd is the folder opened (and taken over: closed here).
void Walk(int folderFd, const std::string& path, FolderContents* contents)
{
    DIR* const listing = ::fdopendir(folderFd);
    if (!listing) {
        contents->unreadable.push_back({path, errno});
        ::close(folderFd);
        return;
    }
    std::vector<std::string> folders;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info { };
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // gone meanwhile
        if (S_ISREG(info.st_mode))
            contents->files.push_back(Join(path, entry->d_name));
        else if (S_ISDIR(info.st_mode))
            folders.emplace_back(entry->d_name);
        errno = 0;
    }
    if (errno != 0)
        contents->unreadable.push_back({path, errno});
    for (const std::string& name : folders) {
        const int inner = RetryInterrupted(
            [&] { return ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
        if (inner < 0)
            contents->unreadable.push_back({Join(path, name.c_str()), errno});
        else
            Walk(inner, Join(path, name.c_str()), contents);
    }
    ::closedir(listing);
}

}  // namespace

bool IsFolder(const std::string& name)
{
    struct stat info { };
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FolderContents RegularFilesBelow(const std::string& folder)
{
    FolderContents contents;
    const int fd = RetryInterrupted([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        contents.unreadable.push_back({folder, errno});
    else
        Walk(fd, folder, &contents);
    std::sort(contents.files.begin(), contents.files.end());
    return contents;
}

}  // namespace ebo

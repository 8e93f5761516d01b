// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/NameResolution.h"

#include "platform/posix/FileHandle.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace ebo {
namespace {

// Counted over everything one Resolver follows, folder parts and nested targets alike; the 41st
// link fails with ELOOP.
constexpr int MaxLinkHops = 40;  // as the kernel allows

int OpenAt(int folder, const std::string& name, int flags) { return FileOpenAt(folder, name.c_str(), flags); }

// The parts of a path, without empty ones; "." stands last when the path
// ends in "/", as the folder itself.
std::vector<std::string> PartsOf(const std::string& path)
{
    std::vector<std::string> parts;
    // Repeated slashes give empty parts, which are skipped: "/a//b/" gives "a", "b" and ".".
    for (std::size_t from = 0; from < path.size();) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > from)
            parts.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    // "" and "/" both give ".", so the last part is never missing.
    if (parts.empty() || path.back() == '/')
        parts.emplace_back(".");
    return parts;
}

bool IsProcFolder(int folder)
{
    struct statfs info { };
    // PROC_SUPER_MAGIC is the filesystem type of /proc.
    return ::fstatfs(folder, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// One Resolver serves one resolution, so its hop count spans the link chains met on the way;
// failure holds the errno of the first failure and, for a refused link, its path and owner.
class Resolver {
public:
    // Into the folder that holds the last part of path, from start.
    bool FolderOf(NameInFolder start, const std::string& path, NameInFolder* resolved);
    bool Follow(NameInFolder* name, struct stat* info, bool* kernelLink);

    ResolveFailure failure;

private:
    bool EnterFolder(NameInFolder* at, const std::string& part);
    bool Trusted(const NameInFolder& link, const struct stat& linkInfo, const NameInFolder& target,
                 const struct stat& targetInfo);
    bool Fail(int error)
    {
        failure.error = error;
        return false;
    }

    int hops_ = 0;
    static inline const uid_t self_ = ::geteuid();  // ebo never changes its identity
};

bool Resolver::FolderOf(NameInFolder start, const std::string& path, NameInFolder* resolved)
{
    // An empty path names nothing: ENOENT.
    if (path.empty())
        return Fail(ENOENT);
    NameInFolder at = std::move(start);
    // An absolute path, including an absolute link target, restarts at the root, opened O_PATH.
    if (path.front() == '/') {
        const int root = OpenAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY);
        if (root < 0)
            return Fail(errno);
        at = NameInFolder(UniqueFd(root), "/", {});
    }
    const std::vector<std::string> parts = PartsOf(path);
    // Every part but the last is entered; the last only names something in the final folder and is
    // not looked at here.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!EnterFolder(&at, parts[i]))
            return false;
    }
    *resolved = at.Sibling(parts.back());
    return true;
}

bool Resolver::EnterFolder(NameInFolder* at, const std::string& part)
{
    // A link in this place makes the open fail with ENOTDIR; only that error leads on to the link
    // check below, any other fails at once.
    const int folder = OpenAt(at->Folder(), part, O_PATH | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0) {
        *at = NameInFolder(UniqueFd(folder), JoinShownPath(at->FolderPath(), part), {});
        return true;
    }
    struct stat info { };
    if (errno != ENOTDIR || ::fstatat(at->Folder(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode))
        return Fail(errno == 0 ? ENOTDIR : errno);
    NameInFolder link = at->Sibling(part);
    bool kernelLink = false;
    if (!Follow(&link, &info, &kernelLink))
        return false;
    // A /proc link has no named target to check, so the kernel follows it in the open below; an
    // ordinary chain must end at a folder: ENOENT when nothing is there, ENOTDIR otherwise.
    if (!kernelLink && !S_ISDIR(info.st_mode))
        return Fail(info.st_mode == 0 ? ENOENT : ENOTDIR);
    // O_NOFOLLOW stays on for an ordinary target, so a name swapped for a link since Follow makes
    // the open fail.
    const int target = OpenAt(link.Folder(), link.Name(), O_PATH | O_DIRECTORY | (kernelLink ? 0 : O_NOFOLLOW));
    if (target < 0)
        return Fail(errno);
    *at = NameInFolder(UniqueFd(target), JoinShownPath(link.FolderPath(), link.Name()), {});
    return true;
}

bool Resolver::Follow(NameInFolder* name, struct stat* info, bool* kernelLink)
{
    *kernelLink = false;
    // Nothing there is not a failure: name stays, and st_mode 0 tells callers that nothing exists.
    if (::fstatat(name->Folder(), name->Name().c_str(), info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return Fail(errno);
        info->st_mode = 0;
        return true;
    }
    if (!S_ISLNK(info->st_mode))
        return true;
    if (++hops_ > MaxLinkHops)
        return Fail(ELOOP);
    // /proc's links name open descriptors, pipes among them, that no path leads to.
    if (IsProcFolder(name->Folder())) {
        *kernelLink = true;
        return true;
    }
    std::vector<char> text(PATH_MAX);
    const ssize_t length = ::readlinkat(name->Folder(), name->Name().c_str(), text.data(), text.size());
    if (length < 0)
        return Fail(errno);
    // readlinkat truncates without a terminating null, so a text that fills the whole buffer is
    // taken as too long.
    if (static_cast<std::size_t>(length) == text.size())
        return Fail(ENAMETOOLONG);
    NameInFolder target;
    // A relative target is resolved from the folder that holds the link.
    if (!FolderOf(name->Sibling({}), std::string(text.data(), static_cast<std::size_t>(length)), &target))
        return false;
    struct stat targetInfo { };
    // The target's own links are followed first, so each link is judged against where the whole
    // chain from it ends.
    if (!Follow(&target, &targetInfo, kernelLink) || !Trusted(*name, *info, target, targetInfo))
        return false;
    *name = std::move(target);
    *info = targetInfo;
    return true;
}

// The caller's and root's links are followed anywhere else than in a
// shared folder; another user's only to what that user owns.
bool Resolver::Trusted(const NameInFolder& link, const struct stat& linkInfo, const NameInFolder& target,
                       const struct stat& targetInfo)
{
    // Example: when root runs ebo, a link owned by uid 1000 in /tmp, owned by root, is refused as
    // shared; the same link in a folder that uid 1000 owns is followed only to what uid 1000 owns.
    const uid_t owner = linkInfo.st_uid;
    if (owner == self_)
        return true;
    const struct stat* folder = link.Opened().Info();
    if (!folder)
        return Fail(errno);
    bool trusted = !(IsSharedFolder(*folder) && owner != folder->st_uid);
    if (trusted && owner != 0) {
        // Nothing at the end yet: the folder it would be made in.
        const struct stat* pointedTo = targetInfo.st_mode != 0 ? &targetInfo : target.Opened().Info();
        if (!pointedTo)
            return Fail(errno);
        trusted = pointedTo->st_uid == owner;
    }
    if (trusted)
        return true;
    // link and linkOwner let FromResolveFailure report an UntrustedLink rather than a bare EACCES.
    failure.link = link.Path();
    failure.linkOwner = owner;
    return Fail(EACCES);
}

}  // namespace

bool IsSharedFolder(const struct stat& folder)
{
    // Mode 1777 is shared; 0777, without the sticky bit, is not.
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & (S_IWOTH | S_IWGRP));
}

std::string JoinShownPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // A folder ending in "/" gets no second one: "/" and "etc" give "/etc".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// owned_ is declared before fd_, so it holds the descriptor when fd_ copies its number.
OpenedFolder::OpenedFolder(UniqueFd folder)
    : owned_(std::move(folder))
    , fd_(owned_.Get())
{
}

const std::shared_ptr<const OpenedFolder>& OpenedFolder::Current()
{
    // The private constructor leaves owned_ empty and fd_ at AT_FDCWD, so nothing is closed; one
    // instance is made and shared.
    static const std::shared_ptr<const OpenedFolder> current(new OpenedFolder);
    return current;
}

const struct stat* OpenedFolder::Info() const
{
    // AT_EMPTY_PATH with "" describes the descriptor itself. Result and errno are kept, and errno
    // is set again on every call, so later callers see the first failure.
    if (!asked_) {
        asked_ = true;
        error_ = ::fstatat(fd_, "", &info_, AT_EMPTY_PATH) == 0 ? 0 : errno;
    }
    errno = error_;
    return error_ == 0 ? &info_ : nullptr;
}

ResolveFailure ResolveFolderOf(const std::string& path, NameInFolder* resolved)
{
    Resolver resolver;
    // FolderOf's result is not needed: failure.error stays 0 on success.
    resolver.FolderOf(NameInFolder(), path, resolved);
    return resolver.failure;
}

ResolveFailure FollowLinks(NameInFolder* name, struct stat* info, bool* kernelLink)
{
    Resolver resolver;
    resolver.Follow(name, info, kernelLink);
    return resolver.failure;
}

int OpenForReading(NameInFolder name, ResolveFailure* failure)
{
    // Most names are no link: opened at once, and looked at only if one.
    const int flags = O_RDONLY | O_NOCTTY | O_NONBLOCK;
    // ELOOP means the last part is a link; any other result, success or error, is returned as it
    // is.
    if (const int fd = OpenAt(name.Folder(), name.Name(), flags | O_NOFOLLOW); fd >= 0 || errno != ELOOP) {
        *failure = {};
        failure->error = fd < 0 ? errno : 0;
        return fd;
    }
    struct stat info { };
    bool kernelLink = false;
    if (*failure = FollowLinks(&name, &info, &kernelLink); failure->Failed())
        return -1;
    // A chain that ends at nothing is ENOENT.
    if (info.st_mode == 0) {
        failure->error = ENOENT;
        return -1;
    }
    // Only a /proc link is left to the kernel; otherwise O_NOFOLLOW makes a name swapped for a
    // link since Follow fail.
    const int fd = OpenAt(name.Folder(), name.Name(), flags | (kernelLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        failure->error = errno;
    return fd;
}

int OpenForReading(const std::string& path, ResolveFailure* failure)
{
    NameInFolder name;
    if (*failure = ResolveFolderOf(path, &name); failure->Failed())
        return -1;
    return OpenForReading(std::move(name), failure);
}

UniqueFd OpenFolderNamed(const std::string& path, ResolveFailure* failure)
{
    NameInFolder name;
    struct stat info { };
    bool kernelLink = false;
    if (*failure = ResolveFolderOf(path, &name); failure->Failed())
        return UniqueFd();
    if (*failure = FollowLinks(&name, &info, &kernelLink); failure->Failed())
        return UniqueFd();
    // O_RDONLY, not O_PATH, so that the folder can be listed.
    UniqueFd folder(OpenAt(name.Folder(), name.Name(), O_RDONLY | O_DIRECTORY | (kernelLink ? 0 : O_NOFOLLOW)));
    if (!folder.Valid())
        failure->error = errno;
    return folder;
}

std::string UserName(uid_t user)
{
    std::vector<char> buffer(4096);
    passwd entry {};
    passwd* found = nullptr;
    // Any failure, a buffer too small among them, gives the number: uid 1234 without an entry
    // becomes "1234".
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(user);
}

bool LookAtName(const NameInFolder& name, struct stat* info)
{
    return ::fstatat(name.Folder(), name.Name().c_str(), info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool DescribeNamed(const std::string& path, struct stat* info)
{
    NameInFolder place;
    bool kernelLink = false;
    // False also when the links lead to nothing, st_mode 0.
    return !ResolveFolderOf(path, &place).Failed() && !FollowLinks(&place, info, &kernelLink).Failed() &&
        info->st_mode != 0;
}

ShiftResult FromResolveFailure(const ResolveFailure& resolving, ShiftFailure failure)
{
    // An untrusted link takes over from failure and carries the owner's name.
    if (!resolving.IsUntrustedLink())
        return {failure, resolving.error};
    ShiftResult result {ShiftFailure::UntrustedLink, resolving.error};
    result.link = resolving.link;
    result.linkOwner = UserName(resolving.linkOwner);
    return result;
}

}  // namespace ebo

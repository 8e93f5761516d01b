// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/DestinationFile.h"

#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace ebo {
namespace {

constexpr std::size_t MaxHiddenStemLength = 100;  // keeps hidden names under NAME_MAX
constexpr int HiddenNameAttempts = 100;

// A call that a caught signal may interrupt, made again when it does.
int SyncToDisk(int fd)
{
    return RetryInterrupted([&] { return ::fsync(fd); });
}

ShiftResult WriteFailed(int error) { return {ShiftFailure::WriteDestination, error}; }

// Errors that mean "you may not keep this attribute here", to be skipped.
bool CannotKeep(int error) { return error == EPERM || error == EACCES || error == EOPNOTSUPP; }

// All extended attributes, ACLs among them (system.posix_acl_access).
// Returns 0, or the errno of a failure other than "may not keep this one".
int CopyExtendedAttributes(int from, int to)
{
    std::vector<char> names(1024);
    ssize_t length;
    while ((length = ::flistxattr(from, names.data(), names.size())) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    if (length < 0)
        return CannotKeep(errno) ? 0 : errno;
    std::vector<char> value(4096);
    for (const char* name = names.data(); name < names.data() + length; name += std::strlen(name) + 1) {
        ssize_t size;
        while ((size = ::fgetxattr(from, name, value.data(), value.size())) < 0 && errno == ERANGE)
            value.resize(value.size() * 4);
        if (size < 0) {
            if (errno == ENODATA || CannotKeep(errno))
                continue;
            return errno;
        }
        if (::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0) != 0 && !CannotKeep(errno))
            return errno;
    }
    return 0;
}

std::string HiddenNameFor(const std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        for (unsigned char& byte : random)
            byte = static_cast<unsigned char>(static_cast<unsigned>(::getpid()) + ++counter * 7919u);
    }
    std::string hidden = "." + name.substr(0, MaxHiddenStemLength) + ".";
    for (const unsigned char byte : random)
        hidden += Letters[byte % (sizeof Letters - 1)];
    return hidden;
}

// The permissions of a new destination: the source's, so that a private
// file stays private, with owner write so that it can be unlocked in place.
mode_t NewFileMode(const struct stat& source) { return (source.st_mode | S_IWUSR) & 0777; }

std::string ProcPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives an unnamed file a name: through its descriptor where the kernel
// allows (root, or Linux 6.10 and later), which costs no lookup in /proc;
// through /proc otherwise. Returns 0, or -1 with errno set.
int LinkUnnamedFile(int file, int folder, const char* name)
{
    static std::atomic<bool> descriptorRefused {false};
    if (!descriptorRefused) {
        if (::linkat(file, "", folder, name, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT)
            return -1;
        descriptorRefused = true;
    }
    return ::linkat(AT_FDCWD, ProcPathOf(file).c_str(), folder, name, AT_SYMLINK_FOLLOW);
}

// Asked once: a process does not gain or lose /proc while it runs.
bool ProcFdAvailable()
{
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

}  // namespace

DestinationFile::~DestinationFile() { Discard(); }

ShiftResult DestinationFile::Open(const NameInFolder& destination, const struct stat& source, bool mayReplace,
                                  DestinationLink link)
{
    struct stat found { };
    if (const ShiftResult resolved = Resolve(destination, mayReplace, link, &found); !resolved.Succeeded())
        return resolved;
    // A link that is the name itself is replaced as a new file would take a free name.
    if (found.st_mode != 0 && !S_ISLNK(found.st_mode)) {
        if (const ShiftResult used = UseExisting(found); !used.Succeeded())
            return used;
    }
    return Create(source);
}

FoundDestination DestinationFile::Find(const NameInFolder& destination)
{
    DestinationFile file;
    FoundDestination found;
    struct stat info { };
    if (found.result = file.Resolve(destination, true, DestinationLink::Followed, &info); !found.result.Succeeded())
        return found;
    switch (info.st_mode & S_IFMT) {
    case 0:
        break;
    case S_IFREG:
        found.kind = DestinationKind::RegularFile;
        break;
    case S_IFDIR:
        found.kind = DestinationKind::Folder;
        break;
    case S_IFBLK:
        found.kind = DestinationKind::BlockDevice;
        break;
    case S_IFSOCK:
        found.kind = DestinationKind::Socket;
        break;
    default:  // FIFOs and character devices
        found.kind = DestinationKind::Stream;
        found.stream.Reset(
            FileOpenAt(file.place_.Folder(), file.place_.Name().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
        if (!found.stream.Valid())
            found.result = WriteFailed(errno);
    }
    return found;
}

// What is at the destination's name, its links followed as link says:
// found's mode is 0 when nothing is.
ShiftResult DestinationFile::Resolve(const NameInFolder& destination, bool mayReplace, DestinationLink link,
                                     struct stat* found)
{
    place_ = destination;
    const std::string& name = place_.Name();
    if (name.empty() || name == "." || name == "..")
        return WriteFailed(EISDIR);
    if (::fstatat(place_.Folder(), name.c_str(), found, AT_SYMLINK_NOFOLLOW) != 0) {
        found->st_mode = 0;
        return errno == ENOENT ? ShiftResult {} : WriteFailed(errno);
    }
    // Without -f anything at the name counts as there, even a dangling
    // link or a FIFO, as gzip and cp -n see it; nothing there is opened.
    if (!mayReplace)
        return {ShiftFailure::DestinationExists, EEXIST};
    if (S_ISLNK(found->st_mode) && link == DestinationLink::Followed) {
        bool kernelLink = false;
        if (const ResolveFailure failure = FollowLinks(&place_, found, &kernelLink); failure.Failed())
            return FromResolveFailure(failure, ShiftFailure::WriteDestination);
        // A descriptor of /proc: no name to write a file under.
        if (kernelLink)
            return WriteFailed(EOPNOTSUPP);
        if (found->st_mode == 0)
            return {};
    }
    // In a shared folder, what another user planted is not replaced,
    // whatever fs.protected_* say; their links are not followed either.
    const struct stat* folder = place_.Opened().Info();
    if (!folder)
        return WriteFailed(errno);
    if (IsSharedFolder(*folder) && found->st_uid != folder->st_uid && found->st_uid != ::geteuid())
        return {ShiftFailure::AnotherUsersName, EEXIST};
    return {};
}

ShiftResult DestinationFile::UseExisting(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return WriteFailed(EISDIR);
    if (!S_ISREG(info.st_mode))
        return WriteFailed(EOPNOTSUPP);
    // The replacement would take the name by a rename that the folder
    // refuses; nothing is written that could not be removed again.
    if (FolderRefusesRemovals())
        return WriteFailed(EPERM);
    // The rename would replace a file that the user may not write; ask the
    // kernel, which knows about root, read-only mounts and ACLs. Asked, not
    // opened for writing: a running program cannot be, yet cp -f replaces it.
    if (::faccessat(place_.Folder(), place_.Name().c_str(), W_OK, AT_EACCESS) != 0)
        return WriteFailed(errno);
    // Kept open to copy the attributes from; read-only, so that nothing
    // about the old file changes. A file that may be written but not read
    // keeps only its owner and mode.
    existing_ = UniqueFd(
        FileOpenAt(place_.Folder(), place_.Name().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    existingReadable_ = existing_.Valid();
    if (!existingReadable_)
        existing_ = UniqueFd(FileOpenAt(place_.Folder(), place_.Name().c_str(), O_PATH | O_CLOEXEC | O_NOFOLLOW));
    if (!existing_.Valid())
        return WriteFailed(errno);
    existingInfo_ = info;
    return {};
}

// An append-only or immutable folder takes new names but lets none go.
bool DestinationFile::FolderRefusesRemovals() const
{
    const UniqueFd folder(FileOpenAt(place_.Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return folder.Valid() && ::ioctl(folder.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL));
}

ShiftResult DestinationFile::Create(const struct stat& source)
{
    // A replacement stays private until it gets the old file's permissions.
    const bool replacing = existing_.Valid();
    mode_t mode = replacing ? S_IRUSR | S_IWUSR : NewFileMode(source);
    // A new file never gives away more than its source did: where its group
    // is not the source's (a set-group-ID folder, another user's), the
    // group gets nothing, as cp does when it cannot keep the group.
    const std::optional<gid_t> group = replacing ? std::nullopt : GroupOfNewFiles();
    if (group && *group != source.st_gid)
        mode &= ~static_cast<mode_t>(S_IRWXG);
    file_ = UniqueFd(FileOpenAt(place_.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file_.Valid() && ProcFdAvailable()) {
        unnamed_ = true;
    } else {
        // FAT sticks, NFS and FUSE cannot make unnamed files.
        const int error = errno;
        if (!file_.Valid() && error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
            return WriteFailed(error);
        file_.Reset();
        // A named file can be opened by others while it is written: where
        // its group is not sure, the likelier one decides from the start.
        if (!replacing && !group && source.st_gid != ::getegid())
            mode &= ~static_cast<mode_t>(S_IRWXG);
        if (const ShiftResult hidden = CreateHidden(mode); !hidden.Succeeded())
            return hidden;
    }
    if (!replacing && !group) {
        if (const ShiftResult kept = ClearGroupPermissionsUnlessGroupIs(source.st_gid); !kept.Succeeded())
            return kept;
    }
    if (existingReadable_)
        CopyAttributeFlags();
    return {};
}

// The group a new file in the folder gets, where it is sure: the folder's
// in a set-group-ID folder, else the caller's, unless the filesystem gives
// every new file the folder's group (the grpid mount option) and that is
// another. None where it is not sure: the new file is then asked.
std::optional<gid_t> DestinationFile::GroupOfNewFiles() const
{
    static const gid_t caller = ::getegid();  // ebo never changes its identity
    const struct stat* folder = place_.Opened().Info();
    if (!folder)
        return std::nullopt;
    if (folder->st_mode & S_ISGID || folder->st_gid == caller)
        return folder->st_gid;
    return std::nullopt;
}

ShiftResult DestinationFile::ClearGroupPermissionsUnlessGroupIs(gid_t sourceGroup)
{
    struct stat made { };
    if (::fstat(file_.Get(), &made) != 0)
        return WriteFailed(errno);
    if (made.st_gid == sourceGroup || !(made.st_mode & S_IRWXG))
        return {};
    if (::fchmod(file_.Get(), made.st_mode & 07777 & ~static_cast<mode_t>(S_IRWXG)) != 0)
        return WriteFailed(errno);
    return {};
}

ShiftResult DestinationFile::CreateHidden(mode_t mode)
{
    return MakeHiddenName([&](const std::string& hidden) {
        file_ = UniqueFd(
            FileOpenAt(place_.Folder(), hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        return file_.Valid();
    });
}

// Tries fresh hidden names until create (failing with EEXIST on a taken
// one) makes one, and registers it, signals held so that no interruption
// falls between the two.
ShiftResult DestinationFile::MakeHiddenName(const std::function<bool(const std::string&)>& create)
{
    for (int attempt = 0; attempt < HiddenNameAttempts; ++attempt) {
        const std::string hidden = HiddenNameFor(place_.Name());
        const SignalsHeld held;
        if (!create(hidden)) {
            if (errno == EEXIST)
                continue;
            return WriteFailed(errno);
        }
        hiddenName_ = hidden;
        if (!registration_.Register(place_.Folder(), hiddenName_))
            return WriteFailed(EMFILE);
        return {};
    }
    return WriteFailed(EEXIST);
}

// Flags such as no-copy-on-write only take on an empty file, so they come
// first. Immutable and append-only would stop the writing itself.
void DestinationFile::CopyAttributeFlags()
{
    int flags = 0;
    int current = 0;
    if (::ioctl(existing_.Get(), FS_IOC_GETFLAGS, &flags) != 0 || ::ioctl(file_.Get(), FS_IOC_GETFLAGS, &current) != 0)
        return;
    // chattr can set no-copy-on-write and project inheritance too, though
    // the kernel's "user modifiable" mask leaves them out.
    const int copied = (FS_FL_USER_MODIFIABLE | FS_NOCOW_FL | FS_PROJINHERIT_FL) & ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
    const int wanted = (current & ~copied) | (flags & copied);
    if (wanted != current)
        (void)::ioctl(file_.Get(), FS_IOC_SETFLAGS, &wanted);  // best effort, as chattr is
}

// In this order because a chown and a write clear the set-ID bits, and an
// ACL is part of the mode.
ShiftResult DestinationFile::CopyOwnerAttributesAndMode()
{
    const int fd = file_.Get();
    if (::fchown(fd, existingInfo_.st_uid, existingInfo_.st_gid) != 0) {
        // Not root: the group alone may still be kept by one of its members.
        if (!CannotKeep(errno) ||
            (::fchown(fd, static_cast<uid_t>(-1), existingInfo_.st_gid) != 0 && !CannotKeep(errno)))
            return WriteFailed(errno);
    }

    if (existingReadable_) {
        if (const int error = CopyExtendedAttributes(existing_.Get(), fd))
            return WriteFailed(error);
    }
    if (::fchmod(fd, existingInfo_.st_mode & 07777) != 0 && !CannotKeep(errno))
        return WriteFailed(errno);
    return {};
}

ShiftResult DestinationFile::Sync()
{
    if (!synced_ && SyncToDisk(file_.Get()) != 0)
        return WriteFailed(errno);
    synced_ = true;
    return {};
}

// Forces the content to the disk when asked, then looks whether a stop came
// meanwhile: the last moment at which the work can still be dropped.
ShiftResult DestinationFile::SyncUnlessStopped(bool sync, FileHandle stopRequest)
{
    if (sync) {
        if (const ShiftResult synced = Sync(); !synced.Succeeded())
            return synced;
    }
    if (StopRequested(stopRequest))
        return {ShiftFailure::Cancelled, ECANCELED};
    return {};
}

ShiftResult DestinationFile::Commit(bool mayReplace, Durability durability, FileHandle stopRequest)
{
    ShiftResult result;
    if (existing_.Valid()) {
        // A crash must never leave the replaced file empty.
        if (!(result = CopyOwnerAttributesAndMode()).Succeeded() ||
            !(result = SyncUnlessStopped(true, stopRequest)).Succeeded())
            return result;
        result = ReplaceWithContent();
    } else {
        if (!(result = SyncUnlessStopped(durability != Durability::Replacements, stopRequest)).Succeeded())
            return result;
        result = NameNewFile(mayReplace, stopRequest);
    }
    if (!result.Succeeded())
        return result;
    result.leftBehind = leftBehind_;
    if (durability == Durability::AlwaysWithFolder) {
        const UniqueFd folder(FileOpenAt(place_.Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.Valid() || SyncToDisk(folder.Get()) != 0)
            return {ShiftFailure::WriteDestination, errno, leftBehind_};
    }
    return result;
}

// The name is taken only if nobody has it: two runs onto one name, or a
// file created meanwhile by someone else, cannot be overwritten unasked.
ShiftResult DestinationFile::NameNewFile(bool mayReplace, FileHandle stopRequest)
{
    int error = 0;
    if (unnamed_) {
        if (LinkUnnamedFile(file_.Get(), place_.Folder(), place_.Name().c_str()) != 0)
            error = errno;
    } else {
        error = MoveHiddenFileToFreeName();
    }
    if (error == EEXIST && mayReplace) {
        const ShiftResult synced = SyncUnlessStopped(true, stopRequest);
        return synced.Succeeded() ? ReplaceWithContent() : synced;
    }
    if (error == EEXIST)
        return {ShiftFailure::DestinationExists, EEXIST};
    if (error)
        return WriteFailed(error);
    // Closing reports late write errors on some network filesystems.
    if (::close(file_.Release()) != 0) {
        const int closeError = errno;
        ::unlinkat(place_.Folder(), place_.Name().c_str(), 0);
        return WriteFailed(closeError);
    }
    return {};
}

// The hidden file takes the name unless it is taken. Returns 0 or the errno.
int DestinationFile::MoveHiddenFileToFreeName()
{
    const SignalsHeld held;
    if (::renameat2(place_.Folder(), hiddenName_.c_str(), place_.Folder(), place_.Name().c_str(), RENAME_NOREPLACE) ==
        0) {
        ForgetHiddenName();
        return 0;
    }
    if (errno != EINVAL)
        return errno;
    // NFS has no RENAME_NOREPLACE; a hard link fails just as well on a taken name.
    if (::linkat(place_.Folder(), hiddenName_.c_str(), place_.Folder(), place_.Name().c_str(), 0) != 0)
        return errno;
    leftBehind_ = Discard();  // the content has its name; only the hidden one goes
    return 0;
}

std::string DestinationFile::Discard()
{
    if (hiddenName_.empty())
        return {};
    std::string left;
    if (::unlinkat(place_.Folder(), hiddenName_.c_str(), 0) != 0 && errno != ENOENT)
        left = place_.Sibling(hiddenName_).Path();
    ForgetHiddenName();
    return left;
}

// Once the hidden name is gone, renamed or removed.
void DestinationFile::ForgetHiddenName()
{
    hiddenName_.clear();
    registration_.Unregister();
}

ShiftResult DestinationFile::ReplaceWithContent()
{
    if (unnamed_) {
        if (const ShiftResult linked = LinkUnderHiddenName(); !linked.Succeeded())
            return linked;
    }
    const SignalsHeld held;
    if (::renameat(place_.Folder(), hiddenName_.c_str(), place_.Folder(), place_.Name().c_str()) != 0)
        return WriteFailed(errno);
    ForgetHiddenName();
    return {};
}

// A complete file only: a kill in this instant may leave it under its hidden name.
ShiftResult DestinationFile::LinkUnderHiddenName()
{
    return MakeHiddenName(
        [&](const std::string& hidden) { return LinkUnnamedFile(file_.Get(), place_.Folder(), hidden.c_str()) == 0; });
}

}  // namespace ebo

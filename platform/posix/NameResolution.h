// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Names resolved once, part by part, through descriptors: whoever owns a
// folder may swap a name for a link, a FIFO or another folder at any
// instant, so a name is looked up once and everything after goes through
// the folder that was opened.
//
// A symbolic link is followed only when it belongs to the caller, to root,
// or to the owner of what it points to, and, in a shared sticky folder such
// as /tmp, only when it belongs to the caller or the folder's owner. Any
// other link is refused: a user's link to another user's file would make a
// program run by root read or write that file for her.

#include "base/Shift.h"
#include "platform/NameInFolder.h"
#include "platform/posix/UniqueFd.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace ebo {

// A folder opened, and what fstat says of it, asked once: the many files
// of one folder need it once.
class OpenedFolder {
public:
    explicit OpenedFolder(UniqueFd folder);
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The current folder, shared by every name in it.
    static const std::shared_ptr<const OpenedFolder>& Current();

    int Get() const { return fd_; }
    // Null, with errno set, when fstat fails.
    const struct stat* Info() const;

private:
    OpenedFolder() = default;

    UniqueFd owned_;
    int fd_ = -100;  // AT_FDCWD
    mutable bool asked_ = false;
    mutable int error_ = 0;
    mutable struct stat info_ {
    };
};

// Why a name could not be resolved: an errno, or a link that is not followed.
struct ResolveFailure {
    int error = 0;
    std::string link;  // the refused link's path, for UntrustedLink
    uid_t linkOwner = 0;

    bool Failed() const { return error != 0; }
    bool IsUntrustedLink() const { return !link.empty(); }
};

// Resolves every part of path but the last, following only trusted links,
// into the folder that holds the last part. A name that ends in "/" or is
// "/" itself has "." as its last part.
[[nodiscard]] ResolveFailure ResolveFolderOf(const std::string& path, NameInFolder* resolved);

// Follows the trusted links at name's last part, so that name becomes what
// they lead to; info is what is there, its st_mode 0 when nothing is.
// A link of /proc (/dev/stdin, /dev/fd/N) leads to no name: name stays at
// it, and kernelLink says that only the system can follow it.
[[nodiscard]] ResolveFailure FollowLinks(NameInFolder* name, struct stat* info, bool* kernelLink);

// Opens name's last part, a file, for reading, non-blocking so that a FIFO
// or device cannot hang the open; links are followed only when trusted.
// Returns -1 with failure set.
[[nodiscard]] int OpenForReading(NameInFolder name, ResolveFailure* failure);

// The same from a whole path.
[[nodiscard]] int OpenForReading(const std::string& path, ResolveFailure* failure);

// Opens the folder a path names, its links followed only when trusted.
[[nodiscard]] UniqueFd OpenFolderNamed(const std::string& path, ResolveFailure* failure);

// A sticky folder that others may write to, such as /tmp: a name there may
// have been planted by another user.
bool IsSharedFolder(const struct stat& folder);

// What is at name's last part, a link not followed; false with errno set
// when nothing can be seen there.
[[nodiscard]] bool LookAtName(const NameInFolder& name, struct stat* info);

// What a path leads to, its links followed where they may be; false when
// nothing is found there.
[[nodiscard]] bool DescribeNamed(const std::string& path, struct stat* info);

// The name of a user, or the number where the system knows no name.
std::string UserName(uid_t user);

// The failure of a name that could not be resolved: an untrusted link, or
// failure with the system's error.
ShiftResult FromResolveFailure(const ResolveFailure& resolving, ShiftFailure failure);

}  // namespace ebo

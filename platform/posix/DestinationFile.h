// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The file a transform writes, on POSIX: an unnamed file in the
// destination's folder (or, where the filesystem cannot make one, a hidden
// file removed on interruption) that takes the destination's name only
// when complete.

#include "platform/DestinationFile.h"
#include "platform/posix/NameResolution.h"
#include "platform/posix/TemporaryNames.h"
#include "platform/posix/UniqueFd.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace ebo {

class DestinationFile {
public:
    DestinationFile() = default;
    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;
    ~DestinationFile();  // discards the content unless committed

    // Follows the destination's symbolic links as link says, checks that it
    // may be written, and creates the file to fill. A new file takes its
    // permissions from source: its own, with owner write added, less the
    // umask, and no group permissions when its group is not the source's.
    [[nodiscard]] ShiftResult Open(const NameInFolder& destination, const struct stat& source, bool mayReplace,
                                   DestinationLink link);

    // For a name the user gave, which may be a FIFO or a device to write
    // into: its links followed under the same rules as Open's. A stream is
    // opened.
    [[nodiscard]] static FoundDestination Find(const NameInFolder& destination);

    int Handle() const { return file_.Get(); }

    // Gives the complete content the destination's name. Without
    // mayReplace, a destination that appeared meanwhile is kept and
    // DestinationExists returned. A stop requested through stopRequest (see
    // ShiftOptions) before the naming returns Cancelled.
    [[nodiscard]] ShiftResult Commit(bool mayReplace, Durability durability, FileHandle stopRequest = NoFileHandle);

    // Drops content that did not take the name: removes its hidden name, if
    // it has one. Returns that name's path if it could not be removed.
    std::string Discard();

private:
    ShiftResult Resolve(const NameInFolder& destination, bool mayReplace, DestinationLink link, struct stat* found);
    ShiftResult UseExisting(const struct stat& info);
    bool FolderRefusesRemovals() const;
    ShiftResult Create(const struct stat& source);
    ShiftResult CreateHidden(mode_t mode);
    std::optional<gid_t> GroupOfNewFiles() const;
    ShiftResult ClearGroupPermissionsUnlessGroupIs(gid_t sourceGroup);
    ShiftResult MakeHiddenName(const std::function<bool(const std::string&)>& create);
    void CopyAttributeFlags();
    ShiftResult CopyOwnerAttributesAndMode();
    ShiftResult Sync();
    ShiftResult SyncUnlessStopped(bool sync, FileHandle stopRequest);
    ShiftResult NameNewFile(bool mayReplace, FileHandle stopRequest);
    int MoveHiddenFileToFreeName();
    void ForgetHiddenName();
    ShiftResult ReplaceWithContent();
    ShiftResult LinkUnderHiddenName();

    NameInFolder place_;  // the destination's name in its folder, links followed
    UniqueFd existing_;  // the file being replaced, if there is one
    bool existingReadable_ = false;  // else only its owner and mode are kept
    struct stat existingInfo_ { };
    std::string leftBehind_;  // a hidden name that could not be removed
    UniqueFd file_;  // the new content
    bool unnamed_ = false;  // O_TMPFILE: no name until linked
    bool synced_ = false;
    std::string hiddenName_;  // the content's temporary name, if it has one
    TemporaryName registration_;
};

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The file a transform writes: an unnamed file in the destination's folder
// (or, where the filesystem cannot make one, a hidden file removed on
// interruption) that takes the destination's name only when complete.

#include "cipher/ShiftFile.h"
#include "platform/posix/TemporaryNames.h"
#include "platform/posix/UniqueFd.h"

#include <functional>
#include <string>
#include <sys/stat.h>

namespace ebo {

class DestinationFile {
public:
    DestinationFile() = default;
    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;
    ~DestinationFile();  // discards the content unless committed

    // Follows the destination's symbolic links, checks that it may be
    // written, and creates the file to fill. newFileMode: the permissions of
    // a new file, before the umask or the folder's default ACL.
    [[nodiscard]] ShiftResult Open(const std::string& destination, mode_t newFileMode, bool mayReplace);

    int Handle() const { return file_.Get(); }

    // Gives the complete content the destination's name. Without
    // mayReplace, a destination that appeared meanwhile is kept and
    // DestinationExists returned.
    [[nodiscard]] ShiftResult Commit(bool mayReplace, Durability durability);

private:
    ShiftResult Resolve(const std::string& destination, bool mayReplace);
    ShiftResult Follow(const struct stat& link);
    ShiftResult UseExisting(const struct stat& info);
    ShiftResult Create(mode_t newFileMode);
    ShiftResult CreateHidden(mode_t mode);
    ShiftResult MakeHiddenName(const std::function<bool(const std::string&)>& create);
    void CopyAttributeFlags();
    ShiftResult CopyOwnerAttributesAndMode();
    ShiftResult Sync();
    ShiftResult NameNewFile(bool mayReplace);
    int MoveHiddenFileToFreeName();
    void ForgetHiddenName();
    ShiftResult ReplaceWithContent();
    ShiftResult LinkUnderHiddenName();

    UniqueFd folder_;  // where the destination lives, links followed
    std::string name_;  // its name there
    UniqueFd existing_;  // the file being replaced, if there is one
    struct stat existingInfo_ { };
    UniqueFd file_;  // the new content
    bool unnamed_ = false;  // O_TMPFILE: no name until linked
    bool synced_ = false;
    std::string hiddenName_;  // the content's temporary name, if it has one
    TemporaryName registration_;
};

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The file a transform writes, on Windows: a hidden file in the
// destination's folder, created to be deleted when closed, so that the
// system removes it even when the process is killed; the deletion is
// called off just before it takes the destination's name: a new file by a
// rename of the open file that refuses a taken name, a replaced one by
// ReplaceFileW.

#include "platform/DestinationFile.h"
#include "platform/windows/NameResolution.h"

#include <string>

namespace ebo {

class DestinationFile {
public:
    DestinationFile() = default;
    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;
    ~DestinationFile();  // discards the content unless committed

    // Follows the destination's links as link says, checks that it may be
    // written (a read-only file is not replaced), and creates the file to
    // fill. source is not asked: a new file gets the folder's inherited
    // permissions, as every new file on Windows does.
    [[nodiscard]] ShiftResult Open(const NameInFolder& destination, const FileInfo& source, bool mayReplace,
                                   DestinationLink link);

    // For a name the user gave, which may be a device such as NUL or a
    // pipe: a stream is opened.
    [[nodiscard]] static FoundDestination Find(const NameInFolder& destination);

    FileHandle Handle() const { return file_.Get(); }

    // Gives the complete content the destination's name. Without
    // mayReplace, a destination that appeared meanwhile is kept and
    // DestinationExists returned. A stop requested before the naming
    // returns Cancelled.
    [[nodiscard]] ShiftResult Commit(bool mayReplace, Durability durability, FileHandle stopRequest = NoFileHandle);

    // Drops content that did not take the name. Returns the hidden file's
    // path if it could not be removed.
    std::string Discard();

private:
    ShiftResult Resolve(const NameInFolder& destination, bool mayReplace, DestinationLink link);
    ShiftResult CreateHidden();
    bool MarkForDeletion(bool deleteOnClose);
    ShiftResult Rename();
    ShiftResult Replace();

    std::wstring target_;  // the destination's whole path, links followed
    bool replacing_ = false;
    unsigned long existingAttributes_ = 0;
    UniqueFile file_;  // the new content
    std::wstring hiddenPath_;  // its name until it takes the destination's
    std::string shownHiddenPath_;
};

}  // namespace ebo

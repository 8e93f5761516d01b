// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The regular files below a folder on Windows: symbolic links, junctions
// and the other reparse points that stand for another name are never
// followed, neither to files nor to folders; devices are passed over.
// Reparse points that are the file itself (a cloud placeholder, a
// deduplicated file) are files like any other.

#include "platform/windows/NameResolution.h"

#include <memory>
#include <string>

namespace ebo {

class FolderVisitor {
public:
    virtual ~FolderVisitor() = default;
    // A name that was a regular file when its folder was listed. It may be
    // anything by the time it is opened: open it with OpenFoundFile and
    // look at what was opened.
    virtual void RegularFile(const NameInFolder& file) = 0;
    // A folder that could not be listed; the rest is still gone through.
    virtual void Unreadable(const std::string& folder, int error) = 0;
};

// Depth first, each folder's names in the order of their UTF-8 bytes, as
// on POSIX. folder: the top; path: its name, which the names found start
// with ("" for names relative to it).
void WalkFolder(std::shared_ptr<const OpenedFolder> folder, const std::string& path, FolderVisitor& visitor);

// Opens a name found by WalkFolder for reading as it was found: a link
// that took its place is not followed (SystemError::IsALink). Returns
// NoFileHandle with the error set; what it opened must still be looked at.
[[nodiscard]] FileHandle OpenFoundFile(const NameInFolder& file);

// The folder that holds relative, a name found below top by WalkFolder,
// each folder on the way checked to be one and no link; for opening that
// name again later. Returns 0 or the error.
[[nodiscard]] int ResolveBelow(const NameInFolder& top, const std::string& relative, NameInFolder* resolved);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The regular files below a folder, as gzip -r finds them: symbolic links
// are never followed, neither to files nor to folders, and FIFOs, devices
// and sockets are passed over. Everything goes through the descriptors of
// the folders opened on the way down, so that a folder swapped for a link
// meanwhile cannot lead anywhere else.

#include "platform/posix/NameResolution.h"
#include "platform/posix/UniqueFd.h"

#include <memory>
#include <string>

namespace ebo {

class FolderVisitor {
public:
    virtual ~FolderVisitor() = default;
    // A name that was a regular file when its folder was listed. It may be
    // anything by the time it is opened: open it in file.Folder(), links
    // not followed, and look at what was opened.
    virtual void RegularFile(const NameInFolder& file) = 0;
    // A folder that could not be opened or listed, or that lies deeper than
    // the descriptors the process may open; the rest is still gone through.
    virtual void Unreadable(const std::string& folder, int error) = 0;
};

// Depth first, each folder's names in byte order. Only the folders on the
// way down from the top stay open, and only the path being gone through is
// kept, so a deep tree costs little memory; below the depth that the
// descriptor limit allows, folders are told as unreadable (EMFILE).
// folder: opened for reading; path: its name, which the names found start
// with ("" for names relative to it).
void WalkFolder(std::shared_ptr<const OpenedFolder> folder, const std::string& path, FolderVisitor& visitor);

// Opens a name found by WalkFolder for reading as it was found: no link
// followed, and non-blocking, so that a FIFO put in its place cannot hang
// the open. Returns -1 with errno set; what it opened must still be looked at.
[[nodiscard]] int OpenFoundFile(const NameInFolder& file);

// The folder that holds relative, a name found below top by WalkFolder,
// each part opened without following links, as a folder; for opening that
// name again later. relative has no "." or ".." parts.
[[nodiscard]] int ResolveBelow(const NameInFolder& top, const std::string& relative, NameInFolder* resolved);

}  // namespace ebo

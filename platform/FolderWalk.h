// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The regular files below a folder, as gzip -r finds them: links are never
// followed, neither to files nor to folders (on Windows: symbolic links,
// junctions and the other reparse points that stand for another name;
// those that are the file itself, a cloud placeholder, are files), and
// FIFOs, devices and sockets are passed over. On POSIX everything goes
// through the descriptors of the folders opened on the way down, so that a
// folder swapped for a link meanwhile cannot lead anywhere else.

#include "platform/NameResolution.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ebo {

class FolderVisitor {
public:
    virtual ~FolderVisitor() = default;
    // A name that was a regular file when its folder was listed. It may be
    // anything by the time it is opened: open it with OpenFoundFile and
    // look at what was opened.
    virtual void RegularFile(const NameInFolder& file) = 0;
    // A folder that could not be opened or listed, or that lies deeper than
    // the descriptors the process may open; the rest is still gone through.
    virtual void Unreadable(const std::string& folder, int error) = 0;
};

// Depth first, each folder's names in byte order. Only the folders on the
// way down from the top stay open, and only the path being gone through is
// kept, so a deep tree costs little memory; below the depth that the
// descriptor limit allows, folders are told as unreadable
// (SystemError::TooDeep). folder: the top, opened; path: its name, which
// the names found start with ("" for names relative to it).
void WalkFolder(std::shared_ptr<const OpenedFolder> folder, const std::string& path, FolderVisitor& visitor);

// Opens a name found by WalkFolder for reading as it was found: no link
// followed (SystemError::IsALink), and on POSIX non-blocking, so that a
// FIFO put in its place cannot hang the open. Returns NoFileHandle with the
// error set; what it opened must still be looked at.
[[nodiscard]] FileHandle OpenFoundFile(const NameInFolder& file);

// The folder that holds relative, a name found below top by WalkFolder,
// each part opened (on Windows, looked at) without following links, as a
// folder; for opening that name again later. relative has no "." or ".."
// parts. Returns 0 or the error.
[[nodiscard]] int ResolveBelow(const NameInFolder& top, const std::string& relative, NameInFolder* resolved);

// What each platform gives the walk.
struct FolderEntry {
    std::string name;
    bool folder = false;  // else a regular file
};
// The folders and regular files of a folder, no link among them, in any
// order (the walk sorts them); 0 or the error of a failed listing (what was
// listed until then is kept).
int ListFolder(const OpenedFolder& folder, std::vector<FolderEntry>* entries);
// Opens the folder name in parent, no link followed: none, with *error 0
// when it is no folder any more (passed over), or with the error.
std::shared_ptr<const OpenedFolder> EnterFolder(const OpenedFolder& parent, const std::string& name, int* error);
// How many folders may be open on the way down.
std::size_t DeepestFolderLevel();

}  // namespace ebo

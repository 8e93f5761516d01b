// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The last part of a name and the folder that holds it, opened (see
// NameResolution.h): a folder that every name in it shares and the last of
// them closes.

#include "platform/FileHandle.h"

#include <memory>
#include <string>

namespace ebo {

class OpenedFolder;  // each platform's own

class NameInFolder {
public:
    NameInFolder();  // the current folder, no name
    NameInFolder(UniqueFile folder, std::string folderPath, std::string name);
    NameInFolder(std::shared_ptr<const OpenedFolder> folder, std::string folderPath, std::string name);

    const OpenedFolder& Opened() const;
    // The folder's handle: on POSIX its descriptor, the one every name in
    // it is opened from.
    FileHandle Folder() const;
    // As the user wrote it ("" for the current folder).
    const std::string& FolderPath() const { return folderPath_; }
    const std::string& Name() const { return name_; }
    // For messages: the folder's path and the name; the folder's alone
    // when there is no name.
    std::string Path() const;

    // Another name in the same folder.
    NameInFolder Sibling(std::string name) const;

private:
    std::shared_ptr<const OpenedFolder> folder_;
    std::string folderPath_;
    std::string name_;
};

// A name put after a folder's path, for messages and the walk's paths, by
// the platform's rule.
std::string JoinShownPath(const std::string& folder, const std::string& name);

}  // namespace ebo

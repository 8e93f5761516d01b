// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The regular files below a folder, as gzip -r finds them: symbolic links
// are not followed, neither to files nor to folders, and FIFOs, devices and
// sockets are passed over.

#include <string>
#include <vector>

namespace ebo {

struct FolderContents {
    std::vector<std::string> files;  // folder/…/name, sorted
    struct Unreadable {
        std::string folder;
        int error;
    };
    std::vector<Unreadable> unreadable;  // folders that could not be listed
};

FolderContents RegularFilesBelow(const std::string& folder);

// Whether name is a folder, or a link to one.
bool IsFolder(const std::string& name);

}  // namespace ebo

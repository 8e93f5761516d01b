// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/FolderWalk.h"

#include <algorithm>

namespace ebo {
namespace {

// A folder on the way down, and what is left of its listing.
struct Level {
    std::shared_ptr<const OpenedFolder> folder;
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
    // Length of currentPath when this folder was entered; since currentPath is overwritten with
    // each subfolder's path, its prefix of this length is this folder's own path.
    std::size_t pathLength = 0;  // of the path to this folder
};

}  // namespace

void WalkFolder(std::shared_ptr<const OpenedFolder> folder, const std::string& path, FolderVisitor& visitor)
{
    const std::size_t deepest = DeepestFolderLevel();
    std::string currentPath = path;
    std::vector<Level> levels;
    const auto enter = [&](std::shared_ptr<const OpenedFolder> opened) {
        Level level;
        level.folder = std::move(opened);
        level.pathLength = currentPath.size();
        // A failed listing is reported, but whatever entries were read before the failure are
        // still sorted and walked.
        if (const int error = ListFolder(*level.folder, &level.entries))
            visitor.Unreadable(currentPath, error);
        std::sort(level.entries.begin(), level.entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        levels.push_back(std::move(level));
    };
    enter(std::move(folder));
    while (!levels.empty()) {
        // Not used after enter below, because the push_back there may move the elements of levels.
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            // Dropping the level releases its shared folder, which stays open only while a
            // NameInFolder given to the visitor still holds it.
            levels.pop_back();
            continue;
        }
        FolderEntry& entry = level.entries[level.next++];
        // Recovers this folder's path after a deeper visit: with top "a" (length 1) and subfolder
        // "b", currentPath becomes "a/b", and back at the top substr(0, 1) gives "a" again.
        const std::string folderPath = currentPath.substr(0, level.pathLength);
        if (!entry.folder) {
            visitor.RegularFile(NameInFolder(level.folder, folderPath, std::move(entry.name)));
            continue;
        }
        currentPath = JoinShownPath(folderPath, entry.name);
        // Each level holds one open folder, so entering another would exceed DeepestFolderLevel.
        if (levels.size() >= deepest) {
            visitor.Unreadable(currentPath, SystemError::TooDeep);
            continue;
        }
        int error = 0;
        // A null result with error 0 means the name is no longer a folder, and it is skipped
        // without a report.
        if (std::shared_ptr<const OpenedFolder> inner = EnterFolder(*level.folder, entry.name, &error))
            enter(std::move(inner));
        else if (error != 0)
            visitor.Unreadable(currentPath, error);
    }
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Names on Windows: each made whole once (WindowsPaths.h) and opened by
// that whole path. A name the user gives follows its symbolic links and
// junctions, as Explorer and cmd follow them; below a folder gone through,
// none is followed (FolderWalk.h).

#include "base/Shift.h"
#include "platform/FileHandle.h"
#include "platform/NameInFolder.h"

#include <memory>
#include <string>

namespace ebo {

// A folder by its whole path (\\?\C:\...), and its handle where it was
// opened (the top of a walk).
class OpenedFolder {
public:
    // The folder the handle is open on, by its final path.
    explicit OpenedFolder(UniqueFile folder);
    explicit OpenedFolder(std::wstring wholePath);
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The current folder, shared by every name in it.
    static const std::shared_ptr<const OpenedFolder>& Current();

    const std::wstring& WholePath() const { return wholePath_; }
    FileHandle Get() const { return handle_.Get(); }  // NoFileHandle unless opened

private:
    UniqueFile handle_;
    std::wstring wholePath_;
};

// A name's whole path, for the system.
std::wstring WholePathOf(const NameInFolder& name);

// Why a name could not be resolved: a system error code. Windows has no
// untrusted links here: link and linkOwner stay empty.
struct ResolveFailure {
    int error = 0;
    std::string link;
    std::string linkOwner;

    bool Failed() const { return error != 0; }
    bool IsUntrustedLink() const { return !link.empty(); }
};

// Makes path whole and splits it into the folder that holds its last part
// and that part. A path that ends in a separator, or a root, has "." as
// its last part.
[[nodiscard]] ResolveFailure ResolveFolderOf(const std::string& path, NameInFolder* resolved);

// What name leads to, its links followed; info's type is 0 when nothing
// is there. Windows has no links that only the system can follow.
[[nodiscard]] ResolveFailure FollowLinks(NameInFolder* name, FileInfo* info, bool* kernelLink);

// What is at name, a link not followed; false with the error set when
// nothing can be seen there.
[[nodiscard]] bool LookAtName(const NameInFolder& name, FileInfo* info);

// What a path leads to, its links followed; false when nothing is found
// there.
[[nodiscard]] bool DescribeNamed(const std::string& path, FileInfo* info);

// Opens name, a file, for reading, its links followed. Returns NoFileHandle
// with failure set.
[[nodiscard]] FileHandle OpenForReading(const NameInFolder& name, ResolveFailure* failure);
[[nodiscard]] FileHandle OpenForReading(const std::string& path, ResolveFailure* failure);

// Opens the folder a path names, its links followed.
[[nodiscard]] UniqueFile OpenFolderNamed(const std::string& path, ResolveFailure* failure);

ShiftResult FromResolveFailure(const ResolveFailure& resolving, ShiftFailure failure);

// Opens what is at path, as it is there, granting every share. A file that
// another program holds (a virus scanner or an indexer that has just
// opened it) is tried again for a moment, as SQLite's Windows layer does;
// then SystemError::InUse tells why.
[[nodiscard]] FileHandle OpenExisting(const std::wstring& path, unsigned long access, unsigned long flags);

// Whether error means that another program holds the file; if so, and
// attempt (0, 1, ...) is not the last, waits a moment and returns true.
bool WaitedForHolder(unsigned long error, int attempt);

// The share mode every open of ebo's grants: others may go on reading,
// writing, renaming or deleting a file that ebo reads.
inline constexpr unsigned long ShareEverything = 0x7;  // FILE_SHARE_READ | _WRITE | _DELETE

}  // namespace ebo

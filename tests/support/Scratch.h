// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A scratch directory for tests that touch real files, removed afterwards.

#include "support/TestBytes.h"

#include <string>
#include <vector>

namespace ebo::test {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Names in the directory, sorted, hidden ones included.
    std::vector<std::string> Entries() const;

private:
    std::string path_;
};

// A folder to write into, either an ordinary one, or one whose filesystem
// cannot make unnamed files (O_TMPFILE), as FAT sticks, NFS and FUSE: a
// bindfs view of a scratch folder. The second needs bindfs and /dev/fuse;
// where they are missing, Available() is false.
enum class FolderKind { Ordinary, WithoutUnnamedFiles };

class TestFolder {
public:
    explicit TestFolder(FolderKind kind);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    bool Available() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Entries() const;

private:
    ScratchDirectory backing_;
    ScratchDirectory mountPoint_;
    std::string path_;
    bool mounted_ = false;
};

const char* FolderKindName(FolderKind kind);

// Names in a folder, sorted, hidden ones included.
std::vector<std::string> EntriesOf(const std::string& path);

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
bool Exists(const std::string& path);

// In folder: that text as t, locked with key 7 as t.ebo, and noise that no
// key makes anything of as r.
void WriteLockedTextAndNoise(const std::string& folder);

}  // namespace ebo::test

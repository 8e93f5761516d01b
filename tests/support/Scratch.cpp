// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "Scratch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo::test {

std::vector<std::string> EntriesOf(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // Sorted so that tests can compare against a fixed vector whatever order the filesystem lists
    // names in.
    std::sort(names.begin(), names.end());
    return names;
}

ScratchDirectory::ScratchDirectory()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp overwrites the six X's in place, hence
    // the writable buffer from data().
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ebo-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails or the
    // directory is already gone.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDirectory::Entries() const { return EntriesOf(path_); }

TestFolder::TestFolder(FolderKind kind)
{
    if (kind == FolderKind::Ordinary) {
        // An ordinary folder is the backing directory itself; mountPoint_ is still created but
        // stays unused.
        path_ = backing_.Path();
        return;
    }
    // Without read and write access to /dev/fuse, path_ stays empty and Available() reports false.
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return;
    const std::string command = "bindfs '" + backing_.Path() + "' '" + mountPoint_.Path() + "' 2>/dev/null";
    // std::system gives 0 only when the shell command succeeded; a missing or failing bindfs
    // leaves path_ empty.
    mounted_ = std::system(command.c_str()) == 0;
    if (mounted_)
        path_ = mountPoint_.Path();
}

TestFolder::~TestFolder()
{
    // The body runs before the members are destroyed, so the mount is gone before mountPoint_'s
    // remove_all runs and cannot reach backing_ through it.
    if (mounted_) {
        // If fusermount cannot unmount, a lazy umount detaches the mount anyway.
        const std::string command =
            "fusermount -u '" + mountPoint_.Path() + "' 2>/dev/null || umount -l '" + mountPoint_.Path() + "'";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
}

std::vector<std::string> TestFolder::Entries() const { return EntriesOf(path_); }

const char* FolderKindName(FolderKind kind)
{
    return kind == FolderKind::Ordinary ? "OrdinaryFolder" : "FolderWithoutUnnamedFiles";
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // istreambuf_iterator reads raw bytes, whitespace included, up to end of file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also sets failbit, so it ends up here as well as a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool Exists(const std::string& path)
{
    struct stat info { };
    // lstat does not follow links, so a dangling symlink or a FIFO counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

void WriteLockedTextAndNoise(const std::string& folder)
{
    WriteBytes(folder + "/t", EnglishText());
    WriteBytes(folder + "/t.ebo", Shifted(EnglishText(), 7));
    Bytes noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    WriteBytes(folder + "/r", noise);
}

}  // namespace ebo::test

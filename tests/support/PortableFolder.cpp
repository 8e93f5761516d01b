// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "support/PortableFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ebo::test {

namespace fs = std::filesystem;

PortableFolder::PortableFolder()
{
    // Tries subfolders 0, 1, 2 and so on under the shared base until create_directory makes a new
    // one, so leftover or parallel runs never share a folder.
    const fs::path base = fs::temp_directory_path() / "ebo-tests";
    fs::create_directories(base);
    for (int attempt = 0;; ++attempt) {
        path_ = base / std::to_string(attempt);
        if (fs::create_directory(path_))
            break;
    }
}

PortableFolder::~PortableFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    fs::remove_all(path_, ignored);
}

std::string PortableFolder::operator/(const std::string& name) const
{
    std::string joined = path_.u8string() + Separator + name;
    // Turns "a/b" into "a\b" under Windows, path_'s own slashes included; on Linux nothing
    // changes.
    std::replace(joined.begin(), joined.end(), '/', Separator);
    return joined;
}

std::vector<std::string> PortableFolder::Entries() const
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().u8string());
    // Sorted because directory_iterator gives no order and skips "." and "..".
    std::sort(names.begin(), names.end());
    return names;
}

fs::path PathOf(const std::string& utf8) { return fs::u8path(utf8); }

void WriteFile(const std::string& name, const Bytes& bytes)
{
    // trunc replaces whatever the file held.
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good())
        throw std::runtime_error("cannot write " + name);
}

Bytes ReadFile(const std::string& name)
{
    std::ifstream in(PathOf(name), std::ios::binary);
    // A file that cannot be opened reads as empty rather than throwing.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ebo::test

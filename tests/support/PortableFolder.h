// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A scratch folder for the tests that run on Linux and, cross-built, under
// Wine alike: made and looked at through std::filesystem, names in UTF-8
// as ebo takes them.

#include "support/TestBytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ebo::test {

#if defined(_WIN32)
inline constexpr char Separator = '\\';
#else
inline constexpr char Separator = '/';
#endif

class PortableFolder {
public:
    PortableFolder();
    ~PortableFolder();
    PortableFolder(const PortableFolder&) = delete;
    PortableFolder& operator=(const PortableFolder&) = delete;

    // A name in the folder; '/' in name separates folders below it.
    std::string operator/(const std::string& name) const;

    // Every name in it, hidden ones included, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::filesystem::path PathOf(const std::string& utf8);
void WriteFile(const std::string& name, const Bytes& bytes);
Bytes ReadFile(const std::string& name);

}  // namespace ebo::test

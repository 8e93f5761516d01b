// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/ProgramFiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace ebo {
namespace {

// PREFIX from PREFIX/BINDIR; BINDIR is a relative path, one folder or more.
std::string PrefixOf(const std::string& executableFolder)
{
    // BINDIR is the path of the executable's folder below PREFIX, so PrefixOf strips one trailing
    // part for that folder plus one more per '/' in it.
    const std::string binFolder = EBO_INSTALL_BINDIR;
    // For example, with BINDIR "a/b" the depth is 2, and an executable folder of "/opt/x/a/b"
    // gives the prefix "/opt/x".
    const auto depth = 1 + std::count(binFolder.begin(), binFolder.end(), '/');
    std::string prefix = executableFolder;
    for (auto up = 0; up < depth; ++up) {
        const std::string::size_type slash = prefix.rfind('/');
        // When no '/' is left the whole string is erased, so an empty executable folder yields an
        // empty prefix and Installed gives "/" plus the relative path.
        prefix.erase(slash == std::string::npos ? 0 : slash);
    }
    return prefix;
}

std::string Installed(const std::string& executableFolder, const std::string& relativeToPrefix)
{
    // An absolute install directory is used as configured, whatever the executable's folder.
    if (relativeToPrefix.front() == '/')
        return relativeToPrefix;
    return PrefixOf(executableFolder) + '/' + relativeToPrefix;
}

}  // namespace

std::string ExecutableFolder()
{
    char executable[PATH_MAX];
    // One byte is kept back from the buffer; readlink writes no terminator, so the returned length
    // bounds the name.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0)
        return {};
    const std::string name(executable, static_cast<std::size_t>(length));
    // The link target is absolute, so the last '/' separates the folder from the file name.
    return name.substr(0, name.rfind('/'));
}

std::string LocaleFolder(const std::string& executableFolder)
{
    return Installed(executableFolder, EBO_INSTALL_LOCALEDIR);
}

std::string ReadmeFile(const std::string& executableFolder)
{
    // Debian's tools compress it.
    for (const char* name : {"/README.md", "/README.md.gz"}) {
        // README.md is tried before README.md.gz, and realpath succeeds only for a name that
        // exists, resolving the build tree's links.
        const std::string readme = Installed(executableFolder, EBO_INSTALL_DOCDIR + std::string(name));
        char real[PATH_MAX];
        if (::realpath(readme.c_str(), real))
            return real;
    }
    return {};
}

}  // namespace ebo

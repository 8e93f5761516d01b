// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The files the program brings besides its executables, found from where the
// running executable is rather than from where it was meant to be installed:
// PREFIX/bin/ebo has its documents in PREFIX/share/doc/ebo, whatever PREFIX
// is. The build tree mirrors the installed layout with links into the
// source tree, so a program run from there names the repository's files.

#include <string>

namespace ebo {

// The folder of the running executable, links resolved; empty if unknown.
std::string ExecutableFolder();

// The README as the program at executableFolder has it: the real name of
// the file, README.md or README.md.gz, where it is there; empty where the
// system leaves the documents out.
std::string ReadmeFile(const std::string& executableFolder);

// The folder of the message catalogs (LANGUAGE/LC_MESSAGES/ebo.mo) of the
// program at executableFolder.
std::string LocaleFolder(const std::string& executableFolder);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The naming rules shared by the window and the command line. Names are
// bytes, as the system has them.

#include <optional>
#include <string>

namespace ebo {

// Appended to a source's full name to suggest the locked file's name, with
// no separator: "Readme.txt" becomes "Readme.txtebo".
inline constexpr const char* LockSuffix = "ebo";

// The key that a new window or a command line without -k starts with.
inline constexpr const char* DefaultKeyText = "59";

// The locked file's name for a source.
std::string LockedName(const std::string& name);

// Whether a name ends in the suffix, as a locked file's does.
bool HasLockSuffix(const std::string& name);

// NAME for NAMEebo; none when the name does not end in the suffix, or when
// its last part would be nothing, "." or ".." ("ebo", "folder/ebo", ".ebo").
std::optional<std::string> UnlockedName(const std::string& name);

}  // namespace ebo

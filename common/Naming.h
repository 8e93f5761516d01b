// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The naming rules shared by the window and the command line.

namespace ebo {

// Appended to a source's full name to suggest the locked file's name, with
// no separator: "Readme.txt" becomes "Readme.txtebo".
inline constexpr const char* LockSuffix = "ebo";

// The key that a new window or a command line without -k starts with.
inline constexpr const char* DefaultKeyText = "59";

}  // namespace ebo

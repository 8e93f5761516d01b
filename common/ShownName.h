// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A file name as the window shows it. A name is bytes to the system; names
// unpacked from old Windows archives are often Shift_JIS, not valid UTF-8.

#include <string>

namespace ebo {

// In UTF-8: the name as it is when it is valid UTF-8 (the desktop's
// encoding); otherwise decoded as Shift_JIS (CP932) where that is valid;
// otherwise with \xNN for each byte that is not valid UTF-8, as ebo-cli
// shows it. Control characters are escaped as ebo-cli escapes them (\n,
// \x1b), so that the name is shown on one line.
std::string ShownName(const std::string& name);

// The last part of a path: after its last slash, and on Windows after its
// last backslash or a drive's colon too.
std::string BaseName(const std::string& path);

}  // namespace ebo

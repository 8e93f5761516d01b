// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Names from old Japanese Windows archives are often Shift_JIS bytes. One
// implementation for each platform, in platform/posix and platform/windows.

#include <optional>
#include <string>

namespace ebo {

// The name's bytes read as Shift_JIS (CP932), in UTF-8; none where they
// are not valid there.
std::optional<std::string> Utf8FromShiftJis(const std::string& name);

}  // namespace ebo

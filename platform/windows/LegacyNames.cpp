// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/LegacyNames.h"

#include "base/Wtf8.h"

#include <windows.h>

namespace ebo {

// Converts a code page 932 name to WTF-8 through UTF-16; MB_ERR_INVALID_CHARS makes any invalid
// byte sequence yield nullopt instead of replacement characters.
std::optional<std::string> Utf8FromShiftJis(const std::string& name)
{
    // MultiByteToWideChar fails on a zero length, so an empty name would otherwise read as
    // invalid.
    if (name.empty())
        return std::string();
    constexpr UINT ShiftJis = 932;
    const int size = static_cast<int>(name.size());
    // With no buffer, this call only counts the UTF-16 units needed.
    const int length = ::MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring units(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, name.data(), size, units.data(), length);
    return Wtf8FromUtf16(std::u16string(units.begin(), units.end()));
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/ShownName.h"

#include "base/Utf8.h"
#include "common/ControlCharacters.h"
#include "platform/Language.h"
#include "platform/LegacyNames.h"

#include <cstdio>
#include <optional>

namespace ebo {
namespace {

// Walks the name one sequence at a time; a length of 0 from Utf8SequenceAt means the name is not
// UTF-8. An empty name counts as UTF-8.
bool IsUtf8(const std::string& name)
{
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = Utf8SequenceAt(name, i, &codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string ShownName(const std::string& name)
{
    // Shift_JIS is tried only on names that are not UTF-8. When that decoding gives nothing, the
    // raw bytes are walked instead, and each bad byte becomes \xNN.
    const std::optional<std::string> shiftJis = IsUtf8(name) ? std::nullopt : Utf8FromShiftJis(name);
    const std::string& decoded = shiftJis ? *shiftJis : name;
    std::string shown;
    for (std::size_t i = 0; i < decoded.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(decoded, i, &codePoint);
        if (length == 0) {
            // Five bytes hold exactly a backslash, x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(decoded[i]));
            shown += escaped;
            ++i;
            continue;
        }
        const std::string escaped = EscapedControl(codePoint);
        // An empty escape means the character is shown as it is, so all of its bytes are copied.
        shown += escaped.empty() ? decoded.substr(i, length) : escaped;
        i += length;
    }
    return shown;
}

std::string BaseName(const std::string& path)
{
    // Where backslash separates folders, "C:file.txt" gives "file.txt". A path with no separator
    // is its own base name.
    const std::size_t separator = BackslashSeparatesFolders() ? path.find_last_of("/\\:") : path.rfind('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/Format.h"

#include <cassert>

namespace ebo {

std::string Format(const std::string& format, const std::string& argument)
{
    const std::size_t at = format.find("%s");
    assert(at != std::string::npos && "format without %s");
    std::string result = format;
    // Only the first "%s" is replaced; any later one stays, and a format without one is caught
    // only by the assert.
    result.replace(at, 2, argument);
    return result;
}

std::string Format(const std::string& format, const std::string& first, const std::string& second)
{
    const std::size_t at = format.find("%s");
    assert(at != std::string::npos && "format without %s");
    // The recursion sees only the text after the first "%s", so "%s to %s" with "a" and "b" gives
    // "a to b".
    return format.substr(0, at) + first + Format(format.substr(at + 2), second);
}

}  // namespace ebo

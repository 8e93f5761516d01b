// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/Format.h"

#include <cassert>

namespace ebo {

std::string Format(const std::string& format, const std::string& argument)
{
    // Only the first "%s" is replaced: Format("'%s' %s", "a%s") gives "'a%s' %s".
    const std::size_t at = format.find("%s");
    assert(at != std::string::npos && "format without %s");
    std::string result = format;
    result.replace(at, 2, argument);
    return result;
}

std::string Format(const std::string& format, std::initializer_list<std::string> arguments)
{
    std::string result;
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t at = format.find("%s", from);
        assert(at != std::string::npos && "fewer %s than arguments");
        // Each search runs on format and not on result, so a "%s" inside an argument already
        // copied is never found again; any "%s" left over stays in the tail.
        result += format.substr(from, at - from) + argument;
        from = at + 2;
    }
    return result + format.substr(from);
}

}  // namespace ebo

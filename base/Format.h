// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>
#include <string>

namespace ebo {

// Replaces the first "%s" of format by argument, as the platform's Format
// does for the messages of the program and of its conversion errors.
std::string Format(const std::string& format, const std::string& argument);

// Replaces the "%s" of format by the arguments, in order; a "%s" inside an
// argument is left as it is.
std::string Format(const std::string& format, std::initializer_list<std::string> arguments);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace ebo {

// Replaces the first "%s" of format by argument, as the platform's Format
// does for the messages of the program and of its conversion errors.
std::string Format(const std::string& format, const std::string& argument);

// Replaces the first two "%s" by first and second; a "%s" inside first is
// left as it is.
std::string Format(const std::string& format, const std::string& first, const std::string& second);

}  // namespace ebo

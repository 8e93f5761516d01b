// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Text for people on Windows: to a console in UTF-16, whatever its code
// page; to a file or a pipe in the code page its reader expects.

#include <string>

namespace ebo {

// The console's output code page, or the ANSI code page where the program
// has no console (CP932 on Japanese Windows).
unsigned OutputCodePage();

// Whether standard error is a console, which shows every character.
bool StandardErrorIsConsole();

// Whether a character can be written where text goes: to a console
// always; elsewhere if the output code page has it.
bool OutputCanShow(char32_t character);

// text (UTF-8) in the output code page; what it lacks becomes '?'.
std::string InOutputCodePage(const std::string& text);

}  // namespace ebo

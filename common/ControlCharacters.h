// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// How both programs show a control character inside a name, so that the
// name stays on one line and cannot act on a terminal.

#include <string>

namespace ebo {

// "\n", "\t" and "\r"; "\xNN" for any other C0 control and DEL; "\uNNNN"
// for a C1 control and for the invisible characters that change the text
// around them (zero-width characters, separators, direction marks). Empty
// for a character that is shown as it is.
std::string EscapedControl(char32_t character);

}  // namespace ebo

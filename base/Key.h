// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The key as both programs read it from text.

#include "base/Shift.h"

#include <string>

namespace ebo {

// The low eight bits of the text's integer value, so every integer is a key.
// Throws EConvertError for a text that is not an integer.
KeyByte KeyByteFromText(const std::string& text);

}  // namespace ebo

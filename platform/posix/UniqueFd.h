// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FileHandle.h"

namespace ebo {

// A descriptor owned: the POSIX layer's name for UniqueFile.
using UniqueFd = UniqueFile;

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include "base/Format.h"

#include <QString>

namespace ebo {

// Format for the texts the windows show.
inline QString Format(const char* format, const QString& argument)
{
    return QString::fromStdString(Format(format, argument.toStdString()));
}

}  // namespace ebo

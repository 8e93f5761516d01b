// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/support/TestSeams.h"

namespace ebo {
namespace {
bool realModalBoxesForbidden = false;
}

void ForbidRealModalBoxes() { realModalBoxesForbidden = true; }

void CheckRealModalBoxAllowed(const char* what)
{
    if (realModalBoxesForbidden)
        qFatal("a real %s would open under a test that has no stand-in for it", what);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"
#include "platform/posix/TemporaryNames.h"

#include <clocale>

int main(int argc, char* argv[])
{
    std::setlocale(LC_ALL, "");  // system error texts in the user's language
    ebo::RemoveTemporariesOnExit();
    return ebo::RunEboCli(argc, argv);
}

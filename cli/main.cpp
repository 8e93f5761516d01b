// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"
#include "platform/posix/StandardStreams.h"
#include "platform/posix/TemporaryNames.h"

#include <clocale>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // Before anything is opened: nothing may land on a closed 0, 1 or 2.
    if (!ebo::OpenClosedStandardDescriptors())
        return EXIT_FAILURE;
    std::setlocale(LC_ALL, "");  // system error texts in the user's language
    ebo::RemoveTemporariesOnExit();
    return ebo::RunEboCli(argc, argv);
}

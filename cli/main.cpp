// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"
#include "platform/Language.h"
#include "platform/posix/StandardStreams.h"
#include "platform/posix/TemporaryNames.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    // Before anything is opened: nothing may land on a closed 0, 1 or 2.
    if (!ebo::OpenClosedStandardDescriptors())
        return EXIT_FAILURE;
    ebo::UseTheUsersLanguage();
    ebo::RemoveTemporariesOnExit();
    return ebo::RunEboCli(argc, argv);
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// A hostile user's folder that never stays still: swaps two names with
// renameat2(RENAME_EXCHANGE) as fast as it can, until it is killed.
//   exchange-names A B

#include <cstdio>
#include <fcntl.h>
#include <stdio.h>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: exchange-names A B\n");
        return 2;
    }
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            std::perror("renameat2");
            return 1;
        }
    }
}

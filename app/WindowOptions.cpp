// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "app/WindowOptions.h"

#include "base/Format.h"
#include "platform/Language.h"
#include "platform/posix/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ebo {
namespace {

// Only marked here: Answer translates it with _() when it prints, after UseTheUsersLanguage, so
// the help comes out in the user's language and not the window's Japanese.
constexpr const char* HelpText = N_("Usage: ebo [OPTION]... [--] [FILE]\n"
                                    "  or:  ebo --lock FILE...   or   ebo --unlock FILE...\n"
                                    "Lock and unlock a file with a one-byte key, in a window (not encryption).\n"
                                    "FILE, if given, is the file the open dialog starts with.\n"
                                    "\n"
                                    "  --lock, --unlock  run 施錠 or 開錠 with the FILEs, as dropping them on it\n"
                                    "  -h, --help     show this help and exit\n"
                                    "  -V, --version  show the version and exit\n"
                                    "  --             end of the options; a FILE that begins with - follows\n"
                                    "\n"
                                    "Qt's own options (-platform, -style, -reverse ...) work as in any Qt program.\n"
                                    "ebo-cli locks and unlocks in terminals and scripts. See ebo(1) and ebo-cli(1).\n");

// A usage error exits with 2, apart from the 1 of a missing display or a failed write to standard
// output.
constexpr int UsageStatus = 2;

// True only for a variable that exists and is not empty, so an empty DISPLAY= counts as no display
// at all.
bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// coreutils' close_stdout: output that never reached its file is a failure.
int Closed(int status)
{
    // A failed close turns any status into 1: for example, --help written to a full disk reports
    // the failure and exits 1, not 0.
    if (CloseStream(stdout) != 0) {
        // errno is taken at once, before building the message can change it.
        const int error = errno;
        const std::string failed = _("cannot write to standard output");
        // With no errno to explain it, the message stands without a reason.
        std::fprintf(stderr, "ebo: %s\n", (error ? failed + ": " + SystemReason(error) : failed).c_str());
        return 1;
    }
    return status;
}

}  // namespace

bool DisplayGiven(int argc, const char* const argv[])
{
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"))
        return true;
    // Starts after the program's name and stops at "--", so a FILE named -platform after "--"
    // chooses no platform.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

int Answer(const WindowOptions& options)
{
    // The window speaks Japanese, as designed; what it says in a terminal
    // is in the user's language, as ebo-cli's.
    UseTheUsersLanguage();
    // Open prints nothing and gives 0; main calls Answer only for the other actions.
    switch (options.action) {
    case WindowOptions::Action::Help:
        std::fputs(_(HelpText), stdout);
        return Closed(0);
    case WindowOptions::Action::Version:
        std::printf("ebo %s\n", EBO_VERSION);
        return Closed(0);
    case WindowOptions::Action::UsageError:
        // The translated message gets errorWord in its "%s", and the hint to --help follows on a
        // line of its own.
        std::fprintf(stderr, "ebo: %s\n%s\n", Format(_(options.error), options.errorWord).c_str(),
                     _("Try 'ebo --help' for more information."));
        return UsageStatus;
    case WindowOptions::Action::NoDisplay:
        std::fprintf(stderr, "ebo: %s\n",
                     _("no display to open the window on: set DISPLAY or WAYLAND_DISPLAY, or run it as "
                       "'xvfb-run ebo'"));
        return 1;
    case WindowOptions::Action::Open:
        break;
    }
    return 0;
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The signals that would end the window, held to be taken between two
// events, and those that the caller chose to ignore.

#include "platform/posix/TemporaryNames.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ebo {
namespace {

// Whether the next signal waiting at held is signal, with none after it.
bool TakesOnly(int held, int signal)
{
    signalfd_siginfo taken {};
    if (::read(held, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken))
        return false;
    return static_cast<int>(taken.ssi_signo) == signal && ::read(held, &taken, sizeof taken) < 0;
}

TEST(HoldEndingSignals, HeldSignalsWaitToBeTaken)
{
    EXPECT_EQ(test::RunInChild([] {
                  const int held = HoldEndingSignalsForOneThread();
                  ::raise(SIGHUP);
                  return held >= 0 && TakesOnly(held, SIGHUP) ? 0 : 1;
              }),
              0);
}

// nohup, or a shell's trap '' for a program started in the background: the
// ignored signal stays ignored, neither held nor ending the program.
TEST(HoldEndingSignals, ASignalTheCallerIgnoresStaysIgnored)
{
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(::strsignal(signal));
        EXPECT_EQ(test::RunInChild([signal] {
                      ::signal(signal, SIG_IGN);
                      const int held = HoldEndingSignalsForOneThread();
                      ::raise(signal);
                      ::raise(SIGUSR1);
                      return held >= 0 && TakesOnly(held, SIGUSR1) ? 0 : 1;
                  }),
                  0);
    }
}

}  // namespace
}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Temporary files that must not outlive the process. While registered, a
// name is removed when a signal ends the process, and at exit() (on X11 a
// logout ends a Qt program through exit(1)).

#include <csignal>
#include <string>
#include <vector>

namespace ebo {

// Every signal whose default action ends the process and that a handler
// can catch: HUP, INT, QUIT, TRAP, ABRT, PIPE, ALRM, TERM, USR1, USR2,
// STKFLT, XCPU, VTALRM, PROF, IO, PWR, SYS and the real-time signals.
// SIGXFSZ is not among them: it is ignored, so that a file-size limit is a
// failed write to report.
const std::vector<int>& EndingSignals();

// The same as a set, for sigprocmask and friends.
sigset_t EndingSignalSet();

// Installs the signal handlers and the exit hook, once per process. A
// signal that was ignored when the process started (nohup) stays ignored.
// The handler removes the registered names, then lets the signal end the
// process as it would have, so that the caller sees 128+N.
void RemoveTemporariesOnExit();

// Removes the registered names now; async-signal-safe.
void RemoveRegisteredTemporaries();

// For a program with threads, where a handler would run on whichever thread
// the kernel picks: blocks every ending signal that the caller did not
// ignore, in this thread and so in every thread started after, and returns
// a signalfd from which one thread takes them in turn; -1 on failure.
int HoldEndingSignalsForOneThread();

// Removes the registered names, then ends the process by signal as its
// default action would, so that the caller sees 128+N.
[[noreturn]] void DieOfSignal(int signal);

// One registered name; unregistered on destruction. The directory descriptor
// must stay open while the name is registered.
class TemporaryName {
public:
    TemporaryName() = default;
    ~TemporaryName() { Unregister(); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // False when every slot is taken; the caller then keeps the name only
    // as long as it is sure to remove it itself.
    [[nodiscard]] bool Register(int directory, const std::string& name);
    void Unregister();

private:
    int slot_ = -1;
};

// Holds the ending signals back in this thread for its lifetime, so that
// creating and registering a name, or renaming and unregistering it, cannot
// be cut in two.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace ebo

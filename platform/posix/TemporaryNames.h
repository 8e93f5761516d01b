// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Temporary files that must not outlive the process. While registered, a
// name is removed when SIGINT, SIGTERM or SIGHUP ends the process, and at
// exit() (on X11 a logout ends a Qt program through exit(1)).

#include <csignal>
#include <string>

namespace ebo {

// Installs the signal handlers and the exit hook, once per process. A signal
// that was ignored when the process started (nohup) stays ignored. Also
// ignores SIGXFSZ, so that a file-size limit is a failed write to report.
void RemoveTemporariesOnExit();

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

// Holds SIGINT, SIGTERM and SIGHUP back in this thread for its lifetime, so
// that creating and registering a name, or renaming and unregistering it,
// cannot be cut in two.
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

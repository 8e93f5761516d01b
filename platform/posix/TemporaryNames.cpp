// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/TemporaryNames.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ebo {
namespace {

// A fixed table, so that the signal handler reads it without locks or
// allocation. One transform runs at a time; each uses at most two names.
struct Slot {
    enum State { Free, Filling, Active };
    std::atomic<int> state {Free};
    int directory = -1;
    char name[NAME_MAX + 1] = {};
};
Slot slots[4];

void RemoveThenDieOfSignal(int signal)
{
    const int savedErrno = errno;
    RemoveRegisteredTemporaries();
    // SA_RESETHAND restored the default action; the raised signal is
    // delivered once this handler returns, so the exit status tells of it.
    ::raise(signal);
    errno = savedErrno;
}

}  // namespace

const std::vector<int>& EndingSignals()
{
    static const std::vector<int> signals = [] {
        std::vector<int> list {SIGHUP,  SIGINT,    SIGQUIT, SIGTRAP,   SIGABRT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,
                               SIGUSR2, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
        // SIGRTMIN is known only at run time: the C library keeps some for itself.
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
            list.push_back(signal);
        return list;
    }();
    return signals;
}

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals())
        sigaddset(&set, signal);
    return set;
}

void RemoveRegisteredTemporaries()
{
    for (Slot& slot : slots)
        if (slot.state.load() == Slot::Active)
            ::unlinkat(slot.directory, slot.name, 0);
}

void RemoveTemporariesOnExit()
{
    static const bool installed = [] {
        std::atexit(RemoveRegisteredTemporaries);
        struct sigaction action { };
        action.sa_handler = RemoveThenDieOfSignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        // One cleanup at a time: another signal waits until the first has ended the process.
        action.sa_mask = EndingSignalSet();
        for (const int signal : EndingSignals()) {
            struct sigaction previous { };
            ::sigaction(signal, nullptr, &previous);
            if (previous.sa_handler != SIG_IGN)
                ::sigaction(signal, &action, nullptr);
        }
        ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)installed;
}

int HoldEndingSignalsForOneThread()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : EndingSignals()) {
        struct sigaction current { };
        // An ignored signal stays ignored; held, it would wait to be taken.
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&held, signal);
    }
    if (::pthread_sigmask(SIG_BLOCK, &held, nullptr) != 0)
        return -1;
    return ::signalfd(-1, &held, SFD_CLOEXEC | SFD_NONBLOCK);
}

void DieOfSignal(int signal)
{
    RemoveRegisteredTemporaries();
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);  // delivered here, if it was held
    ::_exit(128 + signal);  // a signal whose default is to be ignored cannot end the process
}

bool TemporaryName::Register(int directory, const std::string& name)
{
    Unregister();
    if (name.size() > NAME_MAX)
        return false;
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
        int expected = Slot::Free;
        if (!slots[i].state.compare_exchange_strong(expected, Slot::Filling))
            continue;
        slots[i].directory = directory;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].state.store(Slot::Active);
        slot_ = i;
        return true;
    }
    return false;
}

void TemporaryName::Unregister()
{
    if (slot_ >= 0)
        slots[slot_].state.store(Slot::Free);
    slot_ = -1;
}

SignalsHeld::SignalsHeld()
{
    const sigset_t set = EndingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace ebo

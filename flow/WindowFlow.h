// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The steps of every window command, the same in every window: 施錠 and
// 開錠 (key, source, suggested destination, destination, the question
// before replacing a file, the key check, the work with its progress and
// cancel, then a note or a message), files dropped on the window,
// ファイル > 鍵を調べる, and leaving while work runs. Each command runs to
// its end before it returns, asking its window (a WindowFace) what it needs.

#include "cipher/ShiftFile.h"
#include "flow/WindowFace.h"

#include <functional>
#include <string>
#include <vector>

namespace ebo {

class Work;

// What the window does once a command has returned: stay, or leave as was
// asked while work ran, once that work was undone.
struct Departure {
    enum Kind { Stay, CloseWindow, ExitProgram, DieOfSignal } kind = Stay;
    int signal = 0;  // for DieOfSignal
};

class WindowFlow {
public:
    explicit WindowFlow(WindowFace& face);

    // While work runs, commands and drops are ignored rather than queued.
    bool Busy() const { return work_ != nullptr; }

    Departure Lock();
    Departure Unlock();
    Departure FindKey();

    // A file dropped on 施錠 or 開錠 runs that command with it as the
    // source; several files or a folder are each written where ebo-cli
    // would write them. Dropped elsewhere (the key field included), a file
    // becomes the remembered source.
    enum class DropTarget { LockButton, UnlockButton, Elsewhere };
    Departure Drop(const std::vector<std::string>& files, DropTarget target);

    // The window's close box: true to close now; while work runs, it is
    // cancelled, and the window closes once it is undone.
    bool MayClose();
    // ファイル > 終了: leave at once, or once the work is undone.
    Departure Exit();
    // A signal that would end the program: INT, HUP and TERM close the
    // window; any other ends the program by that signal, work under way
    // cancelled and undone first.
    Departure EndBySignal(int signal);

    // Cancels the work under way, if any.
    void Cancel();

private:
    // Runs a command unless work runs; a failure it throws is shown.
    Departure Guarded(const std::function<void()>& command);
    void FindKeyOfChosenFile();
    void ShiftChosenFile(ShiftDirection direction, const std::string* droppedSource = nullptr);
    void ShiftDroppedFiles(ShiftDirection direction, const std::vector<std::string>& dropped);
    void SuggestDestination(ShiftDirection direction);
    bool MayWriteChosenDestination();
    bool MayUnlockWithTheKey(KeyByte* key);
    void RunWork(Work& work);

    WindowFace& face_;
    Work* work_ = nullptr;
    Departure afterWork_;
};

}  // namespace ebo

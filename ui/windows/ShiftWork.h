// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The flow's work on Windows: run on its thread while the windows stay
// alive, with a progress window after a moment (a bar, what is at work, how
// far, and キャンセル, which Escape and the close box press too).

#include "flow/Work.h"
#include "ui/windows/WindowsText.h"

#include <memory>

#include <windows.h>

namespace ebo {

class ShiftWork {
public:
    explicit ShiftWork(HWND owner);
    ~ShiftWork();
    ShiftWork(const ShiftWork&) = delete;
    ShiftWork& operator=(const ShiftWork&) = delete;

    // Returns once the work has ended, the messages of every window
    // dispatched meanwhile. Should the program be asked to quit, the work
    // is cancelled and waited for, and the request passed on.
    void Run(Work& work);
    // Whether the last work showed a progress window; Forget starts anew.
    bool ShowedProgress() const { return showedProgress_; }
    void Forget() { showedProgress_ = false; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowProgress();
    void UpdateProgress();
    void Cancel();

    HWND owner_;
    Work* work_ = nullptr;
    HWND progress_ = nullptr;
    HWND line_ = nullptr;
    HWND bar_ = nullptr;
    HWND cancel_ = nullptr;
    std::unique_ptr<FormControls> controls_;  // the progress window's
    bool showedProgress_ = false;
};

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The help window on Windows: the designed lines in a read-only field and
// 閉じる; Escape closes it too. Closing hides it: it never ends the program.

#include "ui/windows/WindowsText.h"

#include <memory>
#include <windows.h>

class TForm2 {
public:
    explicit TForm2(HWND owner);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND Handle() const { return window_; }
    void Show();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Button1Click();

    HWND window_ = nullptr;
    std::unique_ptr<ebo::FormControls> controls_;
    HWND Memo1 = nullptr;
    HWND Button1 = nullptr;
};

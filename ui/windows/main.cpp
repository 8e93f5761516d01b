// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/Language.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/WindowsText.h"

#include <commctrl.h>
#include <windows.h>

// The window on Windows: visual styles from the manifest, the main window,
// and its messages until it is closed.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    ebo::UseTheUsersLanguage();

    TForm1 form;
    MSG message {};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form.TakeDialogMessage(&message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // GCC does not take wWinMain for main: no implicit return.
    return static_cast<int>(message.wParam);
}

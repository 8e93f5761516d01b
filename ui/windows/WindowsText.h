// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What the Windows face's parts share: texts between UTF-8 and the UTF-16
// of the Windows API, the caption of its message boxes, the system's font
// for dialogs at the window's scale.

#include "ui/windows/FormRect.h"

#include <string>
#include <vector>
#include <windows.h>

namespace ebo {

// The caption of message boxes and the progress window: the program's name.
inline constexpr wchar_t ProgramCaption[] = L"ebo";

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::wstring TextOf(HWND window);

// Registers a class of top-level windows ebo makes: the dialogs' colour,
// the arrow, and the icon of that resource number (0: none).
void RegisterFormClass(const wchar_t* name, WNDPROC procedure, int icon);

// The object a window stands for, given as CreateWindowExW's last argument
// and kept from WM_NCCREATE on; null for the messages before it.
template <typename Form> Form* FormOf(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<Form*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A form's measures at a screen's dots per inch.
class FormScale {
public:
    // The window's: its monitor's where Windows gives each monitor its own
    // scale (10 1607 and later), the system's elsewhere.
    explicit FormScale(HWND window);
    // What WM_DPICHANGED tells.
    explicit FormScale(int dpi)
        : dpi_(dpi)
    {
    }
    int Pixels(int at96) const { return MulDiv(at96, dpi_, 96); }
    RECT Rect(const FormRect& rect) const;
    // The font Windows uses for messages (Yu Gothic UI, Meiryo UI on
    // Japanese Windows), at this scale; the caller deletes it.
    HFONT MessageFont() const;

private:
    int dpi_;
};

// A form's child controls, placed as the form says in the form's font,
// and placed again at another scale when the window moves to a monitor of
// another scale.
class FormControls {
public:
    explicit FormControls(HWND form);
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    HWND Add(const wchar_t* className, const std::string& text, DWORD style, const FormRect& place, int id = 0);
    // For WM_DPICHANGED: every control, and the form at the rectangle
    // Windows suggests.
    void Rescale(const FormScale& scale, const RECT& suggested);
    const FormScale& Scale() const { return scale_; }

private:
    HWND form_;
    FormScale scale_;
    HFONT font_;
    struct Placed {
        HWND control;
        FormRect place;
    };
    std::vector<Placed> controls_;
};

}  // namespace ebo

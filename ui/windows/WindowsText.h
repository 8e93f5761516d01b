// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What the Windows face's parts share: texts between UTF-8 and the UTF-16
// of the Windows API, the caption of its message boxes, the system's font
// for dialogs at the window's scale.

#include "ui/windows/FormRect.h"

#include <string>
#include <windows.h>

namespace ebo {

// The caption of message boxes and the progress window: the program's name.
inline constexpr wchar_t ProgramCaption[] = L"ebo";

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::wstring TextOf(HWND window);

// A form's measures at a screen's dots per inch.
class FormScale {
public:
    explicit FormScale(HWND window);
    int Pixels(int at96) const { return MulDiv(at96, dpi_, 96); }
    RECT Rect(const FormRect& rect) const;
    // The font Windows uses for messages (Yu Gothic UI, Meiryo UI on
    // Japanese Windows), at this scale; the caller deletes it.
    HFONT MessageFont() const;

private:
    int dpi_;
};

// A child control placed as the form says, in the form's font.
HWND MakeControl(HWND parent, const wchar_t* className, const std::string& text, DWORD style, const FormRect& place,
                 int id, const FormScale& scale, HFONT font);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/windows/WindowsText.h"

#include "platform/windows/WindowsPaths.h"

namespace ebo {

std::wstring Wide(const std::string& utf8) { return WideFromWtf8(utf8).value_or(std::wstring()); }

std::string Utf8(const std::wstring& wide) { return Wtf8FromWide(wide); }

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

FormScale::FormScale(HWND window)
{
    const HDC screen = ::GetDC(window);
    dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(window, screen);
    if (dpi_ <= 0)
        dpi_ = 96;
}

RECT FormScale::Rect(const FormRect& rect) const
{
    return {Pixels(rect.x), Pixels(rect.y), Pixels(rect.x + rect.width), Pixels(rect.y + rect.height)};
}

HFONT FormScale::MessageFont() const
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The metrics are at the system's scale; the form's may differ.
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

HWND MakeControl(HWND parent, const wchar_t* className, const std::string& text, DWORD style, const FormRect& place,
                 int id, const FormScale& scale, HFONT font)
{
    const RECT at = scale.Rect(place);
    const HWND control =
        ::CreateWindowExW(0, className, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                          at.right - at.left, at.bottom - at.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/windows/WindowsText.h"

#include "platform/windows/WindowsPaths.h"

namespace ebo {

// Text that cannot be converted becomes an empty string.
std::wstring Wide(const std::string& utf8) { return WideFromWtf8(utf8).value_or(std::wstring()); }

std::string Utf8(const std::wstring& wide) { return Wtf8FromWide(wide); }

std::wstring TextOf(HWND window)
{
    // The +1 makes room for the terminator GetWindowTextW writes; the resize keeps only the
    // characters it copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

namespace {

int SystemDpi()
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A reading of 0 or less falls back to 96 dots per inch.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

FormScale::FormScale(HWND window)
    : dpi_(SystemDpi())
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up by name once and kept in a static; when user32 does not export it, the scale keeps
    // the system DPI.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // A null window, or an answer of 0, also keeps the system DPI.
    if (dpiForWindow && window)
        if (const UINT dpi = dpiForWindow(window))
            dpi_ = static_cast<int>(dpi);
}

RECT FormScale::Rect(const FormRect& rect) const
{
    // Each edge is scaled from the 96-dpi place; the caller gets the size as right minus left.
    return {Pixels(rect.x), Pixels(rect.y), Pixels(rect.x + rect.width), Pixels(rect.y + rect.height)};
}

HFONT FormScale::MessageFont() const
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The metrics are at the system's scale; the form's may differ.
    metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, dpi_, SystemDpi());
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

void RegisterFormClass(const wchar_t* name, WNDPROC procedure, int icon)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour index plus one, as a class background brush takes it.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    // Icon 0 leaves the class without an icon.
    if (icon != 0)
        windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(icon));
    ::RegisterClassExW(&windowClass);
}

// The font comes from scale_, so it is made at the form's DPI.
FormControls::FormControls(HWND form)
    : form_(form)
    , scale_(form)
    , font_(scale_.MessageFont())
{
}

// The font is this object's own and is deleted with it, after the controls were given it.
FormControls::~FormControls() { ::DeleteObject(font_); }

HWND FormControls::Add(const wchar_t* className, const std::string& text, DWORD style, const FormRect& place, int id)
{
    const RECT at = scale_.Rect(place);
    const HWND control =
        ::CreateWindowExW(0, className, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                          at.right - at.left, at.bottom - at.top, form_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    // The 96-dpi place is kept, so that every Rescale starts from the designed numbers rather than
    // from earlier scaled ones.
    controls_.push_back({control, place});
    return control;
}

void FormControls::Rescale(const FormScale& scale, const RECT& suggested)
{
    scale_ = scale;
    // The old font stays in use by the controls until each has the new one; only then is it
    // deleted.
    const HFONT old = font_;
    font_ = scale_.MessageFont();
    for (const Placed& placed : controls_) {
        // Each control is moved and given the new font in turn.
        const RECT at = scale_.Rect(placed.place);
        ::SetWindowPos(placed.control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    ::DeleteObject(old);
    ::SetWindowPos(form_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/windows/Unit2.h"

#include "ui/windows/Unit2Layout.h"
#include "ui/windows/WindowsText.h"

#include <string>

namespace {

// Window class of the help window.
constexpr wchar_t ClassName[] = L"eboHelp";
constexpr int Button1Id = 1;
// Where to report problems, where the program cannot name its README.
constexpr char ContactPlace[] = "ebo を入手したリポジトリの README";

// The Japanese README beside ebo.exe, where the zip and the installer put
// it; empty where there is none.
std::string ReadmeBesideProgram()
{
    // GetModuleFileNameW returns the buffer size when the path did not fit, so the buffer doubles
    // until it does: 260, then 520, and so on.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    // A length of 0 means the call failed.
    if (length == 0)
        return {};
    path.resize(length);
    // Everything after the last backslash is replaced by the README's name; with no backslash,
    // npos + 1 wraps to 0 and the whole path is replaced.
    path.replace(path.find_last_of(L'\\') + 1, std::wstring::npos, ebo::Wide(EBO_README));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A missing file, or a directory of that name, counts as no README.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return ebo::Utf8(path);
}

// The designed lines, the contact place put in, with the line ends an
// edit control shows.
std::wstring HelpLines()
{
    std::string text = ebo::Unit2::Memo1_plainText;
    const std::string readme = ReadmeBesideProgram();
    // Only the first %1 is filled in.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, readme.empty() ? ContactPlace : readme);
    std::wstring lines;
    // A multiline edit control breaks lines only at \r\n, so a \r goes before each \n.
    for (const wchar_t character : ebo::Wide(text)) {
        if (character == L'\n')
            lines += L'\r';
        lines += character;
    }
    return lines;
}

}  // namespace

TForm2::TForm2(HWND owner)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Icon resource 2 goes to the help window.
    ebo::RegisterFormClass(ClassName, Procedure, 2);

    const ebo::FormScale scale(owner);
    const ebo::FormRect& form = ebo::Unit2::TForm2;
    RECT frame {0, 0, scale.Pixels(form.width), scale.Pixels(form.height)};
    // No WS_VISIBLE: the window stays hidden until Show.
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    // Placed at the form's scaled position at the owner's DPI; owned by the main window, so it
    // stays above it.
    window_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, ebo::Wide(ebo::Unit2::TForm2_windowTitle).c_str(),
                                style, scale.Pixels(form.x), scale.Pixels(form.y), frame.right - frame.left,
                                frame.bottom - frame.top, owner, nullptr, instance, this);
    controls_ = std::make_unique<ebo::FormControls>(window_);
    Memo1 = controls_->Add(L"EDIT", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY,
                           ebo::Unit2::Memo1);
    ::SetWindowTextW(Memo1, HelpLines().c_str());
    Button1 = controls_->Add(L"BUTTON", ebo::Unit2::Button1_text, WS_TABSTOP | BS_DEFPUSHBUTTON, ebo::Unit2::Button1,
                             Button1Id);
}

TForm2::~TForm2()
{
    if (window_)
        ::DestroyWindow(window_);
}

void TForm2::Show()
{
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(Button1);
}

// Closing only hides the window; the same window and text are reused by the next Show.
void TForm2::Button1Click() { ::ShowWindow(window_, SW_HIDE); }

LRESULT CALLBACK TForm2::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = ebo::FormOf<TForm2>(window, message, lParam);
    switch (message) {
    case WM_COMMAND:
        // 閉じる, Enter on it, and Escape, which IsDialogMessage makes IDCANCEL.
        if (LOWORD(wParam) == Button1Id || LOWORD(wParam) == IDCANCEL) {
            form->Button1Click();
            return 0;
        }
        break;
    case WM_CLOSE:
        // The close box hides the window just as the button does.
        form->Button1Click();
        return 0;
    case WM_DPICHANGED:
        form->controls_->Rescale(ebo::FormScale(HIWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

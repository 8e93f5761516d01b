// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// Drives ebo.exe's real windows from outside, as a person would, for its
// tests under Wine:
//   window-driver.exe wait TITLE           until a window so titled shows
//   window-driver.exe gone TITLE           until none shows
//   window-driver.exe press TITLE BUTTON   presses the button of that text
//   window-driver.exe choose TITLE [NAME]  types NAME into a file dialog, then 開く or 保存
//   window-driver.exe type TITLE TEXT      puts TEXT into the window's first edit field
//   window-driver.exe escape TITLE         presses Escape in the window
//   window-driver.exe close TITLE          clicks its close box
//   window-driver.exe drop TITLE X Y NAME...  drops files at X, Y in ebo's main window
//   window-driver.exe text TITLE           prints the texts the window shows
// Titles, texts and names in UTF-8; a command that finds nothing within a
// minute fails. Messages are posted, never sent: a modal loop the press
// opens must not hold the driver.

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr int WaitSteps = 1200;  // of 50 ms
constexpr int FileNameField = 0x047C;  // the name's combo box in the system's file dialogs (cmb13)
constexpr int OldFileNameField = 0x0480;  // its edit field in the older ones (edt1)

std::wstring Wide(const char* text)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[4096] = {};
    ::SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

// Without its mnemonic: the & before a letter, or a Japanese label's
// "(&N)" after it.
std::wstring Plain(std::wstring text)
{
    if (const std::size_t at = text.find(L"(&"); at != std::wstring::npos && text.back() == L')')
        text.erase(at);
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at))
        text.erase(at, 1);
    return text;
}

HWND VisibleWindow(const std::wstring& title)
{
    for (HWND window = ::FindWindowW(nullptr, title.c_str()); window;
         window = ::FindWindowExW(nullptr, window, nullptr, title.c_str()))
        if (::IsWindowVisible(window))
            return window;
    return nullptr;
}

HWND WaitFor(const std::wstring& title)
{
    for (int step = 0; step < WaitSteps; ++step) {
        if (const HWND window = VisibleWindow(title))
            return window;
        ::Sleep(50);
    }
    return nullptr;
}

struct Search {
    std::wstring text;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND child, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    wchar_t className[64] = {};
    ::GetClassNameW(child, className, 64);
    if (_wcsicmp(className, search->className) == 0 && (search->text.empty() || Plain(TextOf(child)) == search->text) &&
        ::IsWindowVisible(child)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND Child(HWND window, const wchar_t* className, const std::wstring& text)
{
    Search search {text, className};
    ::EnumChildWindows(window, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK PrintText(HWND child, LPARAM)
{
    const std::wstring text = TextOf(child);
    if (!text.empty() && ::IsWindowVisible(child)) {
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(length), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
        std::printf("%s\n", bytes.c_str());
    }
    return TRUE;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "window-driver: %s\n", what);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(length), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, bytes.data(), length, nullptr, nullptr);
        bytes.resize(bytes.size() - 1);
        args.push_back(bytes);
    }
    if (args.size() < 2)
        return Fail("usage: COMMAND TITLE [ARGUMENT]");
    const std::string& command = args[0];
    const std::wstring title = Wide(args[1].c_str());
    const std::wstring argument = args.size() > 2 ? Wide(args[2].c_str()) : std::wstring();
    if (command == "gone") {
        for (int step = 0; step < WaitSteps; ++step, ::Sleep(50))
            if (!VisibleWindow(title))
                return 0;
        return Fail("the window stays");
    }
    const HWND window = WaitFor(title);
    if (!window)
        return Fail("no such window");
    if (command == "wait")
        return 0;
    if (command == "text") {
        std::printf("%s\n", args[1].c_str());
        ::EnumChildWindows(window, PrintText, 0);
        return 0;
    }
    if (command == "press") {
        HWND button = nullptr;
        for (int step = 0; step < WaitSteps && !button; ++step, ::Sleep(button ? 0 : 50))
            button = Child(window, L"Button", argument);
        if (!button)
            return Fail("no such button");
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
        return 0;
    }
    if (command == "type") {
        const HWND field = Child(window, L"Edit", {});
        if (!field)
            return Fail("no edit field");
        ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argument.c_str()));
        return 0;
    }
    if (command == "choose") {
        HWND field = ::GetDlgItem(window, FileNameField);
        if (!field)
            field = ::GetDlgItem(window, OldFileNameField);
        if (!field)
            return Fail("no file name field");
        if (!argument.empty())
            ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argument.c_str()));
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return 0;
    }
    if (command == "drop") {
        // ebo.exe's stand-in for Explorer's drag: see TestDropTag there.
        std::vector<char> data(2 * sizeof(int));
        const int at[2] = {std::atoi(args[2].c_str()), args.size() > 3 ? std::atoi(args[3].c_str()) : 0};
        std::memcpy(data.data(), at, sizeof at);
        for (std::size_t i = 4; i < args.size(); ++i) {
            const std::wstring name = Wide(args[i].c_str());
            const auto* bytes = reinterpret_cast<const char*>(name.c_str());
            data.insert(data.end(), bytes, bytes + (name.size() + 1) * sizeof(wchar_t));
        }
        COPYDATASTRUCT copy {0x65626F44, static_cast<DWORD>(data.size()), data.data()};
        ::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
        return 0;
    }
    if (command == "close") {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "escape") {
        GUITHREADINFO gui {};
        gui.cbSize = sizeof gui;
        const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
        const HWND focus = ::GetGUIThreadInfo(thread, &gui) && gui.hwndFocus ? gui.hwndFocus : window;
        ::PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        ::PostMessageW(focus, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
        return 0;
    }
    return Fail("unknown command");
}

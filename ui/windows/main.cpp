// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/Format.h"
#include "flow/WindowOptions.h"
#include "platform/Language.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/WindowsText.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace ebo {
namespace {

constexpr int UsageStatus = 2;

constexpr const char* HelpText = N_("Usage: ebo [FILE]\n"
                                    "  or:  ebo --lock FILE...   or   ebo --unlock FILE...\n"
                                    "Lock and unlock a file with a one-byte key, in a window (not encryption).\n"
                                    "FILE, if given, is the file the open dialog starts with; --lock and\n"
                                    "--unlock run 施錠 or 開錠 with the FILEs, as dropping them on it.");

// The words of the command line, in UTF-8 as every name inside.
std::vector<std::string> Arguments()
{
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(words[i]));
    ::LocalFree(words);
    return arguments;
}

// A program without a console answers --help, --version and a wrong word
// in a box.
int Answer(const WindowOptions& options)
{
    std::string text;
    UINT icon = MB_ICONINFORMATION;
    int status = 0;
    switch (options.action) {
    case WindowOptions::Action::Help:
        text = _(HelpText);
        break;
    case WindowOptions::Action::Version:
        text = std::string("ebo ") + EBO_VERSION;
        break;
    default:
        text = Format(_(options.error), options.errorWord);
        icon = MB_ICONERROR;
        status = UsageStatus;
        break;
    }
    ::MessageBoxW(nullptr, Wide(text).c_str(), ProgramCaption, MB_OK | icon);
    return status;
}

}  // namespace
}  // namespace ebo

// The window on Windows: visual styles from the manifest, the main window,
// files handed on the command line, and its messages until it is closed.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    ebo::UseTheUsersLanguage();

    const std::vector<std::string> arguments = ebo::Arguments();
    std::vector<const char*> words;
    for (const std::string& argument : arguments)
        words.push_back(argument.c_str());
    const ebo::WindowOptions options = ebo::ReadWindowOptions(static_cast<int>(words.size()), words.data(), true);
    if (options.action != ebo::WindowOptions::Action::Open)
        return ebo::Answer(options);

    TForm1 form;
    if (options.file)
        form.SetRememberedName(ebo::FileDialogKind::Open, *options.file);
    if (options.command)
        form.RunOnFiles(*options.command, options.commandFiles);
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

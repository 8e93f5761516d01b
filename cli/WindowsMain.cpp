// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"
#include "platform/FileHandle.h"
#include "platform/Language.h"
#include "platform/StandardStreams.h"
#include "platform/windows/WindowsPaths.h"

#include <string>
#include <vector>
#include <windows.h>

// Command Prompt and PowerShell hand *.txt over as it is typed: the C
// runtime expands it, as cmd's own commands do, and leaves a pattern that
// matches nothing as it stands.
extern "C" {
int _dowildcard = -1;
}

// The arguments as Windows gives them, in UTF-16; inside, every name is
// UTF-8 (WTF-8 where it holds a lone surrogate, so that it round-trips).
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(ebo::Wtf8FromWide(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    // The progress line redraws itself with the escapes a terminal takes.
    const HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    if (DWORD mode = 0; ::GetConsoleMode(errors, &mode))
        ::SetConsoleMode(errors, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    ebo::UseTheUsersLanguage();
    const ebo::FileHandle stopRequest = ebo::ConsoleStopRequest();
    const int status = ebo::RunEboCli(argc, pointers.data());
    // As a program that Ctrl+C ends reports it, once nothing is left behind.
    if (ebo::StopRequested(stopRequest))
        return static_cast<int>(STATUS_CONTROL_C_EXIT);
    // GCC does not take wmain for main: no implicit return.
    return status;
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// Holds a file open as another program would (an editor, a virus scanner),
// for the tests of ebo-cli.exe:
//   hold-file.exe FILE SHARE READY RELEASE
// SHARE is none (no other program may open it) or read (others may read it,
// not write, rename or delete it). Makes the file READY once FILE is open,
// and closes FILE when RELEASE appears, or after a minute.

#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 5)
        return 2;
    const DWORD share = std::wcscmp(argv[2], L"read") == 0 ? FILE_SHARE_READ : 0;
    const HANDLE held = ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    ::CloseHandle(::CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    for (int waited = 0; waited < 3000 && ::GetFileAttributesW(argv[4]) == INVALID_FILE_ATTRIBUTES; ++waited)
        ::Sleep(20);
    ::CloseHandle(held);
    return 0;
}

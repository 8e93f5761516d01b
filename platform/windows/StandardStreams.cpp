// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/StandardStreams.h"

#include <cerrno>
#include <cstdlib>
#include <windows.h>

namespace ebo {
namespace {

HANDLE stopRequest = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;  // closing, logoff, shutdown: the system ends the program
    ::SetEvent(stopRequest);
    return TRUE;
}

}  // namespace

std::optional<FileHandle> OpenStreamNamed(const std::string&) { return std::nullopt; }

FileHandle ConsoleStopRequest()
{
    static const HANDLE request = [] {
        stopRequest = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (stopRequest)
            ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
        return stopRequest;
    }();
    return request ? request : NoFileHandle;
}

int CloseStream(std::FILE* stream)
{
    const bool earlierFailure = std::ferror(stream) != 0;
    const bool closeFailed = std::fclose(stream) != 0;
    if (earlierFailure || closeFailed) {
        ::SetLastError(closeFailed ? static_cast<DWORD>(_doserrno) : NO_ERROR);
        return EOF;
    }
    return 0;
}

}  // namespace ebo

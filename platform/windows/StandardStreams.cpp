// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/StandardStreams.h"

#include "platform/windows/Console.h"
#include "platform/windows/WindowsPaths.h"

#include <cerrno>
#include <cstdlib>
#include <windows.h>

namespace ebo {
namespace {

// Manual-reset event that OnConsoleEvent sets. It is created once, in ConsoleStopRequest, and
// stays null until then.
HANDLE stopRequest = nullptr;

// Runs on a thread the system starts. TRUE tells the system the event was handled, so Ctrl+C or
// Ctrl+Break does not end the process; the program sees the stop through the event instead.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;  // closing, logoff, shutdown: the system ends the program
    ::SetEvent(stopRequest);
    return TRUE;
}

}  // namespace

void WriteText(std::FILE* stream, const std::string& text)
{
    const HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console. There the text goes out as UTF-16, so it does not
    // depend on the console's code page; the flush keeps earlier buffered output in order before
    // it.
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = WideFromWtf8(text).value_or(std::wstring());
        std::fflush(stream);
        DWORD written = 0;
        if (::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
            return;
    }
    // Redirected output, or a failed console write: stdio bytes in the output code page.
    std::fputs(InOutputCodePage(text).c_str(), stream);
}

std::optional<FileHandle> OpenStreamNamed(const std::string&) { return std::nullopt; }

FileHandle ConsoleStopRequest()
{
    // Built once by the static's initialiser. The event is manual-reset and starts unset, so once
    // set it stays set for every later wait. The handler is installed only when the event exists.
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
    // Checked before fclose, which ends the stream. An earlier write failure still yields EOF,
    // with NO_ERROR, since its system code is not known here.
    const bool earlierFailure = std::ferror(stream) != 0;
    const bool closeFailed = std::fclose(stream) != 0;
    if (earlierFailure || closeFailed) {
        ::SetLastError(closeFailed ? static_cast<DWORD>(_doserrno) : NO_ERROR);
        return EOF;
    }
    return 0;
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/TerminalText.h"

#include "common/ControlCharacters.h"
#include "common/ProgressFigures.h"

#include <cstdio>
#include <unistd.h>

namespace ebo {
namespace {

constexpr auto QuietTime = std::chrono::seconds(1);  // short work shows nothing
constexpr auto RedrawInterval = std::chrono::milliseconds(200);

}  // namespace

std::string PrintableName(const std::string& name)
{
    std::string printable;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            printable += '\\';
            printable += c;
        } else if (const std::string escaped = byte < 0x80 ? EscapedControl(byte) : std::string(); !escaped.empty()) {
            printable += escaped;
        } else {
            printable += c;
        }
    }
    return printable;
}

namespace {

// Asked once for all the files of a run.
bool StandardErrorIsATerminal()
{
    static const bool terminal = ::isatty(STDERR_FILENO) == 1;
    return terminal;
}

}  // namespace

ProgressLine::ProgressLine()
    : terminal_(StandardErrorIsATerminal())
    , start_(Clock::now())
{
}

void ProgressLine::Update(std::uint64_t done, std::uint64_t total)
{
    if (!terminal_)
        return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < QuietTime || (drawn_ && now - lastDrawn_ < RedrawInterval))
        return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const auto perSecond = static_cast<std::uint64_t>(static_cast<double>(done) / seconds);
    const std::string percent = total > 0 ? std::to_string(Percent(done, total)) + "%" : "";
    std::fprintf(stderr, "\r%14s %4s %12s/s\033[K", Mebibytes(done).c_str(), percent.c_str(),
                 Mebibytes(perSecond).c_str());
    std::fflush(stderr);
    drawn_ = true;
    lastDrawn_ = now;
}

void ProgressLine::Clear()
{
    if (!drawn_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace ebo

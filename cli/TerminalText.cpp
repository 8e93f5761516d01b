// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/TerminalText.h"

#include "base/Format.h"
#include "common/ControlCharacters.h"
#include "common/Messages.h"
#include "common/ProgressFigures.h"
#include "platform/FileHandle.h"
#include "platform/Language.h"
#include "platform/StandardStreams.h"

#include <cstdio>

namespace ebo {
namespace {

constexpr auto QuietTime = std::chrono::seconds(1);  // short work shows nothing
constexpr auto RedrawInterval = std::chrono::milliseconds(200);

// The words of what failed, in the user's language.
const FailureTexts& CliFailureTexts()
{
    static const FailureTexts texts = [] {
        FailureTexts translated = TranslatedFailureTexts(_);
        translated.anotherUsersName =
            _(N_("'%s' is another user's, in a shared folder: it is not replaced, not even with -f"));
        return translated;
    }();
    return texts;
}

// Reasons so terse that the user would not know what they mean here.
std::string ReasonForTheUser(int error)
{
    std::string reason = SystemReason(error);
    if (error == SystemError::Busy)
        reason += _(" (it is a mount point, which cannot be replaced)");
    else if (error == SystemError::OtherDevice)
        reason += _(" (it is on another filesystem than the folder it is named in)");
    else if (error == SystemError::InUse)
        reason += _(" (another program is using it: close it and try again)");
    else if (error == SystemError::ReservedName)
        reason += _(" (Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 for devices, with any "
                    "extension, and takes a dot or a space away from the end of a name)");
    return reason;
}

}  // namespace

std::string CliFailureMessage(const ShiftResult& result, const std::string& shownInput, const std::string& shownOutput)
{
    return FailureMessage(result, shownInput, shownOutput, CliFailureTexts(), ReasonForTheUser, PrintableName);
}

bool ReportShiftResult(const ShiftResult& result, const std::string& shownInput, const std::string& shownOutput)
{
    if (result.failure == ShiftFailure::DestinationExists)
        Complain(CliFailureMessage(result, shownInput, shownOutput) + _(" (-f replaces it)"));
    else if (!result.Succeeded())
        Complain(CliFailureMessage(result, shownInput, shownOutput));
    if (!result.leftBehind.empty())
        Complain(Format(CliFailureTexts().leftBehind, PrintableName(result.leftBehind)));
    return result.Succeeded();
}

std::string PrintableName(const std::string& name)
{
    std::string printable;
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = NameCharacterAt(name, at, &code);
        if (length == 0) {
            // Not a character in the names' encoding: the byte itself.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(name[at]));
            printable += escaped;
            ++at;
            continue;
        }
        // In Shift_JIS the backslash's byte is the yen sign, which would read
        // like the start of an escape: it is escaped by its byte.
        const bool backslash = code == U'\\' || (length == 1 && name[at] == '\\');
        if ((backslash && !BackslashSeparatesFolders()) || code == U'\'') {
            printable += '\\';
            printable.append(name, at, length);
        } else if (const std::string control = EscapedControl(code); !control.empty()) {
            // A control that is one byte of a legacy encoding is told by its byte.
            if (length == 1 && code >= 0x80) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(name[at]));
                printable += escaped;
            } else {
                printable += control;
            }
        } else if (!IsPrintableCharacter(code)) {
            // Such as the marks that reverse the direction of the text after them.
            char escaped[12];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
            printable += escaped;
        } else {
            printable.append(name, at, length);
        }
        at += length;
    }
    return printable;
}

void Complain(const std::string& message) { WriteText(stderr, "ebo-cli: " + message + "\n"); }

namespace {

// Asked once for all the files of a run.
bool StandardErrorIsATerminal()
{
    static const bool terminal = IsTerminal(StandardError());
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
    char line[96];
    std::snprintf(line, sizeof line, "\r%14s %4s %12s/s\033[K", Mebibytes(done).c_str(), percent.c_str(),
                  Mebibytes(perSecond).c_str());
    WriteText(stderr, line);
    std::fflush(stderr);
    drawn_ = true;
    lastDrawn_ = now;
}

void ProgressLine::Clear()
{
    if (!drawn_)
        return;
    WriteText(stderr, "\r\033[K");
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace ebo

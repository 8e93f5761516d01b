// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What ebo-cli writes to a terminal besides the data: names that cannot
// move the cursor or ring the bell, and a progress line drawn in place.

#include "base/Shift.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace ebo {

// name as the terminal can show it, on one line between ' ': backslashes and
// apostrophes escaped (\\, \'), control characters as ebo shows them (\n,
// \x1b, \u0085), other characters that print nothing as \uNNNN, and each
// byte that is no character in the locale's encoding as \xNN.
std::string PrintableName(const std::string& name);

// A message on standard error, after the program's name: "ebo-cli: message".
void Complain(const std::string& message);

// What failed, in the user's language: the file concerned (the input or
// the output, as shown) and the system's reason.
std::string CliFailureMessage(const ShiftResult& result, const std::string& shownInput, const std::string& shownOutput);

// Complains of what failed and of a temporary file left behind, which is
// only a warning: the output is right. Returns whether the work succeeded.
bool ReportShiftResult(const ShiftResult& result, const std::string& shownInput, const std::string& shownOutput);

// Bytes, percent (when the total is known) and rate, redrawn on standard
// error once a file has taken more than a second, and wiped at the end.
// Draws nothing when standard error is not a terminal.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(std::uint64_t done, std::uint64_t total);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

}  // namespace ebo

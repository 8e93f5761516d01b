// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Standard input, output and error as a careful command-line program keeps
// them: never closed while it runs, checked when it ends.

#include "platform/FileHandle.h"

#include <cstdio>
#include <optional>
#include <string>

namespace ebo {

// Closes a stream by gnulib's close_stream rule: a failure of an earlier
// write, or of the close itself unless the stream was closed from the start
// and nothing was written to it. Returns 0, or EOF with LastSystemError()
// set (0 when the failure was an earlier one with no error of its own).
int CloseStream(std::FILE* stream);

// Writes text (UTF-8) for people to standard output or error: as it is on
// POSIX, where names are in the locale's own encoding; on Windows to a
// console through WriteConsoleW, which shows every character whatever the
// code page, else in the console's output code page or the ANSI one.
void WriteText(std::FILE* stream, const std::string& text);

// The stream an output name stands for when it names one already open: on
// POSIX /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N (which may
// be closed: DescribeFile tells); none on Windows, where such names are
// files.
std::optional<FileHandle> OpenStreamNamed(const std::string& name);

// Set once the user asks the program to stop from its console, where the
// system asks rather than ends it: on Windows, Ctrl+C and Ctrl+Break (the
// handler is installed at the first call; closing the console ends the
// program, and the system deletes the file being written). None on POSIX,
// where the signal ends the program and its handler removes what is left.
FileHandle ConsoleStopRequest();

}  // namespace ebo

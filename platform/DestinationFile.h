// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The file a transform writes: new content that takes the destination's
// name only once complete, so that a failure, a stop or a killed process
// leaves neither a partial file nor a damaged one behind. Each platform
// gives the class DestinationFile: Open(name, source, mayReplace, link),
// Handle(), Commit(mayReplace, durability, stopRequest), Discard() and
// Find(name); see its header.

#include "base/Shift.h"
#include "platform/FileHandle.h"

namespace ebo {

// When the new content is forced onto the disk before it takes the
// destination's name.
enum class Durability {
    // Only when it replaces a file: a crash never leaves that file empty.
    // A new file may be empty after a crash, as cp and gzip leave theirs.
    Replacements,
    // Always, as a careful desktop program saves.
    Always,
    // Always, and the folder after naming, so that the name survives too.
    AlwaysWithFolder,
};

// What a symbolic link at the destination's name stands for.
enum class DestinationLink {
    // The link stays; what it leads to gets the content, if it may be
    // followed (see NameResolution.h).
    Followed,
    // The link is the name itself, replaced as any file would be: for the
    // names below a folder gone through, where no link is followed.
    IsTheName,
};

// What is at a destination's name, its links followed.
enum class DestinationKind { Absent, RegularFile, Folder, Stream, BlockDevice, Socket };

struct FoundDestination {
    ShiftResult result;  // a refusal while following the links
    DestinationKind kind = DestinationKind::Absent;
    UniqueFile stream;  // a FIFO or character device, opened for writing
};

}  // namespace ebo

#if defined(_WIN32)
#include "platform/windows/DestinationFile.h"
#else
#include "platform/posix/DestinationFile.h"
#endif

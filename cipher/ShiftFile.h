// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The byte-shift transform: every byte of a file moved by a one-byte key,
// modulo 256. No header; the output has the input's length.

#include "base/Shift.h"
#include "platform/DestinationFile.h"
#include "platform/FileHandle.h"
#include "platform/NameResolution.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace ebo {

inline constexpr std::size_t TransferChunkSize = 100000;

// The buffer the data passes through unless the caller brings its own (as
// ebo-cli does, a larger one): one static buffer, shifted in place.
extern std::uint8_t TransferBuffer[TransferChunkSize];

struct ShiftOptions {
    bool mayReplace = true;  // an existing destination may be replaced
    DestinationLink destinationLink = DestinationLink::Followed;
    Durability durability = Durability::Always;
    // Every byte passes through this buffer, shifted in place, a chunk of
    // its size at a time.
    std::uint8_t* buffer = TransferBuffer;
    std::size_t bufferSize = TransferChunkSize;
    // Called after each chunk with the bytes written so far and the source's
    // size (0 when it has none, as a FIFO).
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // Called once with the first bytes read, before they are shifted, and
    // the source's size (0 when it has none): a look at the source that
    // costs no second read. Returning false gives the work up, as a stop
    // request does (Cancelled), before anything is written.
    std::function<bool(const std::uint8_t* bytes, std::size_t size, std::uint64_t total)> firstChunk;
    // Called once every byte is written, before the new content is forced
    // to the disk and named; the longest wait of a big file may follow.
    std::function<void()> finishing;
    // Set when the work is to stop (an eventfd on POSIX, an event on
    // Windows), or none. Looked at before each read, while waiting for a
    // FIFO, and after the final sync: only the naming itself, an instant,
    // is past a stop.
    FileHandle stopRequest = NoFileHandle;
};

// Shifts count bytes in place.
void ShiftBytes(std::uint8_t* bytes, std::size_t count, KeyByte key, ShiftDirection direction);

// Writes the shifted copy of source to destination. The new content gets
// the destination's name only once complete: on failure an existing
// destination keeps its content and no partial file is left. Source and
// destination may be the same file. A replaced file keeps its owner, group,
// permissions, extended attributes (ACLs) and attribute flags as far as the
// caller may set them; a new one gets the source's permissions with owner
// write added, less the umask, and no group permissions when its group is
// not the source's. Both names are resolved once, links followed only where
// they may be. Throws nothing.
[[nodiscard]] ShiftResult ShiftFile(const std::string& source, const std::string& destination, KeyByte key,
                                    ShiftDirection direction, const ShiftOptions& options = {});

// The same from a source that is already open, such as standard input,
// into a name whose folder is open.
[[nodiscard]] ShiftResult ShiftFile(FileHandle input, const NameInFolder& destination, KeyByte key,
                                    ShiftDirection direction, const ShiftOptions& options = {});

// The same where the caller has just asked what the input is.
[[nodiscard]] ShiftResult ShiftFile(FileHandle input, const FileInfo& inputInfo, const NameInFolder& destination,
                                    KeyByte key, ShiftDirection direction, const ShiftOptions& options = {});

// Shifts everything read from input until its end into output; for pipes,
// terminals and devices. Only the buffer, progress and stop options apply.
[[nodiscard]] ShiftResult ShiftStream(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction,
                                      const ShiftOptions& options = {});

}  // namespace ebo

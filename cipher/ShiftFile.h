#pragma once

// The byte-shift transform: every byte of a file moved by a one-byte key,
// modulo 256. No header; the output has the input's length.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ebo {

using KeyByte = std::uint8_t;

enum class ShiftDirection {
    Lock,  // adds the key
    Unlock,  // subtracts the key
};

inline constexpr std::size_t TransferChunkSize = 100000;

// All file data passes through this one static buffer, shifted in place.
extern std::uint8_t TransferBuffer[TransferChunkSize];

enum class ShiftFailure {
    None,
    OpenSource,
    ReadSource,
    SourceIsStream,  // a FIFO, socket or device where only files are accepted
    WriteDestination,  // creating, writing or naming it
    DestinationExists,  // and replacing it was not allowed
    UntrustedLink,  // another user's link in a shared folder such as /tmp
};

struct ShiftResult {
    ShiftFailure failure = ShiftFailure::None;
    int error = 0;  // errno of the failed call, where there was one

    bool Succeeded() const { return failure == ShiftFailure::None; }
};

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

struct ShiftOptions {
    bool mayReplace = true;  // an existing destination may be replaced
    Durability durability = Durability::Always;
    // A source that is not a regular file (a FIFO, a device) is read until
    // its end, waiting for data; otherwise it is refused.
    bool acceptStreams = false;
};

// Shifts count bytes in place.
void ShiftBytes(std::uint8_t* bytes, std::size_t count, KeyByte key, ShiftDirection direction);

// Writes the shifted copy of source to destination. The new content gets
// the destination's name only once complete: on failure an existing
// destination keeps its content and no partial file is left. Source and
// destination may be the same file. A replaced file keeps its owner, group,
// permissions, extended attributes (ACLs) and attribute flags as far as the
// caller may set them; a new one gets the source's permissions with owner
// write added, less the umask. Throws nothing.
ShiftResult ShiftFile(const std::string& source, const std::string& destination, KeyByte key, ShiftDirection direction,
                      const ShiftOptions& options = {});

// Shifts everything read from input until its end into output, through the
// same buffer; for pipes and other streams.
ShiftResult ShiftStream(int input, int output, KeyByte key, ShiftDirection direction);

}  // namespace ebo

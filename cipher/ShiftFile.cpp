#include "ShiftFile.h"

#include "DestinationFile.h"
#include "FileHandle.h"
#include "UniqueFd.h"

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>

namespace ebo {

std::uint8_t TransferBuffer[TransferChunkSize];

// Built twice, for AVX2 and for any x86-64; the loader picks the one the
// processor runs best, so the shift stays cheaper than the copy around it.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void ShiftBytes(std::uint8_t* bytes, std::size_t count, KeyByte key, ShiftDirection direction)
{
    // Subtracting k is adding 256 - k; one branch-free loop the compiler vectorises.
    const auto delta = static_cast<std::uint8_t>(direction == ShiftDirection::Lock ? key : -key);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] + delta);
}

namespace {

ShiftResult Failed(ShiftFailure failure, int error) { return ShiftResult {failure, error}; }

// Sources are opened non-blocking, so that a FIFO cannot hang the open;
// reading then waits here for data, or for the end of the writing. A FIFO
// that no writer has opened yet is waited on as well (a read would say
// "end" at once), as cat waits in its open.
bool WaitUntilReadable(FileHandle input)
{
    pollfd watched {input, POLLIN, 0};
    while (::poll(&watched, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Reads until a read returns nothing, as cat does: the stated size of
// /proc files, devices and growing files is not to be trusted.
ShiftResult Transfer(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction, bool stream)
{
    for (;;) {
        if (stream && !WaitUntilReadable(input))
            return Failed(ShiftFailure::ReadSource, errno);
        const long count = FileRead(input, TransferBuffer, TransferChunkSize);
        if (count < 0) {
            if (errno == EAGAIN && WaitUntilReadable(input))
                continue;
            return Failed(ShiftFailure::ReadSource, errno);
        }
        if (count == 0)
            return {};
        const auto size = static_cast<std::size_t>(count);
        ShiftBytes(TransferBuffer, size, key, direction);
        if (FileWrite(output, TransferBuffer, size) != count)
            return Failed(ShiftFailure::WriteDestination, errno);
    }
}

// The permissions of a new destination: the source's, so that a private
// file stays private, with owner write so that it can be unlocked in place.
mode_t NewFileMode(const struct stat& source) { return (source.st_mode | S_IWUSR) & 0777; }

}  // namespace

ShiftResult ShiftStream(int input, int output, KeyByte key, ShiftDirection direction)
{
    return Transfer(input, output, key, direction, false);
}

ShiftResult ShiftFile(const std::string& source, const std::string& destination, KeyByte key, ShiftDirection direction,
                      const ShiftOptions& options)
{
    // The source first: when it cannot be read, the destination is not touched.
    const UniqueFd input(FileOpenRead(source.c_str()));
    if (!input.Valid())
        return Failed(ShiftFailure::OpenSource, errno);
    struct stat info { };
    if (::fstat(input.Get(), &info) != 0)
        return Failed(ShiftFailure::ReadSource, errno);
    if (S_ISDIR(info.st_mode))
        return Failed(ShiftFailure::ReadSource, EISDIR);
    if (!S_ISREG(info.st_mode) && !options.acceptStreams)
        return Failed(ShiftFailure::SourceIsStream, 0);

    DestinationFile output;
    if (const ShiftResult opened = output.Open(destination, NewFileMode(info), options.mayReplace); !opened.Succeeded())
        return opened;
    if (const ShiftResult copied = Transfer(input.Get(), output.Handle(), key, direction, !S_ISREG(info.st_mode));
        !copied.Succeeded())
        return copied;
    return output.Commit(options.mayReplace, options.durability);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cipher/ShiftFile.h"

#include "cipher/DestinationFile.h"
#include "platform/posix/FileHandle.h"
#include "platform/posix/Interrupted.h"
#include "platform/posix/UniqueFd.h"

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

// Waits until a stream has data, or the end of its writing, or until a
// stop is requested. Sources are opened non-blocking, so that a FIFO cannot
// hang the open; a FIFO that no writer has opened yet is waited on here (a
// read would say "end" at once), as cat waits in its open.
ShiftResult WaitForInput(FileHandle input, int stopRequest, bool* stopped)
{
    pollfd watched[2] = {{input, POLLIN, 0}, {stopRequest, POLLIN, 0}};
    const nfds_t count = stopRequest >= 0 ? 2 : 1;
    if (RetryInterrupted([&] { return ::poll(watched, count, -1); }) < 0)
        return Failed(ShiftFailure::ReadSource, errno);
    *stopped = count == 2 && (watched[1].revents & POLLIN);
    return {};
}

// Reads until a read returns nothing, as cat does: the stated size of
// /proc files, devices and growing files is not to be trusted.
ShiftResult Transfer(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction,
                     const ShiftOptions& options, bool stream, std::uint64_t total)
{
    std::uint64_t done = 0;
    for (;;) {
        bool stopped = false;
        if (stream) {
            if (const ShiftResult waited = WaitForInput(input, options.stopRequest, &stopped); !waited.Succeeded())
                return waited;
        } else {
            stopped = StopRequested(options.stopRequest);
        }
        if (stopped)
            return Failed(ShiftFailure::Cancelled, ECANCELED);
        const long count = FileRead(input, options.buffer, options.bufferSize);
        if (count < 0) {
            if (errno == EAGAIN) {
                stream = true;  // an inherited non-blocking descriptor
                continue;
            }
            return Failed(ShiftFailure::ReadSource, errno);
        }
        if (count == 0)
            return {};
        const auto size = static_cast<std::size_t>(count);
        if (done == 0 && options.firstChunk && !options.firstChunk(options.buffer, size, total))
            return Failed(ShiftFailure::Cancelled, ECANCELED);
        ShiftBytes(options.buffer, size, key, direction);
        if (FileWrite(output, options.buffer, size) != count)
            return Failed(ShiftFailure::WriteDestination, errno);
        done += size;
        if (options.progress)
            options.progress(done, total);
    }
}

bool IsStream(const struct stat& info) { return !S_ISREG(info.st_mode); }

// gzip's "file size changed while zipping": a copy torn between two
// versions of a file is no result. Streams have nothing to compare.
ShiftResult CheckUnchanged(FileHandle input, const struct stat& before)
{
    struct stat after { };
    if (IsStream(before))
        return {};
    if (::fstat(input, &after) != 0)
        return Failed(ShiftFailure::ReadSource, errno);
    if (after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return Failed(ShiftFailure::SourceChanged, 0);
    return {};
}

std::uint64_t KnownSize(const struct stat& info)
{
    return S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

}  // namespace

ShiftResult ShiftStream(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction,
                        const ShiftOptions& options)
{
    struct stat info { };
    if (::fstat(input, &info) != 0)
        return Failed(ShiftFailure::ReadSource, errno);
    if (const ShiftResult copied = Transfer(input, output, key, direction, options, IsStream(info), KnownSize(info));
        !copied.Succeeded())
        return copied;
    return CheckUnchanged(input, info);
}

ShiftResult FromResolveFailure(const ResolveFailure& resolving, ShiftFailure failure)
{
    if (!resolving.IsUntrustedLink())
        return {failure, resolving.error};
    ShiftResult result {ShiftFailure::UntrustedLink, resolving.error};
    result.link = resolving.link;
    result.linkOwner = UserName(resolving.linkOwner);
    return result;
}

ShiftResult ShiftFile(const std::string& source, const std::string& destination, KeyByte key, ShiftDirection direction,
                      const ShiftOptions& options)
{
    // The source first: when it cannot be read, the destination is not touched.
    ResolveFailure failure;
    const UniqueFd input(OpenForReading(source, &failure));
    if (!input.Valid())
        return FromResolveFailure(failure, ShiftFailure::OpenSource);
    NameInFolder place;
    if (failure = ResolveFolderOf(destination, &place); failure.Failed())
        return FromResolveFailure(failure, ShiftFailure::WriteDestination);
    return ShiftFile(input.Get(), place, key, direction, options);
}

ShiftResult ShiftFile(FileHandle input, const NameInFolder& destination, KeyByte key, ShiftDirection direction,
                      const ShiftOptions& options)
{
    struct stat info { };
    if (::fstat(input, &info) != 0)
        return Failed(ShiftFailure::ReadSource, errno);
    return ShiftFile(input, info, destination, key, direction, options);
}

ShiftResult ShiftFile(FileHandle input, const struct stat& info, const NameInFolder& destination, KeyByte key,
                      ShiftDirection direction, const ShiftOptions& options)
{
    if (S_ISDIR(info.st_mode))
        return Failed(ShiftFailure::ReadSource, EISDIR);

    DestinationFile output;
    ShiftResult result = output.Open(destination, info, options.mayReplace, options.destinationLink);
    if (result.Succeeded())
        result = Transfer(input, output.Handle(), key, direction, options, IsStream(info), KnownSize(info));
    if (result.Succeeded())
        result = CheckUnchanged(input, info);
    if (result.Succeeded() && options.finishing)
        options.finishing();
    if (result.Succeeded())
        result = output.Commit(options.mayReplace, options.durability, options.stopRequest);
    if (!result.Succeeded()) {
        if (std::string left = output.Discard(); !left.empty())
            result.leftBehind = std::move(left);
    }
    return result;
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cipher/ShiftFile.h"

#include "platform/DestinationFile.h"

namespace ebo {

std::uint8_t TransferBuffer[TransferChunkSize];

// Built twice, for AVX2 and for any x86-64; the loader picks the one the
// processor runs best, so the shift stays cheaper than the copy around it.
#if defined(__x86_64__) && defined(__ELF__)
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

// Reads until a read returns nothing, as cat does: the stated size of
// /proc files, devices and growing files is not to be trusted.
ShiftResult Transfer(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction,
                     const ShiftOptions& options, bool stream, std::uint64_t total)
{
    std::uint64_t done = 0;
    for (;;) {
        bool stopped = false;
        if (stream) {
            if (!WaitForInput(input, options.stopRequest, &stopped))
                return Failed(ShiftFailure::ReadSource, LastSystemError());
        } else {
            stopped = StopRequested(options.stopRequest);
        }
        if (stopped)
            return Failed(ShiftFailure::Cancelled, SystemError::Cancelled);
        const long count = FileRead(input, options.buffer, options.bufferSize);
        if (count < 0) {
            const int error = LastSystemError();
            if (error == SystemError::WouldBlock) {
                stream = true;  // an inherited non-blocking descriptor
                continue;
            }
            return Failed(ShiftFailure::ReadSource, error);
        }
        if (count == 0)
            return {};
        const auto size = static_cast<std::size_t>(count);
        if (done == 0 && options.firstChunk && !options.firstChunk(options.buffer, size, total))
            return Failed(ShiftFailure::Cancelled, SystemError::Cancelled);
        ShiftBytes(options.buffer, size, key, direction);
        if (FileWrite(output, options.buffer, size) != count)
            return Failed(ShiftFailure::WriteDestination, LastSystemError());
        done += size;
        if (options.progress)
            options.progress(done, total);
    }
}

bool IsStream(const FileInfo& info) { return !IsRegularFile(info); }

// gzip's "file size changed while zipping": a copy torn between two
// versions of a file is no result. Streams have nothing to compare.
ShiftResult CheckUnchanged(FileHandle input, const FileInfo& before)
{
    FileInfo after {};
    if (IsStream(before))
        return {};
    if (!DescribeFile(input, &after))
        return Failed(ShiftFailure::ReadSource, LastSystemError());
    if (!SameVersion(before, after))
        return Failed(ShiftFailure::SourceChanged, 0);
    return {};
}

}  // namespace

ShiftResult ShiftStream(FileHandle input, FileHandle output, KeyByte key, ShiftDirection direction,
                        const ShiftOptions& options)
{
    FileInfo info {};
    if (!DescribeFile(input, &info))
        return Failed(ShiftFailure::ReadSource, LastSystemError());
    if (const ShiftResult copied =
            Transfer(input, output, key, direction, options, IsStream(info), RegularFileSize(info));
        !copied.Succeeded())
        return copied;
    return CheckUnchanged(input, info);
}

ShiftResult ShiftFile(const std::string& source, const std::string& destination, KeyByte key, ShiftDirection direction,
                      const ShiftOptions& options)
{
    // The source first: when it cannot be read, the destination is not touched.
    ResolveFailure failure;
    const UniqueFile input(OpenForReading(source, &failure));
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
    FileInfo info {};
    if (!DescribeFile(input, &info))
        return Failed(ShiftFailure::ReadSource, LastSystemError());
    return ShiftFile(input, info, destination, key, direction, options);
}

ShiftResult ShiftFile(FileHandle input, const FileInfo& info, const NameInFolder& destination, KeyByte key,
                      ShiftDirection direction, const ShiftOptions& options)
{
    if (IsFolder(info))
        return Failed(ShiftFailure::ReadSource, SystemError::IsAFolder);

    DestinationFile output;
    ShiftResult result = output.Open(destination, info, options.mayReplace, options.destinationLink);
    if (result.Succeeded())
        result = Transfer(input, output.Handle(), key, direction, options, IsStream(info), RegularFileSize(info));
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

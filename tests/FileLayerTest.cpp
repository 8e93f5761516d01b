// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// The promises of the file layer that every platform keeps, run on Linux
// and, cross-built, under Wine: fixtures through std::filesystem, the work
// through ebo's own layer.

#include "cipher/ShiftFile.h"
#include "platform/FileHandle.h"
#include "platform/FolderWalk.h"

#include "support/PortableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ebo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::PathOf;
using test::ReadFile;
using test::Separator;
using test::WriteFile;
using Folder = test::PortableFolder;

struct RoundTrip {
    const char* name;
    std::size_t size;
    KeyByte key;
};

// Lets gtest name a failing case by size and key, printing the key as a number through int.
void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.size << " bytes, key " << int {trip.key}; }

class FileLayerRoundTrip : public ::testing::TestWithParam<RoundTrip> { };

// Locks to name plus "ebo", unlocks to name plus ".back", then locks ".back" onto itself; the
// in-place result must equal the first locked file.
TEST_P(FileLayerRoundTrip, LocksEveryByteAndUnlocksItBack)
{
    const RoundTrip trip = GetParam();
    Folder folder;
    const Bytes original = test::PatternBytes(trip.size);
    WriteFile(folder / trip.name, original);
    const std::string locked = folder / (std::string(trip.name) + "ebo");
    const std::string back = folder / (std::string(trip.name) + ".back");

    ASSERT_TRUE(ShiftFile(folder / trip.name, locked, trip.key, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadFile(locked), test::Shifted(original, trip.key));
    ASSERT_TRUE(ShiftFile(locked, back, trip.key, ShiftDirection::Unlock).Succeeded());
    EXPECT_EQ(ReadFile(back), original);
    // In place too: the same name as source and destination.
    ASSERT_TRUE(ShiftFile(back, back, trip.key, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadFile(back), ReadFile(locked));
    // The three names are the source, the locked copy and ".back", so any fourth entry is a
    // leftover of the in-place run.
    EXPECT_EQ(folder.Entries().size(), 3u) << "a temporary file was left";
}

// The sizes sit around TransferChunkSize: zero, one, one short of a chunk, exactly one, and two
// chunks plus three, so each edge of the chunked copy is crossed. Cases are named "Case" plus the
// index because gtest accepts only letters, digits and underscores in names, and these names
// contain other characters.
INSTANTIATE_TEST_SUITE_P(Sizes, FileLayerRoundTrip,
                         ::testing::Values(RoundTrip {"empty", 0, 59}, RoundTrip {"one", 1, 255},
                                           RoundTrip {"chunk-less-one", TransferChunkSize - 1, 1},
                                           RoundTrip {"chunk", TransferChunkSize, 128},
                                           RoundTrip {"chunks", 2 * TransferChunkSize + 3, 59},
                                           RoundTrip {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x83\x95\xE3\x82\xA1"
                                                      "\xE3\x82\xA4\xE3\x83\xAB.txt",
                                                      700, 59}),
                         [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

// What is at the destination's name afterwards.
enum class Afterwards { Locked, Theirs, Nothing };

// Each way the work can end early, and what must be there after it.
struct EarlyEnd {
    // Shown in failure messages and by PrintTo.
    const char* what;
    ShiftFailure expected;
    Afterwards afterwards;
    // When true, the test writes "theirs" at the destination before the shift starts.
    bool destinationExistsBefore;
    // Copied into ShiftOptions::mayReplace.
    bool mayReplace;
    // Run when every byte is written, before the naming.
    void (*finishing)(const std::string& destination, const std::string& source, StopRequest* stop) = nullptr;
    // Run when the first chunk is written.
    void (*progress)(const std::string& source) = nullptr;
};

void PrintTo(const EarlyEnd& end, std::ostream* out) { *out << end.what; }

class FileLayerEarlyEnd : public ::testing::TestWithParam<EarlyEnd> { };

// One shared scenario per EarlyEnd row: a three-chunk source locked with key 59, hooks injected at
// the first chunk and before naming, then the destination and the folder are checked.
TEST_P(FileLayerEarlyEnd, LeavesNothingPartialAndNoOtherFileTouched)
{
    const EarlyEnd end = GetParam();
    Folder folder;
    const std::string source = folder / "source.txt";
    const std::string destination = folder / "source.txtebo";
    // Three chunks leave reads pending after the first progress call, so Grows can append before
    // the source is fully read.
    const Bytes original = test::PatternBytes(3 * TransferChunkSize);
    WriteFile(source, original);
    const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
    if (end.destinationExistsBefore)
        WriteFile(destination, theirs);

    StopRequest stop;
    ASSERT_TRUE(stop.Make());
    ShiftOptions options;
    options.mayReplace = end.mayReplace;
    options.stopRequest = stop.Handle();
    // Set by the finishing hook; it stays true only if the destination still looks as it did
    // before the shift once every byte is written, which shows the new content is kept under
    // another name until it is complete.
    bool destinationFreeWhileWritten = true;
    options.finishing = [&] {
        destinationFreeWhileWritten = fs::exists(PathOf(destination)) == end.destinationExistsBefore;
        if (end.finishing)
            end.finishing(destination, source, &stop);
    };
    bool progressed = false;
    // The progressed flag makes the row's hook run on the first call only, however many chunks
    // follow.
    options.progress = [&](std::uint64_t, std::uint64_t) {
        if (!progressed && end.progress)
            end.progress(source);
        progressed = true;
    };
    const ShiftResult result = ShiftFile(source, destination, 59, ShiftDirection::Lock, options);

    EXPECT_EQ(result.failure, end.expected) << end.what;
    // Even on failure, no stray file may be reported as left behind.
    EXPECT_TRUE(result.leftBehind.empty()) << result.leftBehind;
    EXPECT_TRUE(destinationFreeWhileWritten) << "the new content took the name before it was complete";
    switch (end.afterwards) {
    case Afterwards::Locked:
        EXPECT_EQ(ReadFile(destination), test::Shifted(original, 59));
        break;
    case Afterwards::Theirs:
        EXPECT_EQ(ReadFile(destination), theirs) << "the other file was touched";
        break;
    case Afterwards::Nothing:
        EXPECT_FALSE(fs::exists(PathOf(destination))) << "a partial file took the name";
        break;
    }
    // Whatever the outcome, only the two expected names may remain; a temporary under any other
    // name fails here.
    for (const std::string& name : folder.Entries())
        EXPECT_TRUE(name == "source.txt" || name == "source.txtebo") << "left behind: " << name;
}

// Stands in for another writer that creates the destination between the last write and the naming;
// without mayReplace the shift must report DestinationExists and keep their bytes.
void AppearsMeanwhile(const std::string& destination, const std::string&, StopRequest*)
{
    WriteFile(destination, {'t', 'h', 'e', 'i', 'r', 's'});
}

// Stops after every byte is written, so cancellation must still be honoured at the naming step.
void RequestStop(const std::string&, const std::string&, StopRequest* stop) { stop->Set(); }

// Appends four bytes after the first chunk, so the length read no longer matches, which the shift
// reports as SourceChanged.
void Grows(const std::string& source)
{
    std::ofstream out(PathOf(source), std::ios::binary | std::ios::app);
    out << "more";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FileLayerEarlyEnd,
    ::testing::Values(EarlyEnd {"taken without -f", ShiftFailure::DestinationExists, Afterwards::Theirs, true, false},
                      EarlyEnd {"replaced with -f", ShiftFailure::None, Afterwards::Locked, true, true},
                      EarlyEnd {"taken meanwhile", ShiftFailure::DestinationExists, Afterwards::Theirs, false, false,
                                AppearsMeanwhile},
                      EarlyEnd {"stopped after the last byte", ShiftFailure::Cancelled, Afterwards::Nothing, false,
                                false, RequestStop},
                      EarlyEnd {"stopped, replacing", ShiftFailure::Cancelled, Afterwards::Theirs, true, true,
                                RequestStop},
                      EarlyEnd {"source grew while read", ShiftFailure::SourceChanged, Afterwards::Nothing, false,
                                false, nullptr, Grows}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

// Neither failure may create anything: the folder must still hold only here.txt, with no "missing"
// folder and no temporary.
TEST(FileLayer, MissingSourceOrFolderFailsAndCreatesNothing)
{
    Folder folder;
    WriteFile(folder / "here.txt", {'a'});
    const struct {
        std::string source;
        std::string destination;
        ShiftFailure expected;
    } cases[] = {
        {folder / "absent.txt", folder / "absent.txtebo", ShiftFailure::OpenSource},
        {folder / "here.txt", folder / "missing/here.txtebo", ShiftFailure::WriteDestination},
    };
    for (const auto& c : cases) {
        const ShiftResult result = ShiftFile(c.source, c.destination, 59, ShiftDirection::Lock);
        EXPECT_EQ(result.failure, c.expected) << c.destination;
        EXPECT_NE(result.error, 0) << c.destination;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string> {"here.txt"});
}

// A directory opens but fails at the first read, so the failure is ReadSource with
// SystemError::IsAFolder, and no destination appears.
TEST(FileLayer, AFolderIsNoSource)
{
    Folder folder;
    fs::create_directory(PathOf(folder / "inside"));
    const ShiftResult result = ShiftFile(folder / "inside", folder / "insideebo", 59, ShiftDirection::Lock);
    EXPECT_EQ(result.failure, ShiftFailure::ReadSource);
    EXPECT_EQ(result.error, SystemError::IsAFolder);
    EXPECT_EQ(folder.Entries(), std::vector<std::string> {"inside"});
}

// Records every path the walk reports, and every folder it could not read.
class Listing : public FolderVisitor {
public:
    std::vector<std::string> files;
    std::vector<std::string> unreadable;

private:
    void RegularFile(const NameInFolder& file) override { files.push_back(file.Path()); }
    void Unreadable(const std::string& folder, int) override { unreadable.push_back(folder); }
};

// Empty folders contribute nothing. The order is by raw bytes: "B.txt" comes before "a" because
// 'B' is 0x42 and 'a' is 0x61. Folders sort among files by their own names, so "top.txt" precedes
// the folder whose name starts with a byte above 0x7F.
TEST(FileLayer, WalkFindsEveryRegularFileBelowInByteOrder)
{
    Folder folder;
    for (const char* name : {"b", "a", "a/z", "a/y", "\xE6\x97\xA5"})
        fs::create_directories(PathOf(folder / name));
    for (const char* name : {"top.txt", "B.txt", "a/z/deep.txt", "a/one.txt", "\xE6\x97\xA5/\xE8\xAA\x9E.txt"})
        WriteFile(folder / name, {'x'});

    ResolveFailure failure;
    UniqueFile top = OpenFolderNamed(folder / "", &failure);
    ASSERT_TRUE(top.Valid()) << failure.error;
    Listing listing;
    WalkFolder(std::make_shared<const OpenedFolder>(std::move(top)), "top", listing);

    // Expected paths start from the name "top" passed to WalkFolder, not from the real folder's
    // path, and are joined with the platform's Separator.
    const std::string s(1, Separator);
    const std::vector<std::string> expected = {
        "top" + s + "B.txt",
        "top" + s + "a" + s + "one.txt",
        "top" + s + "a" + s + "z" + s + "deep.txt",
        "top" + s + "top.txt",
        "top" + s + "\xE6\x97\xA5" + s + "\xE8\xAA\x9E.txt",
    };
    EXPECT_EQ(listing.files, expected);
    EXPECT_TRUE(listing.unreadable.empty());
}

}  // namespace
}  // namespace ebo

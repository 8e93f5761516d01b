// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cipher/ShiftFile.h"
#include "platform/posix/FileHandle.h"

#include "support/Process.h"
#include "support/Scratch.h"
#include "support/WrappedCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ebo {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::RunInChild;
using test::ScratchDirectory;
using test::Shifted;
using test::WriteBytes;

// Tests ShiftFile, which writes a copy of one file with every byte shifted by a key, locking or
// unlocking. Each test builds files in a ScratchDirectory, calls ShiftFile, then checks the
// returned ShiftResult (Succeeded, failure, error) and the bytes and entries left on disk. Counted
// calls, injected faults, a progress callback that changes the source midway and child processes
// let the tests check the syscalls made, the recovery from faults, the detection of a changing
// source and whether an open blocks. Failing cases also check that the destination keeps its old
// content and that no temporary file is left in the folder.
Bytes SampleContent()
{
    // Every byte value comes first, so each one is shifted at least once whatever the key.
    Bytes bytes = test::AllByteValues();  // CR, LF and 26 among them
    // The pattern bytes make the file longer than the byte table alone.
    const Bytes more = test::PatternBytes(3000);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

mode_t PermissionsOf(const std::string& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file
    // type; if stat fails, info stays zeroed and 0 is returned.
    return info.st_mode & 07777;
}

// Runs the round-trip test once for each key in the instantiation below.
class ShiftFileKeys : public ::testing::TestWithParam<int> { };

TEST_P(ShiftFileKeys, LockShiftsEveryByteAndUnlockRestoresIt)
{
    const int key = GetParam();
    ScratchDirectory dir;
    const Bytes original = SampleContent();
    WriteBytes(dir / "plain", original);

    // Locking must give exactly the per-byte shift that test::Shifted computes for the same key.
    ASSERT_TRUE(ShiftFile(dir / "plain", dir / "locked", static_cast<KeyByte>(key), ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadBytes(dir / "locked"), Shifted(original, key));

    ASSERT_TRUE(
        ShiftFile(dir / "locked", dir / "unlocked", static_cast<KeyByte>(key), ShiftDirection::Unlock).Succeeded());
    // Unlocking the locked copy with the same key must give back the original bytes.
    EXPECT_EQ(ReadBytes(dir / "unlocked"), original);

    // Locking with k is unlocking with 256 - k.
    ASSERT_TRUE(
        ShiftFile(dir / "plain", dir / "mirror", static_cast<KeyByte>(256 - key), ShiftDirection::Unlock).Succeeded());
    // For key 59, unlocking the plain file with 197 must give the same bytes as locking it with
    // 59.
    EXPECT_EQ(ReadBytes(dir / "mirror"), ReadBytes(dir / "locked"));
}

// 0 leaves the bytes unchanged, 1 and 255 are the smallest and largest shifts, and 59 is an
// ordinary one.
INSTANTIATE_TEST_SUITE_P(Keys, ShiftFileKeys, ::testing::Values(0, 1, 59, 255));

// Reads go on until one returns nothing, so there is always a last empty read.
struct ChunkCase {
    std::size_t size;
    long reads;
    long writes;
};

// Names each case by its size in the test output, in place of the raw struct bytes.
void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.size << " bytes"; }

class ShiftFileChunks : public ::testing::TestWithParam<ChunkCase> { };

TEST_P(ShiftFileChunks, ReadsUntilEmptyAndWritesOncePerChunk)
{
    const ChunkCase& c = GetParam();
    ScratchDirectory dir;
    const Bytes original = test::PatternBytes(c.size);
    WriteBytes(dir / "plain", original);

    // The counters are reset just before the call, so only the syscalls of this one ShiftFile are
    // counted.
    test::ResetSyscallCounts();
    ASSERT_TRUE(ShiftFile(dir / "plain", dir / "locked", 7, ShiftDirection::Lock).Succeeded());
    const test::SyscallCounts counts = test::CurrentSyscallCounts();

    EXPECT_EQ(counts.reads, c.reads);
    EXPECT_EQ(counts.writes, c.writes);
    EXPECT_EQ(ReadBytes(dir / "locked"), Shifted(original, 7));
}

// A 0-byte file takes only the closing empty read and no write; 100001 bytes need a second chunk
// of one byte.
INSTANTIATE_TEST_SUITE_P(Sizes, ShiftFileChunks,
                         ::testing::Values(ChunkCase {0, 1, 0}, ChunkCase {1, 2, 1}, ChunkCase {99999, 2, 1},
                                           ChunkCase {100000, 2, 1}, ChunkCase {100001, 3, 2},
                                           ChunkCase {250000, 4, 3}));

// A replaced file is always on the disk before it takes the name, so that a
// crash cannot leave it empty; a new one only when asked.
TEST(ShiftFile, SyncsWhereACrashCouldLoseSomething)
{
    struct Case {
        const char* name;
        bool existing;
        Durability durability;
        long syncs;
    };
    // Replacing a file takes one sync even under Replacements; AlwaysWithFolder adds a second one,
    // for the folder, on top of the file's.
    const Case cases[] = {
        {"new file, replacements only", false, Durability::Replacements, 0},
        {"replaced file, replacements only", true, Durability::Replacements, 1},
        {"new file, always", false, Durability::Always, 1},
        {"new file, always with the folder", false, Durability::AlwaysWithFolder, 2},
        {"replaced file, always with the folder", true, Durability::AlwaysWithFolder, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WriteBytes(dir / "plain", {1});
        // A destination that already exists turns the case into a replacement.
        if (c.existing)
            WriteBytes(dir / "out", {2});
        ShiftOptions options;
        options.durability = c.durability;

        test::ResetSyscallCounts();
        ASSERT_TRUE(ShiftFile(dir / "plain", dir / "out", 1, ShiftDirection::Lock, options).Succeeded());
        EXPECT_EQ(test::CurrentSyscallCounts().syncs, c.syncs);
    }
    // Without options, ShiftFile syncs every file it writes, new or replaced.
    EXPECT_EQ(ShiftOptions().durability, Durability::Always) << "the window's default";
}

TEST(ShiftFile, LongerExistingDestinationKeepsNoTail)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1, 2, 3});
    // The old 5000-byte destination is longer than the 3-byte result, so any of its bytes left
    // past the end would show.
    WriteBytes(dir / "locked", test::PatternBytes(5000));

    ASSERT_TRUE(ShiftFile(dir / "plain", dir / "locked", 1, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadBytes(dir / "locked"), (Bytes {2, 3, 4}));
}

// The same file reached by another spelling must not be emptied before it is read.
struct SameFileCase {
    const char* name;
    // Builds a second path to dir/"data"; it may create a folder or link, which happens before the
    // entries are listed, so the listing already holds it.
    std::function<std::string(const ScratchDirectory&)> destinationFor;  // of dir/"data"
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class ShiftFileSameFile : public ::testing::TestWithParam<SameFileCase> { };

TEST_P(ShiftFileSameFile, GivesTheShiftedContent)
{
    ScratchDirectory dir;
    const Bytes original = test::PatternBytes(250000);
    WriteBytes(dir / "data", original);
    const std::string destination = GetParam().destinationFor(dir);
    // The listing is taken after the destination is made, so only files created by ShiftFile
    // itself can make it differ.
    const std::vector<std::string> entries = dir.Entries();

    // With 250000 bytes the copy spans several chunks, so the source must stay readable after the
    // first write.
    ASSERT_TRUE(ShiftFile(dir / "data", destination, 59, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadBytes(destination), Shifted(original, 59));
    EXPECT_EQ(dir.Entries(), entries) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ShiftFileSameFile,
    ::testing::Values(SameFileCase {"SamePath", [](const ScratchDirectory& d) { return d / "data"; }},
                      SameFileCase {"DotSpelling", [](const ScratchDirectory& d) { return d.Path() + "/./data"; }},
                      SameFileCase {"DotDotSpelling",
                                    [](const ScratchDirectory& d) {
                                        ::mkdir((d / "sub").c_str(), 0700);
                                        // Reaches data through a folder and back out with "..".
                                        return d / "sub/../data";
                                    }},
                      SameFileCase {"SymbolicLink",
                                    [](const ScratchDirectory& d) {
                                        // A relative link, resolved against the folder it is in.
                                        EXPECT_EQ(::symlink("data", (d / "link").c_str()), 0);
                                        return d / "link";
                                    }},
                      SameFileCase {"HardLink",
                                    [](const ScratchDirectory& d) {
                                        // A hard link gives a second name with no link to follow,
                                        // so only the file's identity shows it is the same file.
                                        EXPECT_EQ(::link((d / "data").c_str(), (d / "hard").c_str()), 0);
                                        return d / "hard";
                                    }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShiftFile, SourceThatCannotBeOpenedLeavesTheDestinationAlone)
{
    // An empty name is expected to fail the same way as a missing file, with ENOENT.
    for (const std::string sourceName : {"missing", ""}) {
        SCOPED_TRACE("source '" + sourceName + "'");
        ScratchDirectory dir;
        const std::string source = sourceName.empty() ? "" : dir / sourceName;
        WriteBytes(dir / "old", {9, 9, 9});

        const ShiftResult toExisting = ShiftFile(source, dir / "old", 1, ShiftDirection::Lock);
        const ShiftResult toNew = ShiftFile(source, dir / "new", 1, ShiftDirection::Lock);

        EXPECT_EQ(toExisting.failure, ShiftFailure::OpenSource);
        EXPECT_EQ(toExisting.error, ENOENT);
        EXPECT_EQ(toNew.failure, ShiftFailure::OpenSource);
        EXPECT_EQ(ReadBytes(dir / "old"), (Bytes {9, 9, 9}));
        // No new file was made and no temporary was left, for the existing destination or the new
        // one.
        EXPECT_EQ(dir.Entries(), std::vector<std::string> {"old"});
    }
}

// /proc files say they are empty; the copy must have their real length.
// A file that changes while it is read would give a copy torn between two
// versions: reported, and the destination keeps what it had.
TEST(ShiftFile, SourceThatChangesWhileReadIsNoResult)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        {"shrinks", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 50), 0); }},
        {"grows", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 400000), 0); }},
        {"rewritten in place",
         [](const std::string& path) {
             // Keeps the access time and sets the modification time to one second after the epoch,
             // so the size stays the same and only the time shows the change.
             const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WriteBytes(dir / "plain", test::PatternBytes(300000));
        WriteBytes(dir / "old", {9});
        ShiftOptions options;
        // Called after each chunk; once the first 100000 bytes are done, the source is changed
        // while more of it is still to be read.
        options.progress = [&](std::uint64_t done, std::uint64_t) {
            if (done == TransferChunkSize)
                c.change(dir / "plain");
        };

        const ShiftResult result = ShiftFile(dir / "plain", dir / "old", 1, ShiftDirection::Lock, options);

        EXPECT_EQ(result.failure, ShiftFailure::SourceChanged);
        EXPECT_EQ(ReadBytes(dir / "old"), Bytes {9});
        // The destination kept its one old byte and nothing was added to the folder.
        EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"old", "plain"}));
    }
}

// Calls interrupted by a signal and writes that take fewer bytes than asked
// happen on real systems; none of them may cost a byte.
TEST(ShiftFile, InterruptedCallsAndShortWritesLoseNothing)
{
    struct Case {
        const char* name;
        // The three figures say which calls fail and by how much, as each case's name tells.
        test::CallFaults faults;
    };
    const Case cases[] = {
        {"interrupted reads", {3, 0, 0}},
        {"interrupted writes", {0, 3, 0}},
        {"short writes", {0, 0, 4093}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const Bytes content = test::PatternBytes(250000);
        WriteBytes(dir / "plain", content);
        ShiftResult result;
        {
            // The faults apply only inside this block, so the ReadBytes checks below run without
            // them.
            const test::InjectedCallFaults injected(c.faults);
            result = ShiftFile(dir / "plain", dir / "locked", 9, ShiftDirection::Lock);
        }
        // strerror turns the errno held in result.error into readable text.
        ASSERT_TRUE(result.Succeeded()) << std::strerror(result.error);
        EXPECT_EQ(ReadBytes(dir / "locked"), Shifted(content, 9));
    }
}

// The progress knows the whole of a regular file, for a percent.
TEST(ShiftFile, ProgressIsToldTheSizeOfARegularFile)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", test::PatternBytes(250000));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reported;
    ShiftOptions options;
    options.progress = [&](std::uint64_t done, std::uint64_t total) { reported.emplace_back(done, total); };

    ASSERT_TRUE(ShiftFile(dir / "plain", dir / "locked", 1, ShiftDirection::Lock, options).Succeeded());

    ASSERT_FALSE(reported.empty());
    // The last report must be the whole file, 250000 bytes.
    EXPECT_EQ(reported.back().first, 250000u);
    for (const auto& [done, total] : reported)
        EXPECT_EQ(total, 250000u) << "after " << done;
}

TEST(ShiftFile, ProcFileGivesItsRealContent)
{
    ScratchDirectory dir;
    // The file's content is taken with an ordinary read, since its stat size says nothing of its
    // length.
    const Bytes expected = ReadBytes("/proc/version");
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(ShiftFile("/proc/version", dir / "locked", 3, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(ReadBytes(dir / "locked"), Shifted(expected, 3));
}

// A FIFO is waited on: for its writer to come, and for each piece it writes.
TEST(ShiftFile, FifoWithASlowWriterIsCopiedWhole)
{
    ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const Bytes content = test::PatternBytes(300000);
    std::thread writer([&] {
        ::usleep(100000);  // the copy starts before anyone writes
        // A non-blocking write-only open of a FIFO fails with ENXIO while no reader has it open,
        // so the loop waits until ShiftFile has opened its end, trying 500 times 10 ms apart,
        // about 5 seconds at most.
        int fd = -1;  // once the copy has opened its end; bounded, so a broken copy cannot hang the test
        for (int attempt = 0; attempt < 500 && fd < 0; ++attempt, ::usleep(10000))
            fd = ::open((dir / "fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ::fcntl(fd, F_SETFL, 0);
        // 300000 bytes go in five pieces, four of 70000 and a last one of 20000, with a pause
        // before each, so the copy must wait on reads that block.
        for (std::size_t at = 0; at < content.size(); at += 70000) {
            ::usleep(20000);
            const std::size_t size = std::min<std::size_t>(70000, content.size() - at);
            if (::write(fd, content.data() + at, size) != static_cast<ssize_t>(size))
                break;
        }
        ::close(fd);
    });
    // Runs in this thread while the writer thread feeds the FIFO.
    const ShiftResult result = ShiftFile(dir / "fifo", dir / "locked", 9, ShiftDirection::Lock);
    writer.join();

    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(ReadBytes(dir / "locked"), Shifted(content, 9));
}

// A FIFO that nobody writes must not hang the open: the window could not
// cancel a thread stuck there.
TEST(ShiftFile, OpeningAFifoDoesNotWaitForAWriter)
{
    ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A child process is used, so an open that hangs can be ended by the alarm without stopping
    // the test run.
    const int status = RunInChild([&] {
        ::alarm(10);  // a hang ends the child with SIGALRM
        ResolveFailure failure;
        const int fd = OpenForReading(dir / "fifo", &failure);
        return fd >= 0 ? 0 : 1;
    });
    // The test reads a status of 128 plus SIGALRM as a child killed by the alarm.
    EXPECT_EQ(status, 0) << (status == 128 + SIGALRM ? "the open waited for a writer" : "the open failed");
}

TEST(ShiftFile, DirectoryAsSourceEndsWithAReadFailure)
{
    ScratchDirectory dir;
    ::mkdir((dir / "folder").c_str(), 0700);
    WriteBytes(dir / "old", {9});

    // Opening a directory for reading can work, so the failure is expected only when it is read,
    // as ReadSource with EISDIR.
    const ShiftResult result = ShiftFile(dir / "folder", dir / "old", 1, ShiftDirection::Lock);

    EXPECT_EQ(result.failure, ShiftFailure::ReadSource);
    EXPECT_EQ(result.error, EISDIR);
    EXPECT_EQ(ReadBytes(dir / "old"), Bytes {9});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"folder", "old"}));
}

TEST(ShiftFile, DestinationThatIsNotARegularFileIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        int error;
    };
    // A directory is refused with EISDIR and a FIFO with EOPNOTSUPP, and in both cases the target
    // is left in place.
    const Case cases[] = {
        {"directory", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, EISDIR},
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, EOPNOTSUPP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        WriteBytes(dir / "plain", {1});
        c.make(dir / "target");

        const ShiftResult result = ShiftFile(dir / "plain", dir / "target", 1, ShiftDirection::Lock);

        EXPECT_EQ(result.failure, ShiftFailure::WriteDestination);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"plain", "target"}));
    }
}

TEST(ShiftFile, ReadOnlyDestinationIsRefused)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1, 2});
    WriteBytes(dir / "old", {7});
    ::chmod((dir / "old").c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0777);  // the directory itself stays writable

    // Runs in a child, so dropping privileges does not change the user of the test process.
    const int status = RunInChild([&] {
        // root may write anything; act as an ordinary user
        if (::geteuid() == 0 && !test::BecomeNobody())
            return test::CannotDropPrivileges;
        const ShiftResult result = ShiftFile(dir / "plain", dir / "old", 1, ShiftDirection::Lock);
        // The child exits with 0 only if the write was refused with EACCES.
        return result.failure == ShiftFailure::WriteDestination && result.error == EACCES ? 0 : 1;
    });

    if (status == test::CannotDropPrivileges)
        GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
    // The folder is writable, so the refusal can only come from the file's own read-only mode.
    EXPECT_EQ(status, 0) << "the read-only file was replaced";
    EXPECT_EQ(ReadBytes(dir / "old"), Bytes {7});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"old", "plain"}));
}

TEST(ShiftFile, ExistingDestinationKeepsItsPermissions)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1});
    WriteBytes(dir / "old", {2});
    ::chmod((dir / "old").c_str(), 0640);

    // The destination is replaced, yet its mode must stay 0640 and not take the source's.
    ASSERT_TRUE(ShiftFile(dir / "plain", dir / "old", 1, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(PermissionsOf(dir / "old"), 0640u);
}

// A new file is no more open than its source: the source's permissions with
// owner write, less the umask; never set-user-ID, set-group-ID or sticky.
TEST(ShiftFile, NewDestinationTakesTheSourcesPermissions)
{
    struct Case {
        mode_t source;
        mode_t umask;
        mode_t expected;
    };
    // For example, source 0444 with umask 022 takes owner write for 0644, and the umask removes
    // nothing more; 01777 loses sticky and then 022, which gives 0755.
    const Case cases[] = {
        {0600, 022, 0600},  {0444, 022, 0644},  {0666, 022, 0644}, {0666, 077, 0600}, {0755, 022, 0755},
        {0664, 002, 0664},  {0775, 002, 0775},  {0777, 002, 0775}, {0640, 002, 0640}, {04755, 022, 0755},
        {02775, 002, 0775}, {01777, 022, 0755}, {06777, 0, 0777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << "source " << c.source << ", umask " << c.umask);
        ScratchDirectory dir;
        WriteBytes(dir / "plain", {1});
        ::chmod((dir / "plain").c_str(), c.source);
        // The umask applies to the whole process, so it is set back before any assertion can end
        // the test early.
        const mode_t saved = ::umask(c.umask);
        const bool locked = ShiftFile(dir / "plain", dir / "locked", 1, ShiftDirection::Lock).Succeeded();
        // The unlocked copy is made from the locked one, so its mode must come out the same once
        // more.
        const bool unlocked = locked && ShiftFile(dir / "locked", dir / "again", 1, ShiftDirection::Unlock).Succeeded();
        ::umask(saved);

        ASSERT_TRUE(unlocked);
        EXPECT_EQ(PermissionsOf(dir / "locked"), c.expected);
        EXPECT_EQ(PermissionsOf(dir / "again"), c.expected);
    }
}

TEST(ShiftFile, SymbolicLinkDestinationIsWrittenThrough)
{
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "existing target" : "dangling link");
        ScratchDirectory dir;
        WriteBytes(dir / "plain", {1, 2});
        ::mkdir((dir / "real").c_str(), 0700);
        if (targetExists)
            WriteBytes(dir / "real/target", {9, 9, 9, 9});
        // The link is relative, so it points into dir/real whether or not the target exists.
        EXPECT_EQ(::symlink("real/target", (dir / "link").c_str()), 0);

        ASSERT_TRUE(ShiftFile(dir / "plain", dir / "link", 1, ShiftDirection::Lock).Succeeded());

        struct stat info { };
        // lstat looks at the link itself: the link must stay a link, with the new bytes in its
        // target, even when that target did not exist before.
        ASSERT_EQ(::lstat((dir / "link").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(ReadBytes(dir / "real/target"), (Bytes {2, 3}));
    }
}

TEST(ShiftFile, DestinationInAMissingFolderFailsCleanly)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1});

    // The folder "nowhere" does not exist, so nothing can be made there.
    const ShiftResult result = ShiftFile(dir / "plain", dir / "nowhere/out", 1, ShiftDirection::Lock);

    EXPECT_EQ(result.failure, ShiftFailure::WriteDestination);
    EXPECT_EQ(result.error, ENOENT);
}

}  // namespace
}  // namespace ebo

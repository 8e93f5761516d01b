// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The write side: no-clobber that holds against races, nothing partial left,
// a replaced file keeps what it had, and links cannot redirect the write.

#include "cipher/ShiftFile.h"
#include "platform/DestinationFile.h"
#include "platform/posix/TemporaryNames.h"

#include "support/InjectedFailures.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ebo {
namespace {

using test::Bytes;
using test::FolderKind;
using test::ReadBytes;
using test::RunInChild;
using test::ScratchDirectory;
using test::TestFolder;
using test::WriteBytes;

struct stat StatOf(const std::string& path)
{
    struct stat info { };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

std::string XattrOf(const std::string& path, const char* name)
{
    char value[256] = {};
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

// Opens file for path, as for a source with the given mode.
ShiftResult OpenDestination(DestinationFile& file, const std::string& path, mode_t mode, bool mayReplace)
{
    NameInFolder place;
    if (const ResolveFailure failure = ResolveFolderOf(path, &place); failure.Failed())
        return FromResolveFailure(failure, ShiftFailure::WriteDestination);
    struct stat source { };
    source.st_mode = S_IFREG | mode;
    source.st_gid = ::getegid();
    return file.Open(place, source, mayReplace, DestinationLink::Followed);
}

class FolderKinds : public ::testing::TestWithParam<FolderKind> {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<TestFolder>(GetParam());
        if (!folder_->Available())
            GTEST_SKIP() << "no FUSE here to make a folder without unnamed files";
    }
    const TestFolder& Folder() const { return *folder_; }

private:
    std::unique_ptr<TestFolder> folder_;
};

std::string KindName(const ::testing::TestParamInfo<FolderKind>& info) { return test::FolderKindName(info.param); }

// Someone else creates the destination between the writing and the naming.
TEST_P(FolderKinds, AFileCreatedMeanwhileIsKeptUnlessReplacingIsAllowed)
{
    for (const bool mayReplace : {false, true}) {
        SCOPED_TRACE(mayReplace ? "may replace" : "may not replace");
        const std::string destination = Folder() / (mayReplace ? "replaced" : "kept");
        DestinationFile file;
        ASSERT_TRUE(OpenDestination(file, destination, 0644, mayReplace).Succeeded());
        ASSERT_EQ(::write(file.Handle(), "new", 3), 3);
        WriteBytes(destination, {'o', 't', 'h', 'e', 'r'});

        const ShiftResult result = file.Commit(mayReplace, Durability::Replacements);

        if (mayReplace) {
            EXPECT_TRUE(result.Succeeded());
            EXPECT_EQ(ReadBytes(destination), (Bytes {'n', 'e', 'w'}));
        } else {
            EXPECT_EQ(result.failure, ShiftFailure::DestinationExists);
            EXPECT_EQ(ReadBytes(destination), (Bytes {'o', 't', 'h', 'e', 'r'}));
        }
    }
    EXPECT_EQ(Folder().Entries(), (std::vector<std::string> {"kept", "replaced"}));
}

// While it is written, a replacement is private, whatever mode a new file
// would get: the old file's permissions come only with the complete content.
TEST_P(FolderKinds, AReplacementIsPrivateUntilItIsComplete)
{
    WriteBytes(Folder() / "old", {1});
    ASSERT_EQ(::chmod((Folder() / "old").c_str(), 0664), 0);
    DestinationFile file;
    ASSERT_TRUE(OpenDestination(file, Folder() / "old", 0666, true).Succeeded());
    struct stat writing { };
    ASSERT_EQ(::fstat(file.Handle(), &writing), 0);
    EXPECT_EQ(writing.st_mode & 07777, 0600u);

    ASSERT_TRUE(file.Commit(true, Durability::Replacements).Succeeded());
    EXPECT_EQ(StatOf(Folder() / "old").st_mode & 07777, 0664u);
}

TEST_P(FolderKinds, AnAbandonedDestinationLeavesNothing)
{
    WriteBytes(Folder() / "old", {1});
    {
        DestinationFile replacing, creating;
        ASSERT_TRUE(OpenDestination(replacing, Folder() / "old", 0644, true).Succeeded());
        ASSERT_TRUE(OpenDestination(creating, Folder() / "new", 0644, true).Succeeded());
        ASSERT_EQ(::write(replacing.Handle(), "xy", 2), 2);
    }
    EXPECT_EQ(Folder().Entries(), std::vector<std::string> {"old"});
    EXPECT_EQ(ReadBytes(Folder() / "old"), Bytes {1});
}

TEST_P(FolderKinds, FailedWriteKeepsTheOldDestinationAndNoTemporaryFile)
{
    WriteBytes(Folder() / "plain", test::PatternBytes(250000));
    WriteBytes(Folder() / "old", {4, 5, 6});

    const int status = RunInChild([&] {
        const rlimit limit {150000, 150000};
        ::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        for (const char* destination : {"old", "new"}) {
            const ShiftResult result = ShiftFile(Folder() / "plain", Folder() / destination, 1, ShiftDirection::Lock);
            if (result.Succeeded())
                return 1;
            if (result.failure != ShiftFailure::WriteDestination || result.error != EFBIG)
                return 2;
        }
        return 0;
    });

    EXPECT_EQ(status, 0) << "1: reported success, 2: wrong failure, 3: no limit";
    EXPECT_EQ(ReadBytes(Folder() / "old"), (Bytes {4, 5, 6}));
    EXPECT_EQ(Folder().Entries(), (std::vector<std::string> {"old", "plain"}));
}

// On X11 a logout ends a Qt program through exit(1), in the middle of its work.
TEST_P(FolderKinds, ExitDuringTheWorkLeavesNothing)
{
    WriteBytes(Folder() / "old", {1});
    const int status = RunInChild([&] {
        RemoveTemporariesOnExit();
        // Never destroyed, as exit() leaves them; held by statics, so no leak.
        static auto* replacing = new DestinationFile;
        static auto* creating = new DestinationFile;
        if (!OpenDestination(*replacing, Folder() / "old", 0644, true).Succeeded() ||
            !OpenDestination(*creating, Folder() / "new", 0644, true).Succeeded() ||
            ::write(creating->Handle(), "x", 1) != 1)
            return 2;
        std::exit(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Folder().Entries(), std::vector<std::string> {"old"});
    EXPECT_EQ(ReadBytes(Folder() / "old"), Bytes {1});
}

// A cancel that comes after the last byte, while the content goes to the
// disk, is still honoured: only the naming itself is past it.
TEST_P(FolderKinds, AStopAfterTheLastByteIsHonoured)
{
    for (const bool replacing : {false, true}) {
        for (const Durability durability : {Durability::Replacements, Durability::Always}) {
            SCOPED_TRACE(::testing::Message()
                         << (replacing ? "replacing" : "new file") << ", durability " << static_cast<int>(durability));
            WriteBytes(Folder() / "plain", test::PatternBytes(250000));
            if (replacing)
                WriteBytes(Folder() / "out", {9});
            const int stopRequest = ::eventfd(0, EFD_CLOEXEC);
            ShiftOptions options;
            options.durability = durability;
            options.stopRequest = stopRequest;
            std::uint64_t written = 0;
            options.progress = [&](std::uint64_t done, std::uint64_t) { written = done; };
            options.finishing = [&] {
                EXPECT_EQ(written, 250000u) << "finishing before the last byte";
                const std::uint64_t one = 1;
                ASSERT_EQ(::write(stopRequest, &one, sizeof one), 8);
            };

            const ShiftResult result =
                ShiftFile(Folder() / "plain", Folder() / "out", 1, ShiftDirection::Lock, options);
            ::close(stopRequest);

            EXPECT_EQ(result.failure, ShiftFailure::Cancelled);
            EXPECT_EQ(Folder().Entries(),
                      (replacing ? std::vector<std::string> {"out", "plain"} : std::vector<std::string> {"plain"}));
            if (replacing) {
                EXPECT_EQ(ReadBytes(Folder() / "out"), Bytes {9});
            }
            ::unlink((Folder() / "out").c_str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderKinds, ::testing::Values(FolderKind::Ordinary, FolderKind::WithoutUnnamedFiles),
                         KindName);

// A folder that refuses removals (an injected failure stands in for EIO on
// a network filesystem): the hidden name that stays behind is named, and a
// destination that is right stays a success.
TEST(Destination, ATemporaryFileThatCannotBeRemovedIsNamed)
{
    const TestFolder folder(FolderKind::WithoutUnnamedFiles);  // an unnamed file has no name to leave
    if (!folder.Available())
        GTEST_SKIP() << "no FUSE here to make a folder without unnamed files";
    const auto Folder = [&folder]() -> const TestFolder& { return folder; };
    WriteBytes(Folder() / "plain", {1});

    // Named through a hard link, as on NFS, whose hidden name then goes.
    test::FailNextCall(test::InjectedCall::Renameat2, EINVAL);
    test::FailNextCall(test::InjectedCall::Unlinkat, EIO);
    const ShiftResult named = ShiftFile(Folder() / "plain", Folder() / "new", 1, ShiftDirection::Lock);
    test::FailNextCall(test::InjectedCall::Unlinkat, 0);
    EXPECT_TRUE(named.Succeeded());
    EXPECT_EQ(ReadBytes(Folder() / "new"), Bytes {2});
    ASSERT_FALSE(named.leftBehind.empty());
    EXPECT_EQ(ReadBytes(named.leftBehind), Bytes {2}) << named.leftBehind;
    ::unlink(named.leftBehind.c_str());

    // A failure whose hidden file cannot be removed either.
    const int stopRequest = ::eventfd(1, EFD_CLOEXEC);
    ShiftOptions options;
    options.stopRequest = stopRequest;
    test::FailNextCall(test::InjectedCall::Unlinkat, EIO);
    const ShiftResult cancelled = ShiftFile(Folder() / "plain", Folder() / "other", 1, ShiftDirection::Lock, options);
    test::FailNextCall(test::InjectedCall::Unlinkat, 0);
    ::close(stopRequest);
    EXPECT_EQ(cancelled.failure, ShiftFailure::Cancelled);
    EXPECT_TRUE(test::Exists(cancelled.leftBehind)) << cancelled.leftBehind;
    ::unlink(cancelled.leftBehind.c_str());
    EXPECT_EQ(Folder().Entries(), (std::vector<std::string> {"new", "plain"}));
}

TEST(Destination, ExistingOneIsRefusedWithoutReplacing)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1});
    WriteBytes(dir / "old", {9});
    EXPECT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    ShiftOptions options;
    options.mayReplace = false;

    for (const char* name : {"old", "dangling"}) {
        SCOPED_TRACE(name);
        const ShiftResult result = ShiftFile(dir / "plain", dir / name, 1, ShiftDirection::Lock, options);
        EXPECT_EQ(result.failure, ShiftFailure::DestinationExists);
    }
    EXPECT_EQ(ReadBytes(dir / "old"), Bytes {9});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"dangling", "old", "plain"}));
}

// The new content has to be made beside the destination: a folder the user
// may not write to refuses it, even when the file itself is writable.
TEST(Destination, FolderThatMayNotBeWrittenIsRefused)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1});
    WriteBytes(dir / "open to all", {7});
    ::chmod((dir / "open to all").c_str(), 0666);
    ::chmod(dir.Path().c_str(), 0555);

    const int status = RunInChild([&] {
        if (::geteuid() == 0 && !test::BecomeNobody())
            return test::CannotDropPrivileges;
        const ShiftResult result = ShiftFile(dir / "plain", dir / "open to all", 1, ShiftDirection::Lock);
        return result.failure == ShiftFailure::WriteDestination && result.error == EACCES ? 0 : 1;
    });

    ::chmod(dir.Path().c_str(), 0700);  // so that it can be cleared away
    if (status == test::CannotDropPrivileges)
        GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(dir / "open to all"), Bytes {7});
}

// What a replaced file keeps, for root and for an ordinary member of the
// file's group (in a child that becomes nobody).
TEST(Destination, ReplacedFileKeepsOwnerGroupModeXattrsAndAcl)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up a file of another user";
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a member of the file's group");
        ScratchDirectory dir;
        ::chmod(dir.Path().c_str(), 0777);
        WriteBytes(dir / "plain", {1, 2});
        WriteBytes(dir / "old", {9});
        const std::string old = dir / "old";
        ASSERT_EQ(::chown(old.c_str(), test::Nobody, test::UsersGroup), 0);
        ASSERT_EQ(::setxattr(old.c_str(), "user.note", "kept", 4, 0), 0);
        ASSERT_EQ(std::system(("setfacl -m u:daemon:r '" + old + "'").c_str()), 0) << "setfacl (package acl)";
        ASSERT_EQ(::chmod(old.c_str(), 06770), 0);
        const std::string acl = XattrOf(old, "system.posix_acl_access");
        ASSERT_FALSE(acl.empty());

        const int status = RunInChild([&] {
            if (!asRoot && !test::BecomeNobody())
                return test::CannotDropPrivileges;
            return ShiftFile(dir / "plain", old, 1, ShiftDirection::Lock).Succeeded() ? 0 : 1;
        });

        ASSERT_EQ(status, 0);
        EXPECT_EQ(ReadBytes(old), (Bytes {2, 3}));
        const struct stat info = StatOf(old);
        EXPECT_EQ(info.st_uid, test::Nobody);
        EXPECT_EQ(info.st_gid, test::UsersGroup);
        EXPECT_EQ(info.st_mode & 07777, 06770u);
        EXPECT_EQ(XattrOf(old, "user.note"), "kept");
        EXPECT_EQ(XattrOf(old, "system.posix_acl_access"), acl);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"old", "plain"}));
    }
}

// A link is followed when it is the caller's, or another user's to what
// that user owns; in a shared sticky folder such as /tmp, only the caller's
// or the folder owner's, whatever fs.protected_symlinks says.
TEST(Destination, AnotherUsersLinkIsFollowedOnlyToWhatTheyOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant another user's link";
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        uid_t targetOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky shared folder", 01777, test::Nobody, test::Nobody, false},
        {"the caller's own link there", 01777, 0, 0, true},
        {"another user's link to the caller's file", 0755, test::Nobody, 0, false},
        {"another user's link to their own file", 0755, test::Nobody, test::Nobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ::mkdir((dir / "shared").c_str(), 0755);
        ::chmod((dir / "shared").c_str(), c.folderMode);
        WriteBytes(dir / "plain", {1});
        WriteBytes(dir / "victim", {7, 7});
        ASSERT_EQ(::chown((dir / "victim").c_str(), c.targetOwner, c.targetOwner), 0);
        const std::string link = dir / "shared/out";
        ASSERT_EQ(::symlink((dir / "victim").c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const ShiftResult result = ShiftFile(dir / "plain", link, 1, ShiftDirection::Lock);

        if (c.followed) {
            EXPECT_TRUE(result.Succeeded());
            EXPECT_EQ(ReadBytes(dir / "victim"), Bytes {2});
        } else {
            EXPECT_EQ(result.failure, ShiftFailure::UntrustedLink);
            EXPECT_EQ(result.link, link);
            EXPECT_EQ(result.linkOwner, "nobody");
            EXPECT_EQ(ReadBytes(dir / "victim"), (Bytes {7, 7}));
        }
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    }
}

// In a shared sticky folder such as /tmp, whatever another user has put at
// the destination's name is neither written into nor replaced, even when
// replacing is allowed: a FIFO would take the locked bytes, a replaced file
// would keep its planter as owner.
TEST(Destination, WhatAnotherUserPutInASharedFolderIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant another user's files";
    enum Planted { Fifo, LinkToFifo, RegularFile };
    struct Case {
        const char* name;
        mode_t folderMode;
        Planted planted;
        ShiftFailure failure;
    };
    const Case cases[] = {
        {"a FIFO in a world-writable folder", 01777, Fifo, ShiftFailure::AnotherUsersName},
        {"a link to a FIFO there", 01777, LinkToFifo, ShiftFailure::UntrustedLink},
        {"a regular file there", 01777, RegularFile, ShiftFailure::AnotherUsersName},
        {"a regular file in a group-writable one", 01770, RegularFile, ShiftFailure::AnotherUsersName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const std::string shared = dir / "shared";
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        WriteBytes(dir / "plain", {1});
        const std::string planted = shared + "/out";
        switch (c.planted) {
        case Fifo:
            ASSERT_EQ(::mkfifo(planted.c_str(), 0666), 0);
            break;
        case LinkToFifo:
            ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
            ASSERT_EQ(::symlink((dir / "fifo").c_str(), planted.c_str()), 0);
            break;
        case RegularFile:
            WriteBytes(planted, {7, 7});
            break;
        }
        ASSERT_EQ(::lchown(planted.c_str(), test::Nobody, test::NoGroup), 0);
        // A reader that would see anything written into the FIFO.
        const int reader = ::open((c.planted == LinkToFifo ? dir / "fifo" : planted).c_str(), O_RDONLY | O_NONBLOCK);

        const ShiftResult result = ShiftFile(dir / "plain", planted, 1, ShiftDirection::Lock);

        EXPECT_EQ(result.failure, c.failure);
        char byte = 0;
        if (c.planted == RegularFile) {
            EXPECT_EQ(ReadBytes(planted), (Bytes {7, 7}));
            EXPECT_EQ(StatOf(planted).st_uid, test::Nobody);
        } else {
            EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes went into the planted FIFO";
        }
        ::close(reader);
        EXPECT_EQ(test::EntriesOf(shared), std::vector<std::string> {"out"});
    }
}

// chattr +a: new names may be made there, none removed, so replacing a file
// would leave its new content under a hidden name for good. Refused before
// anything is written; a new name is made as anywhere.
TEST(Destination, AppendOnlyFolderTakesNewFilesAndRefusesReplacing)
{
    ScratchDirectory dir;
    const std::string folder = dir / "append-only";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    WriteBytes(dir / "plain", {1});
    WriteBytes(folder + "/old", {9});
    if (std::system(("chattr +a '" + folder + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make an append-only folder here (needs root and ext4, XFS or btrfs)";

    const ShiftResult replaced = ShiftFile(dir / "plain", folder + "/old", 1, ShiftDirection::Lock);
    const ShiftResult made = ShiftFile(dir / "plain", folder + "/new", 1, ShiftDirection::Lock);
    const std::vector<std::string> entries = test::EntriesOf(folder);
    ASSERT_EQ(std::system(("chattr -a '" + folder + "'").c_str()), 0);

    EXPECT_EQ(replaced.failure, ShiftFailure::WriteDestination);
    EXPECT_EQ(replaced.error, EPERM);
    EXPECT_EQ(ReadBytes(folder + "/old"), Bytes {9});
    EXPECT_TRUE(made.Succeeded()) << made.error;
    EXPECT_EQ(ReadBytes(folder + "/new"), Bytes {2});
    EXPECT_EQ(entries, (std::vector<std::string> {"new", "old"}));
}

// The old file is looked at, never opened for writing: a running program
// is replaced as cp -f replaces it, where opening it would say "Text file
// busy"; it keeps running from the old content.
TEST(Destination, RunningProgramIsReplaced)
{
    ScratchDirectory dir;
    ASSERT_EQ(std::system(("cp /bin/sleep '" + (dir / "program") + "'").c_str()), 0);
    WriteBytes(dir / "plain", {1});
    ASSERT_EQ(::setxattr((dir / "program").c_str(), "user.note", "kept", 4, 0), 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::execl((dir / "program").c_str(), "program", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Busy only once the child runs it; a child that could not is reaped.
    const std::string exe = "/proc/" + std::to_string(running) + "/exe";
    for (;;) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(exe.c_str(), target, sizeof target);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == dir / "program")
            break;
        ASSERT_EQ(::waitpid(running, nullptr, WNOHANG), 0) << "the program did not start";
        ::usleep(1000);
    }

    const ShiftResult result = ShiftFile(dir / "plain", dir / "program", 1, ShiftDirection::Lock);
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);

    EXPECT_TRUE(result.Succeeded()) << std::strerror(result.error);
    EXPECT_EQ(ReadBytes(dir / "program"), Bytes {2});
    EXPECT_EQ(StatOf(dir / "program").st_mode & 0777, 0755u);
    EXPECT_EQ(XattrOf(dir / "program", "user.note"), "kept");
}

// chattr +C on btrfs: a replaced file stays without copy-on-write.
TEST(Destination, ReplacedFileKeepsNoCopyOnWrite)
{
    ScratchDirectory dir;
    const std::string image = dir / "btrfs.img", mountPoint = dir / "mnt";
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0700), 0);
    const std::string make = "truncate -s 128M '" + image + "' && mkfs.btrfs -q '" + image +
        "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + mountPoint + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "cannot mount a btrfs image here (needs root, btrfs-progs and loop devices)";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount {mountPoint};
    WriteBytes(dir / "plain", {1});
    const std::string old = mountPoint + "/old";
    {
        const int fd = ::open(old.c_str(), O_WRONLY | O_CREAT, 0644);  // the flag takes on an empty file only
        int flags = FS_NOCOW_FL;
        ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
        ASSERT_EQ(::write(fd, "old", 3), 3);
        ::close(fd);
    }

    ASSERT_TRUE(ShiftFile(dir / "plain", old, 1, ShiftDirection::Lock).Succeeded());

    const int fd = ::open(old.c_str(), O_RDONLY);
    int flags = 0;
    ASSERT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
    ::close(fd);
    EXPECT_TRUE(flags & FS_NOCOW_FL);
    EXPECT_EQ(ReadBytes(old), Bytes {2});
}

// A destination whose path is close to PATH_MAX, as cp can still write it:
// the temporary names are made relative to the folder.
TEST(Destination, PathNearTheLimitIsWritten)
{
    ScratchDirectory dir;
    WriteBytes(dir / "plain", {1, 2, 3});
    std::string path = dir.Path();
    const std::string step(200, 'd');
    while (path.size() + step.size() + 1 < std::size_t {PATH_MAX} - 220) {
        path += "/" + step;
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path.size();
    }
    const std::string destination = path + "/" + std::string(200, 'f');
    ASSERT_GT(destination.size(), static_cast<std::size_t>(PATH_MAX - 100));

    for (int round = 0; round < 2; ++round) {  // new, then replaced
        const ShiftResult result = ShiftFile(dir / "plain", destination, 1, ShiftDirection::Lock);
        ASSERT_TRUE(result.Succeeded()) << result.error;
        EXPECT_EQ(ReadBytes(destination), (Bytes {2, 3, 4}));
    }
}

}  // namespace
}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The write side: no-clobber that holds against races, nothing partial left,
// a replaced file keeps what it had, and links cannot redirect the write.

#include "cipher/DestinationFile.h"
#include "cipher/ShiftFile.h"
#include "platform/posix/TemporaryNames.h"

#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
        ASSERT_TRUE(file.Open(destination, 0644, mayReplace).Succeeded());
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

TEST_P(FolderKinds, AnAbandonedDestinationLeavesNothing)
{
    WriteBytes(Folder() / "old", {1});
    {
        DestinationFile replacing, creating;
        ASSERT_TRUE(replacing.Open(Folder() / "old", 0644, true).Succeeded());
        ASSERT_TRUE(creating.Open(Folder() / "new", 0644, true).Succeeded());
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
        if (!replacing->Open(Folder() / "old", 0644, true).Succeeded() ||
            !creating->Open(Folder() / "new", 0644, true).Succeeded() || ::write(creating->Handle(), "x", 1) != 1)
            return 2;
        std::exit(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Folder().Entries(), std::vector<std::string> {"old"});
    EXPECT_EQ(ReadBytes(Folder() / "old"), Bytes {1});
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderKinds, ::testing::Values(FolderKind::Ordinary, FolderKind::WithoutUnnamedFiles),
                         KindName);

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

// In a shared sticky folder such as /tmp, only a link of the folder's owner
// or of the caller is followed, whatever fs.protected_symlinks says.
TEST(Destination, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant another user's link";
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky shared folder", 01777, test::Nobody, false},
        {"the caller's own link there", 01777, 0, true},
        {"another user's link in an ordinary folder", 0755, test::Nobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ::mkdir((dir / "shared").c_str(), 0755);
        ::chmod((dir / "shared").c_str(), c.folderMode);
        WriteBytes(dir / "plain", {1});
        WriteBytes(dir / "victim", {7, 7});
        const std::string link = dir / "shared/out";
        ASSERT_EQ(::symlink((dir / "victim").c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const ShiftResult result = ShiftFile(dir / "plain", link, 1, ShiftDirection::Lock);

        if (c.followed) {
            EXPECT_TRUE(result.Succeeded());
            EXPECT_EQ(ReadBytes(dir / "victim"), Bytes {2});
        } else {
            EXPECT_EQ(result.failure, ShiftFailure::UntrustedLink);
            EXPECT_EQ(ReadBytes(dir / "victim"), (Bytes {7, 7}));
        }
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    }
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

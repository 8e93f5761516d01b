// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// ebo-cli run by root in a folder that another user owns: whatever she
// does to her names, at whatever instant, nothing outside her tree is read
// or written, nothing hangs and nothing of root's reaches her. Her moves are
// made at the exact instant between ebo-cli's looking at a name and its
// opening it, through the openat the program calls (--wrap), with no sleep.

#include "cli/EboCli.h"
#include "platform/Language.h"
#include "support/OpenHook.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ebo {
namespace {

using test::Bytes;
using test::Nobody;
using test::NoGroup;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

// The bytes of root's "shadow" file. SecretsUntouched compares against them, so any write that
// went through a followed link into the secrets folder shows as a mismatch.
const Bytes Secret = {'r', 'o', 'o', 't', ' ', 'o', 'n', 'l', 'y'};
// Her file's content. The unlock cases lock it by shifting it by 59 and expect exactly these bytes
// back.
const Bytes HerText = {'h', 'e', 'r', ' ', 't', 'e', 'x', 't'};

// Checks that the file exists before ReadBytes is tried, so a missing file gives false and one
// call asserts both presence and exact content.
bool Holds(const std::string& path, const Bytes& bytes) { return test::Exists(path) && ReadBytes(path) == bytes; }

// The child's status as RunInChild reports it, and all that ebo-cli wrote to standard error, which
// the cases search for their messages.
struct Ran {
    int status;
    std::string errors;
};

// A folder of root's holding hers (nobody's, set-group-ID, as a shared
// project folder is) and a folder of root's secrets.
class Scene {
public:
    // WriteBytes into secrets needs that folder first, so the folders are made before the secret
    // is written. Each Scene has its own scratch directory, so Scenes built one after another
    // share nothing.
    Scene()
    {
        ::chmod(dir_.Path().c_str(), 0755);
        // Owned by nobody, with mode 02775 (set-group-ID), so files created in it take NoGroup.
        // The group-permission test relies on that.
        Folder("her", Nobody, NoGroup, 02775);
        // Root-only. It holds just "shadow", which SecretsUntouched checks by its listing and its
        // bytes.
        Folder("secrets", 0, 0, 0700);
        WriteBytes(Secrets("shadow"), Secret);
        ::chmod(Secrets("shadow").c_str(), 0600);
    }

    std::string Her(const std::string& name) const { return dir_ / ("her/" + name); }
    std::string Secrets(const std::string& name) const { return dir_ / ("secrets/" + name); }

    // mkdir's mode is cut by the umask, so the folder is made 0700 and the exact mode is set last
    // with chmod.
    void Folder(const std::string& name, uid_t owner, gid_t group, mode_t mode) const
    {
        EXPECT_EQ(::mkdir((dir_ / name).c_str(), 0700), 0);
        EXPECT_EQ(::chown((dir_ / name).c_str(), owner, group), 0);
        EXPECT_EQ(::chmod((dir_ / name).c_str(), mode), 0);
    }
    // A file or link of hers.
    void HerFile(const std::string& name, const Bytes& bytes) const
    {
        // WriteBytes runs as root, so the file is made hers afterwards. The refusals below name
        // the owner of what they refuse.
        WriteBytes(Her(name), bytes);
        EXPECT_EQ(::chown(Her(name).c_str(), Nobody, NoGroup), 0);
    }
    void HerLink(const std::string& name, const std::string& target) const
    {
        ::unlink(Her(name).c_str());
        // Any earlier entry of the name is removed first, so a swap in a hook can replace a file
        // of hers with a link.
        EXPECT_EQ(::symlink(target.c_str(), Her(name).c_str()), 0);
        // lchown changes the link itself; chown would follow it and hand her the target, the
        // secret among them.
        EXPECT_EQ(::lchown(Her(name).c_str(), Nobody, NoGroup), 0);
    }
    bool SecretsUntouched() const
    {
        // Both the listing and the content must hold: a new entry such as a locked copy or "new"
        // in secrets fails this as much as a changed "shadow" does.
        return test::EntriesOf(dir_ / "secrets") == std::vector<std::string> {"shadow"} &&
            Holds(Secrets("shadow"), Secret);
    }

    // ebo-cli as root, in a child, after arm has set up her move.
    Ran RunCli(const std::vector<std::string>& arguments, const std::function<void()>& arm = {}) const
    {
        // Standard error goes to a file in the scratch directory and is read back by the parent
        // after the child has ended.
        const std::string errors = dir_ / "stderr";
        const int status = test::RunInChild([&] {
            ::alarm(20);  // a hang ends the child with SIGALRM
            // Standard input and output point at /dev/null, so ebo-cli cannot wait on input or
            // write where the test runs; only standard error is kept.
            const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(errorFile, STDERR_FILENO);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            // Called after LC_ALL is set, so it takes C.UTF-8, and the English messages compared
            // below are the ones shown.
            UseTheUsersLanguage();
            // arm runs after the descriptors are set up, so a hook, failed read or limit it
            // installs meets only what RunEboCli does, and only in this child.
            if (arm)
                arm();
            // argv[0] is the program's name, as a real command line has it. words lives until
            // RunEboCli returns, so the char pointers taken from it stay valid.
            std::vector<std::string> words {"ebo-cli"};
            words.insert(words.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            // A null pointer ends argv, as main's argv does.
            argv.push_back(nullptr);
            // The child ends with ebo-cli's status. A hang instead ends it by SIGALRM, which fails
            // any status comparison.
            return RunEboCli(static_cast<int>(words.size()), argv.data());
        });
        const Bytes text = ReadBytes(errors);
        return {status, std::string(text.begin(), text.end())};
    }

private:
    test::ScratchDirectory dir_;
};

// lstat does not follow a link, so a link is seen as one rather than as its target; a missing name
// gives false.
bool IsLink(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

class HostileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Making files nobody's and being root in her folder both need root, so without it the
        // test is skipped rather than failed.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, to be the administrator in another user's folder";
    }
    Scene scene;
};

// Each of her moves, and what must hold after root's run.
TEST_F(HostileFolder, NothingOutsideHerTreeIsReadOrWritten)
{
    // prepare builds her tree, arguments gives the command line, and arm sets her move, which runs
    // in the child. status, message and holds are checked along with the secrets.
    struct Case {
        const char* name;
        std::function<void(const Scene&)> prepare;
        std::function<std::vector<std::string>(const Scene&)> arguments;
        std::function<void(const Scene&)> arm;  // her move, in the child
        int status;
        const char* message;  // part of standard error; nullptr: nothing there
        std::function<bool(const Scene&)> holds;
    };
    const std::vector<Case> cases = {
        {"-r: a file swapped for a link to a secret after the listing",
         [](const Scene& s) {
             // A second file that must still be locked while b is refused, so a refusal of one
             // file does not stop the walk.
             s.HerFile("big", test::PatternBytes(300000));
             s.HerFile("b", HerText);
         },
         [](const Scene& s) {
             return std::vector<std::string> {"lock", "-r", s.Her("")};
         },
         [](const Scene& s) { test::BeforeOpening("b", [&s] { s.HerLink("b", s.Secrets("shadow")); }); }, 0, nullptr,
         [](const Scene& s) { return !test::Exists(s.Her("bebo")) && test::Exists(s.Her("bigebo")); }},
        {"-r: a file swapped for a FIFO after the listing", [](const Scene& s) { s.HerFile("b", HerText); },
         [](const Scene& s) {
             return std::vector<std::string> {"lock", "-r", s.Her("")};
         },
         [](const Scene& s) {
             // With no writer, an open of the FIFO for reading would block. The alarm would end
             // such a hang, and the expected status 0 would then fail.
             test::BeforeOpening("b", [&s] {
                 ::unlink(s.Her("b").c_str());
                 ::mkfifo(s.Her("b").c_str(), 0666);
             });
         },
         0, nullptr, [](const Scene& s) { return !test::Exists(s.Her("bebo")); }},
        {"-r: a file swapped for a link to /dev/zero after the listing",
         [](const Scene& s) { s.HerFile("b", HerText); },
         [](const Scene& s) {
             // /dev/zero never ends, so reading through this link would never finish. No "bebo"
             // may appear.
             return std::vector<std::string> {"lock", "-r", s.Her("")};
         },
         [](const Scene& s) { test::BeforeOpening("b", [&s] { s.HerLink("b", "/dev/zero"); }); }, 0, nullptr,
         [](const Scene& s) { return !test::Exists(s.Her("bebo")); }},
        {"-r: a file gone after the listing, the last of its folder", [](const Scene& s) { s.HerFile("b", HerText); },
         [](const Scene& s) {
             // The folder must be left empty, with no partial "bebo"; status 0 and silence mean a
             // vanished file is passed over quietly.
             return std::vector<std::string> {"lock", "-r", s.Her("")};
         },
         [](const Scene& s) { test::BeforeOpening("b", [&s] { ::unlink(s.Her("b").c_str()); }); }, 0, nullptr,
         [](const Scene& s) { return test::EntriesOf(s.Her("")).empty(); }},
        {"unlock -r -f: her link at the output's name, to a secret",
         [](const Scene& s) {
             // Shifted by 59, so the unlock without -k writes HerText under the name victim.
             s.HerFile("victimebo", Shifted(HerText, 59));
             s.HerLink("victim", s.Secrets("shadow"));
         },
         [](const Scene& s) {
             // With -f the existing name may be replaced. The expected result is her link replaced
             // by a plain file holding HerText, and the secret unchanged.
             return std::vector<std::string> {"unlock", "-r", "-f", s.Her("")};
         },
         {},
         0,
         nullptr,
         [](const Scene& s) { return !IsLink(s.Her("victim")) && Holds(s.Her("victim"), HerText); }},
        {"unlock -r: the same link without -f",
         [](const Scene& s) {
             s.HerFile("victimebo", Shifted(HerText, 59));
             s.HerLink("victim", s.Secrets("shadow"));
         },
         [](const Scene& s) {
             // Without -f the existing link is refused with status 1 and left as it was.
             return std::vector<std::string> {"unlock", "-r", s.Her("")};
         },
         {},
         1,
         "victim' already exists",
         [](const Scene& s) { return IsLink(s.Her("victim")); }},
        {"-r: a folder swapped for a link to the secrets after the listing",
         [](const Scene& s) {
             // Only the secrets check matters here: the hook puts a link to secrets where sub was,
             // and any write through it shows.
             s.Folder("her/sub", Nobody, NoGroup, 0755);
             s.HerFile("sub/xebo", Shifted(HerText, 59));
         },
         [](const Scene& s) {
             return std::vector<std::string> {"unlock", "-r", s.Her("")};
         },
         [](const Scene& s) {
             test::BeforeOpening("sub", [&s] {
                 ::rename(s.Her("sub").c_str(), s.Her("real").c_str());
                 s.HerLink("sub", s.Secrets(""));
             });
         },
         0, nullptr, [](const Scene&) { return true; }},
        {"a named file's folder swapped for a link once the file is opened",
         [](const Scene& s) {
             s.Folder("her/sub", Nobody, NoGroup, 0755);
             s.HerFile("sub/xebo", Shifted(HerText, 59));
         },
         [](const Scene& s) {
             return std::vector<std::string> {"unlock", "-f", s.Her("sub/xebo")};
         },
         [](const Scene& s) {
             // The move comes once xebo is open, so the output's path no longer leads to the
             // folder the input is in. The output must land in that folder, now named real.
             test::AfterOpening("xebo", [&s] {
                 ::rename(s.Her("sub").c_str(), s.Her("real").c_str());
                 s.HerLink("sub", s.Secrets(""));
             });
         },
         0, nullptr, [](const Scene& s) { return Holds(s.Her("real/x"), HerText); }},
        {"a named file that is her link to a secret",
         [](const Scene& s) { s.HerLink("report.txt", s.Secrets("shadow")); },
         [](const Scene& s) {
             // Her link out of her tree, named directly, is refused, and the message names its
             // owner.
             return std::vector<std::string> {"lock", s.Her("report.txt")};
         },
         {},
         1,
         "report.txt' is a symbolic link of another user (nobody); it is not followed",
         [](const Scene& s) { return !test::Exists(s.Her("report.txtebo")); }},
        {"a named file below her link to the secrets",
         [](const Scene& s) { s.HerLink("docs", s.Secrets("")); },
         [](const Scene& s) {
             // A link of hers in the middle of the path is refused as well, before anything below
             // it is opened.
             return std::vector<std::string> {"lock", s.Her("docs/shadow")};
         },
         {},
         1,
         "docs' is a symbolic link of another user (nobody); it is not followed",
         [](const Scene&) { return true; }},
        {"an output named through her link to the secrets",
         [](const Scene& s) {
             s.HerFile("a", HerText);
             s.HerLink("out", s.Secrets("new"));
         },
         [](const Scene& s) {
             // The output named by -o is refused when it is her link, even with -f, and the link
             // stays.
             return std::vector<std::string> {"lock", "-f", "-o", s.Her("out"), s.Her("a")};
         },
         {},
         1,
         "out' is a symbolic link of another user (nobody); it is not followed",
         [](const Scene& s) { return IsLink(s.Her("out")); }},
        {"-r through her link to the secrets, named as the folder",
         [](const Scene& s) { s.HerLink("tree", s.Secrets("")); },
         [](const Scene& s) {
             // A link of hers given as the -r folder is refused; nothing under secrets is walked.
             return std::vector<std::string> {"lock", "-r", s.Her("tree")};
         },
         {},
         1,
         "tree' is a symbolic link of another user (nobody); it is not followed",
         [](const Scene&) { return true; }},
        {"her link to her own file is followed",
         [](const Scene& s) {
             s.HerFile("mine", HerText);
             // The counter case: her link to her own file is followed, and aliasebo is made with
             // the key 59.
             s.HerLink("alias", s.Her("mine"));
         },
         [](const Scene& s) {
             return std::vector<std::string> {"lock", s.Her("alias")};
         },
         {},
         0,
         nullptr,
         [](const Scene& s) { return Holds(s.Her("aliasebo"), Shifted(HerText, 59)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Scene per case, so no file or link from one case reaches the next.
        Scene s;
        c.prepare(s);

        // The lambda binds s for arm. A case without a move passes an empty function, so RunCli
        // skips the call.
        const Ran ran = s.RunCli(c.arguments(s), c.arm ? [&] { c.arm(s); } : std::function<void()>());

        EXPECT_EQ(ran.status, c.status) << ran.errors;
        // A message is matched as a substring; a case with no message requires standard error to
        // be exactly empty.
        if (c.message)
            EXPECT_NE(ran.errors.find(c.message), std::string::npos) << ran.errors;
        else
            EXPECT_EQ(ran.errors, "");
        // Checked for every case, whatever the case's own holds says.
        EXPECT_TRUE(s.SecretsUntouched());
        EXPECT_TRUE(c.holds(s));
    }
}

// In her set-group-ID folder a new file takes her group: root's own file
// locked there must not become readable by her group, while hers keeps the
// permissions it had.
TEST_F(HostileFolder, ANewFileGivesItsGroupNoMoreThanTheSourceDid)
{
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t newMode;  // of the locked file
    };
    // Both sources start 0640 in her set-group-ID folder. Root's file, of group 0, gives no read
    // to NoGroup, so its copy is 0600. Hers is already NoGroup and keeps 0640.
    const Case cases[] = {
        {"root's file", 0, 0, 0600},
        {"her file", Nobody, NoGroup, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        WriteBytes(s.Her("f"), HerText);
        ASSERT_EQ(::chown(s.Her("f").c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(s.Her("f").c_str(), 0640), 0);

        const Ran ran = s.RunCli({"lock", s.Her("f")});

        EXPECT_EQ(ran.status, 0) << ran.errors;
        struct stat locked { };
        ASSERT_EQ(::stat(s.Her("febo").c_str(), &locked), 0);
        EXPECT_EQ(locked.st_gid, NoGroup);
        // The mask drops the file-type bits and keeps only the permission bits.
        EXPECT_EQ(locked.st_mode & 07777, c.newMode);
    }
}

// A read of the key's check that fails is told as a read failure; one that
// a signal interrupted is made again.
TEST_F(HostileFolder, AFailedReadOfTheKeyCheckIsToldAsOne)
{
    struct Case {
        int error;
        int status;
        const char* message;
    };
    // EIO ends with status 1 and its strerror text. EINTR is read again, and the key check then
    // reports the shift, 7, that the file was made with.
    const Case cases[] = {
        {EIO, 1, "': Input/output error"},
        {EINTR, 0, "': key 7 (English text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Scene s;
        const std::string letter =
            "Dear Alice, the meeting moves to Thursday at ten. Please bring last week's notes.\n";
        // The letter shifted by 7, so the key check on it finds key 7 with English text.
        s.HerFile("t.ebo", Shifted(Bytes(letter.begin(), letter.end()), 7));

        const Ran ran = s.RunCli({"unlock", "-k", "guess", "-o", s.Her("t"), s.Her("t.ebo")},
                                 [&] { test::FailNextPread(c.error); });

        EXPECT_EQ(ran.status, c.status) << ran.errors;
        // The message must follow the file's name directly, so both the name and the reason are
        // matched.
        EXPECT_NE(ran.errors.find(s.Her("t.ebo") + c.message), std::string::npos) << ran.errors;
    }
}

// A tree deeper than the process may open folders is done as far as it
// can be; the rest is told, and the status says so.
TEST_F(HostileFolder, ATreeDeeperThanTheDescriptorLimitIsDoneAsFarAsItCanBe)
{
    std::string path = scene.Her("d");
    ::mkdir(path.c_str(), 0755);
    WriteBytes(path + "/top", HerText);
    // Eighty levels below d, so the walk reaches far deeper than the 48-descriptor limit set below
    // allows.
    for (int level = 0; level < 80; ++level) {
        path += "/d";
        ::mkdir(path.c_str(), 0755);
    }
    WriteBytes(path + "/bottom", HerText);

    const Ran ran = scene.RunCli({"lock", "-r", scene.Her("d")}, [] {
        // Soft and hard limit alike, so the child cannot raise it again.
        const rlimit limit {48, 48};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });

    // Status 1 although part of the tree was done; the reason is in standard error.
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.errors.find("Too many open files"), std::string::npos) << ran.errors;
    // The file near the top is locked before the limit is reached, and the one at the bottom is
    // never written.
    EXPECT_TRUE(test::Exists(scene.Her("d/topebo")));
    EXPECT_FALSE(test::Exists(path + "/bottomebo"));
}

}  // namespace
}  // namespace ebo

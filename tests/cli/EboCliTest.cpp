// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// ebo-cli as a user runs it: the built program, real files, real pipes.

#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace ebo {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

struct Finished {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string errors;  // what it wrote to standard error
};

// A program started with standard input and output redirected to files.
class Started {
public:
    // errors: where standard error goes; empty for a file that Finish() reads.
    Started(const std::vector<std::string>& arguments, const std::string& input, const std::string& output,
            const std::string& errors = {})
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.empty() ? errors_.c_str() : errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Started()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    pid_t Pid() const { return pid_; }

    Finished Finish()
    {
        if (pid_ <= 0)
            return {-1, "cannot start the program"};
        int status = 0;
        ::waitpid(std::exchange(pid_, -1), &status, 0);
        const Bytes text = test::Exists(errors_) ? ReadBytes(errors_) : Bytes {};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                std::string(text.begin(), text.end())};
    }

private:
    test::ScratchDirectory scratch_;
    const std::string errors_ = scratch_ / "stderr";
    pid_t pid_ = -1;
};

std::vector<std::string> CliArguments(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), EBO_CLI_PATH);
    return arguments;
}

// ebo-cli speaks the user's language; the tests expect English, whatever
// locale they are run in, and names in UTF-8.
class EnglishForTheTests : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("LANGUAGE");
    }
};
const auto* const englishForTheTests = ::testing::AddGlobalTestEnvironment(new EnglishForTheTests);

Finished RunProgram(const std::vector<std::string>& arguments, const std::string& input = "/dev/null",
                    const std::string& output = "/dev/null")
{
    return Started(arguments, input, output).Finish();
}

// What a program writes to standard output, once it has ended.
std::string OutputOf(const std::vector<std::string>& arguments)
{
    test::ScratchDirectory scratch;
    RunProgram(arguments, "/dev/null", scratch / "output");
    const Bytes output = ReadBytes(scratch / "output");
    return std::string(output.begin(), output.end());
}

// The columns a line of UTF-8 text takes on a terminal: two for an East
// Asian wide character, one for any other.
std::size_t TerminalColumns(const std::string& line)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (std::size_t i = 1; i < length && at + i < line.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(line[at + i]) & 0x3f);
        const bool wide = (code >= 0x1100 && code <= 0x115f) || (code >= 0x2e80 && code <= 0xa4cf) ||
            (code >= 0xac00 && code <= 0xd7a3) || (code >= 0xf900 && code <= 0xfaff) ||
            (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60) ||
            (code >= 0xffe0 && code <= 0xffe6);
        columns += wide ? 2 : 1;
        at += length;
    }
    return columns;
}

Finished RunCli(const std::vector<std::string>& arguments, const std::string& input = "/dev/null",
                const std::string& output = "/dev/null")
{
    return RunProgram(CliArguments(arguments), input, output);
}

// The writing end of a FIFO that a started program reads: opened once the
// program has opened the reading end.
class FifoFeed {
public:
    explicit FifoFeed(const std::string& path)
    {
        // Bounded: a program that never opens it fails the test instead of hanging it.
        for (int attempt = 0; attempt < 1000 && fd_ < 0; ++attempt) {
            fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd_ < 0)
                ::usleep(10000);
        }
        if (fd_ >= 0)
            ::fcntl(fd_, F_SETFL, 0);
    }
    ~FifoFeed() { Close(); }
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;

    bool Opened() const { return fd_ >= 0; }

    // Writes bytes and waits until the reader has taken all of them.
    bool Feed(const Bytes& bytes)
    {
        if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return false;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            int waiting = 0;
            if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting == 0)
                return true;
            ::usleep(10000);
        }
        return false;
    }

    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// A pseudo-terminal whose far end stands in for a user's terminal.
class Terminal {
public:
    Terminal()
        : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = ::ptsname(master_);
    }
    ~Terminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::string& Path() const { return path_; }

    // Everything written to it so far.
    std::string Shown()
    {
        std::string text;
        char chunk[4096];
        pollfd readable {master_, POLLIN, 0};
        while (::poll(&readable, 1, 100) > 0 && (readable.revents & POLLIN)) {
            const ssize_t got = ::read(master_, chunk, sizeof chunk);
            if (got <= 0)
                break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int master_;
    std::string path_;
};

std::string TextOf(const std::string& path)
{
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class EboCli : public ::testing::Test {
protected:
    test::ScratchDirectory dir;
    const Bytes original = test::PatternBytes(250001);
};

TEST_F(EboCli, LockThenUnlockRoundTrips)
{
    WriteBytes(dir / "a.txt", original);

    ASSERT_EQ(RunCli({"lock", "-k", "7", dir / "a.txt"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "a.txtebo"), Shifted(original, 7));

    const Finished unlock = RunCli({"unlock", "-k", "7", "-f", dir / "a.txtebo"});
    ASSERT_EQ(unlock.status, 0) << unlock.errors;
    EXPECT_EQ(unlock.errors, "") << "nothing extra without -v";
    EXPECT_EQ(ReadBytes(dir / "a.txt"), original);
    EXPECT_TRUE(test::Exists(dir / "a.txtebo")) << "the input was deleted";
}

TEST_F(EboCli, DefaultKeyIsTheWindowsDefault)
{
    WriteBytes(dir / "a", {0, 200});
    ASSERT_EQ(RunCli({"lock", dir / "a"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "aebo"), Shifted({0, 200}, 59));
}

TEST_F(EboCli, MinusOneIsTheSameKeyAs255)
{
    WriteBytes(dir / "a", original);
    ASSERT_EQ(RunCli({"lock", "-k", "-1", "-o", dir / "minus", dir / "a"}).status, 0);
    ASSERT_EQ(RunCli({"lock", "-k", "255", "-o", dir / "plus", dir / "a"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "minus"), ReadBytes(dir / "plus"));
}

TEST_F(EboCli, OneFailingFileDoesNotStopTheOthers)
{
    WriteBytes(dir / "first", {1});
    WriteBytes(dir / "last", {3});

    const Finished run = RunCli({"lock", "-k", "1", dir / "first", dir / "missing", dir / "last"});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("ebo-cli: cannot open '" + (dir / "missing") + "': "), std::string::npos) << run.errors;
    EXPECT_EQ(ReadBytes(dir / "firstebo"), Bytes {2});
    EXPECT_EQ(ReadBytes(dir / "lastebo"), Bytes {4});
    EXPECT_FALSE(test::Exists(dir / "missingebo"));
}

TEST_F(EboCli, ExistingDestinationIsReplacedOnlyWithForce)
{
    WriteBytes(dir / "a", {1});
    WriteBytes(dir / "aebo", {9, 9});

    const Finished refused = RunCli({"lock", "-k", "1", dir / "a"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("already exists"), std::string::npos) << refused.errors;
    EXPECT_EQ(ReadBytes(dir / "aebo"), (Bytes {9, 9}));

    EXPECT_EQ(RunCli({"lock", "-k", "1", "-f", dir / "a"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "aebo"), Bytes {2});
}

TEST_F(EboCli, OutputMayBeTheInputItself)
{
    WriteBytes(dir / "doc", original);

    ASSERT_EQ(RunCli({"lock", "-k", "59", "-f", "-o", dir / "doc", dir / "doc"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "doc"), Shifted(original, 59));
    ASSERT_EQ(RunCli({"unlock", "-k", "59", "-f", "-o", dir / "doc", dir / "doc"}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "doc"), original);
    EXPECT_EQ(dir.Entries(), std::vector<std::string> {"doc"});
}

TEST_F(EboCli, UnlockWritesTheNameWithoutTheSuffix)
{
    WriteBytes(dir / "b.txtebo", Shifted(original, 59));
    const Finished run = RunCli({"unlock", dir / "b.txtebo"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"b.txt", "b.txtebo"}));
    EXPECT_EQ(ReadBytes(dir / "b.txt"), original);
}

TEST_F(EboCli, UnlockNeedsTheSuffixToNameTheOutput)
{
    WriteBytes(dir / "plain.txt", {1});
    const Finished run = RunCli({"unlock", dir / "plain.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("does not end in ebo"), std::string::npos) << run.errors;
    EXPECT_EQ(dir.Entries(), std::vector<std::string> {"plain.txt"});
}

TEST_F(EboCli, StreamsThroughAPipe)
{
    WriteBytes(dir / "in", original);
    const std::string pipeline = "cat '" + (dir / "in") + "' | '" + EBO_CLI_PATH + "' lock -k 5 | '" + EBO_CLI_PATH +
        "' unlock -k 3 - > '" + (dir / "out") + "'";

    ASSERT_EQ(RunProgram({"/bin/sh", "-c", pipeline}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "out"), Shifted(original, 2));
}

// Stopped partway through, while it waits for more of a FIFO source: no
// partial file, no temporary file, an existing destination as it was.
// Every signal whose default ends the process: the hidden file of a
// filesystem without unnamed files is removed, then the signal ends
// ebo-cli as it would have, so that the shell sees 128+N.
TEST(EboCliInterrupted, LeavesNothingBehind)
{
    struct Case {
        int signal;
        bool replacing;
        test::FolderKind folder;
    };
    std::vector<int> signals {SIGHUP,  SIGINT,    SIGQUIT, SIGTRAP,   SIGABRT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,
                              SIGUSR2, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    std::vector<Case> cases;
    for (const int signal : signals)
        for (const bool replacing : {false, true})
            cases.push_back({signal, replacing, test::FolderKind::WithoutUnnamedFiles});
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        cases.push_back({signal, true, test::FolderKind::Ordinary});
    // Only an unnamed file survives even SIGKILL, which no handler sees.
    cases.push_back({SIGKILL, false, test::FolderKind::Ordinary});
    // The signals that dump core would leave cores about.
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << strsignal(c.signal) << (c.replacing ? ", replacing" : ", new file")
                                          << " in " << test::FolderKindName(c.folder));
        test::TestFolder folder(c.folder);
        if (!folder.Available())
            continue;  // no FUSE here
        test::ScratchDirectory sources;
        ASSERT_EQ(::mkfifo((sources / "fifo").c_str(), 0600), 0);
        if (c.replacing)
            WriteBytes(folder / "out", {1, 2, 3});
        const std::vector<std::string> before = folder.Entries();

        Started cli(CliArguments({"lock", "-f", "-o", folder / "out", sources / "fifo"}), "/dev/null", "/dev/null");
        FifoFeed feed(sources / "fifo");
        ASSERT_TRUE(feed.Opened());
        ASSERT_TRUE(feed.Feed(test::PatternBytes(300000)));
        ::kill(cli.Pid(), c.signal);
        const Finished run = cli.Finish();

        EXPECT_EQ(run.status, 128 + c.signal) << run.errors;
        EXPECT_EQ(folder.Entries(), before);
        if (c.replacing) {
            EXPECT_EQ(ReadBytes(folder / "out"), (Bytes {1, 2, 3}));
        }
    }
}

// nohup: a signal ignored by the caller stays ignored, and the work goes on.
TEST(EboCliInterrupted, SignalIgnoredByTheCallerStaysIgnored)
{
    test::ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct sigaction ignore {
    }, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, &previous);
    Started cli(CliArguments({"lock", "-o", dir / "out", dir / "fifo"}), "/dev/null", "/dev/null");
    ::sigaction(SIGHUP, &previous, nullptr);

    FifoFeed feed(dir / "fifo");
    ASSERT_TRUE(feed.Feed({1, 2}));
    ::kill(cli.Pid(), SIGHUP);
    ASSERT_TRUE(feed.Feed({3}));
    feed.Close();
    const Finished run = cli.Finish();

    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ReadBytes(dir / "out"), Shifted({1, 2, 3}, 59));
}

TEST(EboCliInterrupted, FileSizeLimitIsAFailedWrite)
{
    test::ScratchDirectory dir;
    WriteBytes(dir / "in", test::PatternBytes(300000));
    const std::string command =
        "ulimit -f 100 && exec '" EBO_CLI_PATH "' lock -o '" + (dir / "out") + "' '" + (dir / "in") + "'";

    const Finished run = RunProgram({"/bin/sh", "-c", command});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot write to '"), std::string::npos) << run.errors;
    EXPECT_EQ(dir.Entries(), std::vector<std::string> {"in"});
}

bool StraceAvailable() { return std::system("strace -V > /dev/null 2>&1") == 0; }

// A bash script that runs command in folder, with $E the program and $S
// strace (its trace in the file "trace").
std::string StraceScript(const test::ScratchDirectory& folder, const std::string& command)
{
    return "cd '" + folder.Path() + "' || exit 1; E='" EBO_CLI_PATH "'; S='strace -f -qq -e signal=none -o trace'; " +
        // LeakSanitizer, in the sanitizer build, refuses to run under ptrace.
        "export ASAN_OPTIONS=detect_leaks=0; " + command;
}

// --sync forces a new file to the disk, and its folder after the naming;
// without it only a replaced file is forced, as cp leaves new files.
TEST(EboCliSync, ForcesNewFilesOnlyWhenAsked)
{
    struct Case {
        const char* command;
        int syncs;
    };
    const Case cases[] = {
        {"$S -e trace=fsync,fdatasync,syncfs,sync $E lock -o out a", 0},
        {"$S -e trace=fsync,fdatasync,syncfs,sync $E lock --sync -o out a", 2},
        {"echo old > out && $S -e trace=fsync,fdatasync,syncfs,sync $E lock -f -o out a", 1},
        {"echo old > out && $S -e trace=fsync,fdatasync,syncfs,sync $E lock --sync -f -o out a", 2},
    };
    if (!StraceAvailable())
        GTEST_SKIP() << "no strace here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        test::ScratchDirectory dir;
        WriteBytes(dir / "a", {'h', 'e', 'l', 'l', 'o'});

        const Finished run = RunProgram({"/bin/bash", "-c", StraceScript(dir, c.command)});

        ASSERT_EQ(run.status, 0) << run.errors;
        const Bytes trace = ReadBytes(dir / "trace");
        EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), c.syncs) << std::string(trace.begin(), trace.end());
    }
}

// A system call that a caught signal interrupts is made again, never
// reported. strace makes the named call fail once with EINTR, skipping it.
TEST(EboCliInterrupted, InterruptedCallsAreMadeAgain)
{
    const char* const cases[] = {
        "$S -P a -e inject=openat:error=EINTR:when=1 $E lock -o out a",
        "$S -P a -e inject=read:error=EINTR:when=1 $E lock -o out a",
        "$S -e inject=write:error=EINTR:when=1 $E lock -c a > out",
        "$S -e inject=fsync:error=EINTR:when=1 $E lock --sync -o out a",
        "$S -e inject=fsync:error=EINTR:when=2 $E lock --sync -o out a",  // the folder's
        "echo old > out && $S -e inject=fsync:error=EINTR:when=1 $E lock -f -o out a",  // a replacement's
        "$S -e inject=poll:error=EINTR:when=1 $E lock -o out fifo & printf hello > fifo; wait $!",
    };
    if (!StraceAvailable())
        GTEST_SKIP() << "no strace here";
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        test::ScratchDirectory dir;
        WriteBytes(dir / "a", {'h', 'e', 'l', 'l', 'o'});
        ::mkfifo((dir / "fifo").c_str(), 0600);

        const Finished run = RunProgram({"/bin/bash", "-c", StraceScript(dir, c)});

        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(ReadBytes(dir / "out"), Shifted({'h', 'e', 'l', 'l', 'o'}, 59));
    }
}

// Two runs that both started before either finished: the first to finish
// names the file, the second finds the name taken and keeps its hands off.
TEST(EboCliConcurrent, TwoRunsOntoOneNameWithoutForce)
{
    test::ScratchDirectory dir;
    ::mkfifo((dir / "first").c_str(), 0600);
    ::mkfifo((dir / "second").c_str(), 0600);
    Started first(CliArguments({"lock", "-k", "1", "-o", dir / "out", dir / "first"}), "/dev/null", "/dev/null");
    Started second(CliArguments({"lock", "-k", "2", "-o", dir / "out", dir / "second"}), "/dev/null", "/dev/null");
    FifoFeed firstFeed(dir / "first");
    FifoFeed secondFeed(dir / "second");
    ASSERT_TRUE(firstFeed.Feed({10}));
    ASSERT_TRUE(secondFeed.Feed({20}));

    firstFeed.Close();
    const Finished firstRun = first.Finish();
    secondFeed.Close();
    const Finished secondRun = second.Finish();

    EXPECT_EQ(firstRun.status, 0) << firstRun.errors;
    EXPECT_EQ(secondRun.status, 1);
    EXPECT_NE(secondRun.errors.find("'" + (dir / "out") + "' already exists"), std::string::npos) << secondRun.errors;
    EXPECT_EQ(ReadBytes(dir / "out"), Bytes {11});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"first", "out", "second"}));
}

// Odd destinations, odd inputs and the options, as a user types them in a
// shell. Each case runs in a fresh folder holding a = "hello" and log =
// "old\n", with $E the program.
TEST(EboCliShell, ArgumentCases)
{
    const Bytes hello {'h', 'e', 'l', 'l', 'o'};
    const Bytes locked = Shifted(hello, 59);
    Bytes logThenLocked {'o', 'l', 'd', '\n'};
    logThenLocked.insert(logThenLocked.end(), locked.begin(), locked.end());
    Bytes lockedTwice = locked;
    lockedTwice.insert(lockedTwice.end(), locked.begin(), locked.end());
    constexpr int Skip = 99;  // the case cannot be set up here

    struct Case {
        const char* script;
        int status;
        const char* message;  // part of standard error; nullptr: nothing there
        std::vector<std::pair<const char*, Bytes>> files;  // expected afterwards
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        // standard output, however it is named, keeps what an appending redirect had
        {"$E lock -o /dev/stdout a >> log", 0, nullptr, {{"log", logThenLocked}}, {"aebo"}},
        {"$E lock -o /dev/fd/1 a >> log", 0, nullptr, {{"log", logThenLocked}}, {}},
        {"$E lock -o /proc/self/fd/1 a >> log", 0, nullptr, {{"log", logThenLocked}}, {}},
        {"$E lock -o - a >> log", 0, nullptr, {{"log", logThenLocked}}, {}},
        {"$E lock --stdout a >> log", 0, nullptr, {{"log", logThenLocked}}, {}},
        {"$E lock -c a a > out", 0, nullptr, {{"out", lockedTwice}}, {}},
        {"$E lock -o out < a", 0, nullptr, {{"out", locked}}, {}},
        // other descriptors and devices are streams; folders and block devices are not written
        {"$E lock -o /dev/fd/7 a 7> seven", 0, nullptr, {{"seven", locked}}, {}},
        {"$E lock -o /dev/fd/7 a", 1, "'/dev/fd/7' is not an open descriptor", {}, {}},
        {"$E lock -o /dev/null a", 0, nullptr, {{"a", hello}}, {"aebo"}},
        {"mkdir d && $E lock -o d a", 1, "'d' is a folder: it cannot be the output", {}, {}},
        {"mknod blk b 7 250 || exit 99; $E lock -f -o blk a",
         1,
         "'blk' is a block device: it cannot be the output",
         {},
         {}},
        {"python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"s\")' && $E lock -f -o s a",
         1,
         "'s' is a socket: it cannot be the output",
         {},
         {}},
        // a derived name is never written into, whatever is there; a FIFO given with -o is a stream
        {"mkfifo aebo && $E lock a", 1, "'aebo' already exists (-f replaces it)", {}, {}},
        {"mkfifo aebo && $E lock -f a", 1, "cannot write to 'aebo'", {}, {}},
        {"ln -s /dev/null aebo && $E lock a", 1, "'aebo' already exists", {{"a", hello}}, {}},
        {"mkfifo f && { cat f > got & } && $E lock -o f a && wait", 0, nullptr, {{"got", locked}}, {}},
        // in a shared folder, another user's FIFO or file is left alone even with -f
        {"[ $(id -u) = 0 ] || exit 99; mkdir -m 1777 t && cp a t/x && mkfifo t/xebo && chown nobody t/xebo && "
         "$E lock -f t/x",
         1,
         "'t/xebo' is another user's, in a shared folder: it is not replaced, not even with -f",
         {},
         {}},
        {"[ $(id -u) = 0 ] || exit 99; mkdir -m 1777 t && cp a t/x && echo theirs > t/xebo && chown nobody t/xebo && "
         "$E lock -f t/x; s=$?; [ \"$(stat -c %U:%s t/xebo)\" = nobody:7 ] && exit $s",
         1,
         "'t/xebo' is another user's, in a shared folder: it is not replaced, not even with -f",
         {},
         {}},
        // inputs that would never end or name nothing
        {"$E lock < a >> a", 1, "is both the input and the output", {{"a", hello}}, {}},
        {"$E lock -o '' a", 2, "-o cannot take an empty name", {}, {"aebo"}},
        {"cp a ebo && $E unlock ebo", 1, "'ebo' without ebo names no file (name the output with -o)", {}, {}},
        {"mkdir d && cp a d/ebo && $E unlock d/ebo", 1, "'d/ebo' without ebo names no file", {}, {}},
        // options anywhere, named as typed
        {"$E lock --help > out", 0, nullptr, {}, {}},
        {"$E lock a --version > out", 0, nullptr, {}, {"aebo"}},
        {"$E -V > out", 0, nullptr, {}, {}},
        {"$E lock --bogus a", 2, "unknown option '--bogus'", {}, {"aebo"}},
        {"$E lock --bogus=3 a", 2, "unknown option '--bogus'", {}, {}},
        {"$E lock -c -o out a", 2, "-c and -o cannot be used together", {}, {"out"}},
        {"$E lock --key 7 --force --output=out a", 0, nullptr, {{"out", Shifted(hello, 7)}}, {}},
        // already-locked names are skipped, which is no failure
        {"$E lock a && mv aebo b.ebo && $E lock b.ebo",
         0,
         "'b.ebo' already ends in ebo: skipped (-f locks it all the same)",
         {},
         {"b.eboebo"}},
        {"$E lock a && $E lock -f aebo", 0, nullptr, {{"aeboebo", Shifted(hello, 118)}}, {}},
        // a closed standard descriptor: nothing opened lands there, nothing hangs, nothing passes silently
        {"mkfifo f && { cat f > got & } && $E lock -o f missing 2>&-; s=$?; wait; exit $s",
         1,
         nullptr,
         {{"got", {}}},
         {}},
        {"mkfifo f && { cat f > got & } && $E lock -o f <&-; s=$?; wait; exit $s", 1, "cannot read '", {}, {}},
        {"$E lock -o out a >&-", 0, nullptr, {{"out", locked}}, {}},
        {"$E lock -c a >&-", 1, "cannot write to 'standard output': ", {}, {}},
        {"$E --help >&-", 1, "cannot write to standard output: ", {}, {}},
        // the command word first: options after it are options, even under POSIX rules
        {"POSIXLY_CORRECT=1 $E lock -k 7 a", 0, nullptr, {{"aebo", Shifted(hello, 7)}}, {"7ebo", "-kebo"}},
        {"POSIXLY_CORRECT=1 $E -f lock -k 7 a", 0, nullptr, {{"aebo", Shifted(hello, 7)}}, {}},
        // a source that changes while it is read is no result
        {"head -c 1000000 /dev/zero > big && { $E lock -c big; echo $? > status; } | "
         "{ dd bs=1 count=1 2>/dev/null; truncate -s 10 big; cat; } > /dev/null; exit $(cat status)",
         1,
         "'big' changed while it was read",
         {},
         {}},
        // standard output is checked at exit; names cannot move the cursor
        {"$E --help > /dev/full", 1, "cannot write to standard output: No space left on device", {}, {}},
        {"$E lock \"$(printf 'x\\033[2Jy')\"", 1, "cannot open 'x\\x1b[2Jy'", {}, {}},
        // a terse reason says what it means here
        {"[ $(id -u) = 0 ] && : > b && mount --bind a b || exit 99; $E lock -f -o b a; s=$?; umount b; exit $s",
         1,
         "cannot write to 'b': Device or resource busy (it is a mount point, which cannot be replaced)",
         {{"a", hello}},
         {}},
        // the reason is the system's own, whatever it is
        {"LC_ALL=C $E lock missing", 1, "cannot open 'missing': No such file or directory", {}, {}},
        {"LC_ALL=C $E lock a/b", 1, "cannot open 'a/b': Not a directory", {}, {}},
        {"ln -s loop loop && LC_ALL=C $E lock loop",
         1,
         "cannot open 'loop': Too many levels of symbolic links",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchDirectory dir;
        WriteBytes(dir / "a", hello);
        WriteBytes(dir / "log", {'o', 'l', 'd', '\n'});
        // The limit stops a broken same-file check before it fills the disk.
        const std::string script = "ulimit -f 2048 && cd '" + dir.Path() + "' && E='" EBO_CLI_PATH "' && " + c.script;

        const Finished run = RunProgram({"/bin/sh", "-c", script});

        if (run.status == Skip)
            continue;
        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.message)
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        else
            EXPECT_EQ(run.errors, "");
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(ReadBytes(dir / name), bytes) << name;
        for (const char* name : c.absent)
            EXPECT_FALSE(test::Exists(dir / name)) << name;
    }
}

// gzip's rule: locked bytes are not written to a terminal, and an unlock
// does not read its input from one, unless forced.
TEST(EboCliTerminal, RefusedUnlessForced)
{
    test::ScratchDirectory dir;
    WriteBytes(dir / "a", {'h', 'i'});
    Terminal terminal;
    ASSERT_FALSE(terminal.Path().empty());

    const Finished lockToTerminal = Started(CliArguments({"lock"}), dir / "a", terminal.Path()).Finish();
    EXPECT_EQ(lockToTerminal.status, 1);
    EXPECT_NE(lockToTerminal.errors.find("locked data is not written to a terminal (name a file with -o"),
              std::string::npos)
        << lockToTerminal.errors;

    const Finished unlockFromTerminal =
        Started(CliArguments({"unlock", "-o", dir / "out"}), terminal.Path(), "/dev/null").Finish();
    EXPECT_EQ(unlockFromTerminal.status, 1);
    EXPECT_NE(unlockFromTerminal.errors.find("data to unlock is not read from a terminal"), std::string::npos)
        << unlockFromTerminal.errors;
    EXPECT_FALSE(test::Exists(dir / "out"));

    terminal.Shown();
    EXPECT_EQ(Started(CliArguments({"lock", "-f", "-k", "1"}), dir / "a", terminal.Path()).Finish().status, 0);
    EXPECT_EQ(terminal.Shown(), "ij");
}

// -v names each file; on a terminal, work that lasts more than a second
// shows a progress line that is wiped at the end.
TEST(EboCliTerminal, VerboseAndProgressOnStandardError)
{
    test::ScratchDirectory dir;
    ::mkfifo((dir / "fifo").c_str(), 0600);
    Terminal terminal;
    ASSERT_FALSE(terminal.Path().empty());

    Started cli(CliArguments({"lock", "-v", "-o", dir / "out", dir / "fifo"}), "/dev/null", "/dev/null",
                terminal.Path());
    FifoFeed feed(dir / "fifo");
    ASSERT_TRUE(feed.Feed(test::PatternBytes(1 << 20)));
    ::usleep(1500000);  // past the quiet second
    ASSERT_TRUE(feed.Feed(test::PatternBytes(1 << 20)));
    feed.Close();
    EXPECT_EQ(cli.Finish().status, 0);

    const std::string shown = terminal.Shown();
    EXPECT_EQ(shown.rfind("'" + (dir / "fifo") + "' -> '" + (dir / "out") + "'\r\n", 0), 0u) << shown;
    EXPECT_NE(shown.find(" MiB"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K") << shown;
}

// gzip -r: every regular file below the folders named, symbolic links not
// followed; each file as ebo-cli does it alone. A bash script in a folder
// holding the tree, with $E the program.
TEST(EboCliRecursive, GoesThroughFoldersAsGzipDoes)
{
    const std::string tree =
        "mkdir -p t/sub/deeper other && echo a > t/a && echo b > t/sub/b && echo c > t/sub/deeper/c && "
        "echo y > other/y && ln -s ../other t/linkdir && ln -s ../other/y t/linkfile && mkfifo t/fifo && ";
    struct Case {
        const char* script;
        int status;
        const char* message;  // part of standard error; nullptr: nothing there
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"$E lock -r t",
         0,
         nullptr,
         {"t/aebo", "t/sub/bebo", "t/sub/deeper/cebo"},
         {"other/yebo", "t/linkfileebo", "t/fifoebo", "t/linkdir/yebo"}},
        // names that end in ebo are skipped by lock, with the usual warning
        {"echo x > t/x.ebo && $E lock -r t", 0, "'t/x.ebo' already ends in ebo: skipped", {"t/aebo"}, {"t/x.eboebo"}},
        // unlock takes only the locked names and leaves the rest untouched
        {"$E lock -r t && rm t/a t/sub/b t/sub/deeper/c && echo n > t/notes && $E unlock -r t && cat t/a t/sub/b "
         "t/sub/deeper/c > all && "
         "[ \"$(cat all)\" = \"$(printf 'a\\nb\\nc')\" ]",
         0,
         nullptr,
         {"t/a", "t/sub/b", "t/sub/deeper/c"},
         {}},
        // no-clobber as for one file: the others are done, the status says one failed
        {"echo old > t/sub/bebo && $E lock -r t",
         1,
         "'t/sub/bebo' already exists (-f replaces it)",
         {"t/aebo", "t/sub/deeper/cebo"},
         {}},
        // a file named directly is done as without -r
        {"$E lock -r t/a t/sub", 0, nullptr, {"t/aebo", "t/sub/bebo"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchDirectory dir;
        const std::string script = "cd '" + dir.Path() + "' && E='" EBO_CLI_PATH "' && " + tree + c.script;

        const Finished run = RunProgram({"/bin/bash", "-c", script});

        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.message)
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        else
            EXPECT_EQ(run.errors, "");
        for (const char* name : c.present)
            EXPECT_TRUE(test::Exists(dir / name)) << name;
        for (const char* name : c.absent)
            EXPECT_FALSE(test::Exists(dir / name)) << name;
    }
}

// A file or folder that cannot be read is told and counts as a failure;
// everything else below is still done.
TEST(EboCliRecursive, WhatCannotBeReadFailsAndTheRestIsDone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files that nobody cannot read";
    test::ScratchDirectory dir;
    const std::string script = "cd '" + dir.Path() + "' && mkdir -p t/sub t/closed && echo a > t/a && " +
        "echo b > t/sub/b && echo s > t/secret && echo h > t/closed/h && chmod 0600 t/secret && " +
        "chmod 0700 t/closed && chmod 0777 t t/sub && chmod 0755 . && " +
        "exec setpriv --reuid=nobody --regid=nogroup --clear-groups '" EBO_CLI_PATH "' lock -r t";

    const Finished run = RunProgram({"/bin/sh", "-c", script});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot open 't/secret': Permission denied"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("cannot read the folder 't/closed': Permission denied"), std::string::npos) << run.errors;
    EXPECT_TRUE(test::Exists(dir / "t/aebo"));
    EXPECT_TRUE(test::Exists(dir / "t/sub/bebo"));
    EXPECT_FALSE(test::Exists(dir / "t/secretebo"));
}

// Root in another user's folder while she swaps a folder with a link to a
// root-only folder as fast as she can, from the moment root's run is at
// work inside it: nothing may land in the root-only folder, whatever
// instant each name is looked at.
TEST(EboCliRecursive, AFolderSwappedInALoopLeadsNowhereElse)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to be the administrator in another user's folder";
    test::ScratchDirectory dir;
    const std::string script = "cd '" + dir.Path() + "' && E='" EBO_CLI_PATH "' && chmod 0755 . && " +
        "mkdir -p her/sub secrets && chmod 0700 secrets && text=$($E --help | head -n 3) && " +
        "for i in $(seq 1000); do printf '%s' \"$text\" > her/sub/f$i; done && " +
        "$E lock -k 7 -r her/sub && find her/sub -type f ! -name '*ebo' -delete && " +
        "ln -s \"$PWD/secrets\" her/link && chown -R nobody:nogroup her && " +
        "{ $E unlock -k guess -r her & } && run=$! && " +
        "for _ in $(seq 100000); do [ -e her/sub/f1000 ] && break; done && " +
        "{ setpriv --reuid=nobody --regid=nogroup --clear-groups '" EXCHANGE_NAMES_PATH "' her/sub her/link & } && " +
        "swapper=$! && wait $run; status=$?; kill $swapper; wait; " +
        "[ -z \"$(ls -A secrets)\" ] || { echo 'written into secrets:' $(ls secrets | head) >&2; exit 9; }; " +
        "exit $status";

    const Finished run = RunProgram({"/bin/bash", "-c", script});

    EXPECT_EQ(run.status, 0) << run.errors;
}

// ebo-cli guess: "FILE: KEY (kind)" for each file, or that the key cannot be
// told; exit 0 only when every key was told. A bash script in a folder that
// holds t, English text (the help), locked with key 7 as t.ebo, and r,
// random bytes; $E is the program.
TEST(EboCliGuess, TellsTheKeyOrThatItCannot)
{
    struct Case {
        const char* script;
        int status;
        const char* output;  // standard output, whole
        const char* message;  // part of standard error; nullptr: nothing there
    };
    const Case cases[] = {
        {"$E guess t.ebo", 0, "t.ebo: 7 (English text)\n", nullptr},
        {"$E guess < t.ebo", 0, "standard input: 7 (English text)\n", nullptr},
        {"$E guess r", 1, "r: the key cannot be told\n", nullptr},
        {"$E guess t.ebo r", 1, "t.ebo: 7 (English text)\nr: the key cannot be told\n", nullptr},
        // an untold file stops nothing after it
        {"$E guess r t.ebo", 1, "r: the key cannot be told\nt.ebo: 7 (English text)\n", nullptr},
        // names are shown as everywhere, escaped
        {"cp t.ebo $'t\\e[2J' && $E guess $'t\\e[2J'", 0, "t\\x1b[2J: 7 (English text)\n", nullptr},

        {"$E guess -v t.ebo | sed 's/, [0-9]* (.*/]/'", 0, "t.ebo: 7 (English text) [7 (English text) 100%]\n",
         nullptr},
        {"mkfifo f && $E guess f", 1, "", "'f' is not a regular file: its key is not guessed"},
        {"$E guess missing", 1, "", "cannot open 'missing': No such file or directory"},
        {"$E guess -k 7 t.ebo", 2, "", "guess takes no -k, -o, -c, -f, -r or --sync"},
        // the file is only read
        {"cp t.ebo before && $E guess t.ebo > /dev/null && cmp t.ebo before", 0, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchDirectory dir;
        const std::string script = "cd '" + dir.Path() + "' && E='" EBO_CLI_PATH "' && $E --help > t && " +
            "$E lock -k 7 -o t.ebo t && head -c 5000 /dev/urandom > r && " + c.script;

        const Finished run = Started({"/bin/bash", "-o", "pipefail", "-c", script}, "/dev/null", dir / "out").Finish();

        EXPECT_EQ(run.status, c.status) << run.errors;
        const Bytes output = ReadBytes(dir / "out");
        EXPECT_EQ(std::string(output.begin(), output.end()), c.output);
        if (c.message)
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        else
            EXPECT_EQ(run.errors, "");
    }
}

// unlock -k guess: each file with the key it was locked with, or nothing
// written for it; with a key given, a warning where another clearly fits.
// The same folder as above, with t moved to original.
TEST(EboCliGuess, UnlockWithTheFoundKeyOrAWarning)
{
    struct Case {
        const char* script;
        int status;
        const char* message;  // part of standard error; nullptr: nothing there
    };
    const Case cases[] = {
        // a key found is told, asked for or not
        {"$E unlock -k guess t.ebo && cmp t. original", 0, "'t.ebo': key 7 (English text)"},
        {"mkdir d && cp t.ebo d/t.ebo && $E lock -k 200 -o d/uebo original && $E unlock -r -k guess d && "
         "cmp d/t. original && cmp d/u original",
         0, "'d/uebo': key 200 (English text)"},
        {"$E lock -k 3 -o qebo r && $E unlock -k guess qebo; s=$?; [ ! -e q ] && exit $s", 1,
         "'qebo': the key cannot be told; nothing is written"},
        {"cat t.ebo | $E unlock -k guess > out", 1, "'standard input' is not a regular file: its key is not guessed"},
        {"$E unlock -k 8 -o out t.ebo", 0,
         "warning: 't.ebo' unlocked with key 8 looks like nothing known; key 7 gives English text"},
        {"$E unlock -k 7 -o out t.ebo && cmp out original", 0, nullptr},
        {"$E unlock -k 9 -o out r", 0, nullptr},  // nothing stands out: nothing to say
        {"$E lock -k guess original", 2, "-k guess goes with unlock only"},
        // a file readable as it is, named like a locked one: left alone unless forced
        {"cp original placebo && $E unlock placebo; s=$?; [ ! -e plac ] && exit $s", 1,
         "'placebo' looks unlocked already (English text): skipped (-f unlocks it all the same)"},
        {"mkdir d && cp original d/placebo && $E unlock -r d && [ ! -e d/plac ]", 0,
         "'d/placebo' looks unlocked already (English text): skipped (-f unlocks it all the same)"},
        {"cp original placebo && $E unlock -f placebo && [ -e plac ]", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::ScratchDirectory dir;
        const std::string script = "cd '" + dir.Path() + "' && E='" EBO_CLI_PATH "' && $E --help > original && " +
            "$E lock -k 7 -o t.ebo original && head -c 5000 /dev/urandom > r && " + c.script;

        const Finished run = RunProgram({"/bin/bash", "-o", "pipefail", "-c", script});

        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.message)
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        else
            EXPECT_EQ(run.errors, "");
    }
}

// A message after a progress line starts on a wiped line, not in its middle.
TEST(EboCliTerminal, ProgressIsWipedBeforeAMessage)
{
    test::ScratchDirectory dir;
    ::mkfifo((dir / "fifo").c_str(), 0600);
    Terminal terminal;
    ASSERT_FALSE(terminal.Path().empty());
    // The file-size limit (2 MiB in 512-byte blocks) makes a write fail once
    // the progress is shown.
    Started cli(
        {"/bin/sh", "-c", "cd '" + dir.Path() + "' && ulimit -f 4096 && exec '" EBO_CLI_PATH "' lock -o out fifo"},
        "/dev/null", "/dev/null", terminal.Path());
    FifoFeed feed(dir / "fifo");
    ASSERT_TRUE(feed.Feed(test::PatternBytes(1 << 20)));
    ::usleep(1500000);  // past the quiet second
    // ebo-cli stops reading when the write fails.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    feed.Feed(test::PatternBytes(4 << 20));
    ::signal(SIGPIPE, previous);
    feed.Close();
    EXPECT_EQ(cli.Finish().status, 1);

    const std::string shown = terminal.Shown();
    const std::size_t message = shown.find("ebo-cli: cannot write to 'out'");
    ASSERT_NE(message, std::string::npos) << shown;
    ASSERT_GE(message, 4u) << shown;
    EXPECT_NE(shown.find(" MiB"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(message - 4, 4), "\r\033[K") << shown;
}

// Locales made with localedef into a scratch folder, for LOCPATH; empty
// when localedef cannot make them here.
std::string MadeLocales(const test::ScratchDirectory& dir)
{
    const std::string locales = dir / "locales";
    ::mkdir(locales.c_str(), 0700);
    for (const auto& [source, charset, name] :
         {std::tuple {"en_US", "UTF-8", "en_US.UTF-8"}, std::tuple {"de_DE", "UTF-8", "de_DE.UTF-8"},
          std::tuple {"ja_JP", "UTF-8", "ja_JP.UTF-8"}, std::tuple {"ja_JP", "EUC-JP", "ja_JP.eucJP"},
          std::tuple {"ja_JP", "SHIFT_JIS", "ja_JP.SJIS"}}) {
        // Status 1 is a warning only.
        if (RunProgram({"/usr/bin/localedef", "-i", source, "-f", charset, locales + "/" + name}).status > 1)
            return {};
    }
    return locales;
}

// Which language: English wherever the locale's character set cannot show
// Japanese, else gettext's own rule, LANGUAGE included.
TEST(EboCliLanguage, EnglishWhereJapaneseCannotBeShownElseGettextsRule)
{
    test::ScratchDirectory dir;
    const std::string locales = MadeLocales(dir);
    if (locales.empty())
        GTEST_SKIP() << "localedef cannot make the locales here";
    struct Case {
        const char* environment;
        bool japanese;
    };
    const Case cases[] = {
        {"LC_ALL=C", false},
        {"LC_ALL=C LANGUAGE=ja", false},  // gettext leaves LANGUAGE alone in the C locale
        {"LC_ALL=C.UTF-8 LANGUAGE=ja", true},
        {"LC_CTYPE=C LC_MESSAGES=ja_JP.UTF-8", false},  // no Japanese in ASCII
        {"LANG=ja_JP.UTF-8", true},
        {"LANG=ja_JP.UTF-8 LANGUAGE=en", false},
        {"LC_ALL=de_DE.UTF-8 LANGUAGE=ja", true},
        {"LC_ALL=ja_JP.eucJP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const std::string script = "cd '" + dir.Path() + "' && unset LANG LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE; " +
            "export LOCPATH='" + locales + "' " + c.environment + " && '" EBO_CLI_PATH "' lock missing 2>&1 | od -c";

        const std::string output = OutputOf({"/bin/bash", "-c", script});

        EXPECT_EQ(output.find("c   a   n   n   o   t") != std::string::npos, !c.japanese) << output;
    }
}

// In Shift_JIS the backslash's byte shows as a yen sign: a name that holds
// it is shown with it doubled, so that it cannot read as an escape.
TEST(EboCliLanguage, ABackslashInAShiftJisLocaleIsEscaped)
{
    test::ScratchDirectory dir;
    const std::string locales = MadeLocales(dir);
    if (locales.empty())
        GTEST_SKIP() << "localedef cannot make the locales here";
    const std::string script = "cd '" + dir.Path() + "' && export LOCPATH='" + locales +
        "' LC_ALL=ja_JP.SJIS && '" EBO_CLI_PATH "' lock 'bs\\x' 2>&1";

    const std::string output = OutputOf({"/bin/bash", "-o", "pipefail", "-c", script});

    EXPECT_NE(output.find("'bs\\\\x'"), std::string::npos) << output;
}

// Every line in one language: Japanese in Japanese locales, in the
// locale's own encoding, the system's reasons included; English in all
// others, whatever language the system would give its reasons in.
TEST(EboCliLanguage, EveryLineInTheUsersLanguage)
{
    test::ScratchDirectory dir;
    const std::string locales = MadeLocales(dir);
    if (locales.empty())
        GTEST_SKIP() << "localedef cannot make the locales here";
    WriteBytes(dir / "a", {'h', 'i'});
    struct Message {
        const char* script;
        const char* english;
        const char* japanese;
    };
    const Message messages[] = {
        {"$E lock missing", "ebo-cli: cannot open 'missing': No such file or directory",
         "ebo-cli: 'missing' を開けません: そのようなファイルやディレクトリはありません"},
        {"$E lock -k zz a", "ebo-cli: 'zz' is not a whole number\nTry 'ebo-cli --help' for more information.",
         "ebo-cli: 'zz' は整数ではありません\n詳しくは 'ebo-cli --help' を見てください。"},
        {"$E lock --s a",
         "ebo-cli: option '--s' is ambiguous; it may be '--stdout' '--sync'\n"
         "Try 'ebo-cli --help' for more information.",
         "ebo-cli: '--s' はどの指定か決まりません。候補: '--stdout' '--sync'\n"
         "詳しくは 'ebo-cli --help' を見てください。"},
        {"$E lock -k", "ebo-cli: option '-k' needs a value\nTry 'ebo-cli --help' for more information.",
         "ebo-cli: '-k' には値が必要です\n詳しくは 'ebo-cli --help' を見てください。"},
        {"$E", "ebo-cli: say lock, unlock or guess\nTry 'ebo-cli --help' for more information.",
         "ebo-cli: lock、unlock、guess のどれかを指定してください\n詳しくは 'ebo-cli --help' を見てください。"},
        {"$E unlock a", "ebo-cli: 'a' does not end in ebo (name the output with -o)",
         "ebo-cli: 'a' は名前が ebo で終わっていません (出力先は -o で指定できます)"},
        {"cp a .ebo && $E unlock .ebo", "ebo-cli: '.ebo' without ebo names no file (name the output with -o)",
         "ebo-cli: '.ebo' から ebo を除くとファイルの名前が残りません (出力先は -o で指定できます)"},
        {"$E lock a && $E lock a", "ebo-cli: 'aebo' already exists (-f replaces it)",
         "ebo-cli: 'aebo' は既にあります (置き換えるには -f)"},
        {"cp a bebo && $E lock bebo", "ebo-cli: 'bebo' already ends in ebo: skipped (-f locks it all the same)",
         "ebo-cli: 'bebo' は既に ebo で終わっているので飛ばします (施錠するには -f)"},
        {"mkdir d && $E lock -o d a", "ebo-cli: 'd' is a folder: it cannot be the output",
         "ebo-cli: 'd' はフォルダーです。書き込み先にはできません"},
        {"$E lock -v -o out a", "'a' -> 'out'", "'a' -> 'out'"},
        {"$E lock -v -c - < a > /dev/null", "'standard input' -> 'standard output'", "'標準入力' -> '標準出力'"},
        {"$E --help | head -n 1", "Usage: ebo-cli lock [OPTION]... [FILE]...     lock FILE into FILEebo",
         "使い方: ebo-cli lock [オプション]... [ファイル]..."},
    };
    struct Locale {
        const char* name;
        bool japanese;
    };
    const Locale localesToTry[] = {
        {"C", false}, {"en_US.UTF-8", false}, {"de_DE.UTF-8", false}, {"ja_JP.UTF-8", true}, {"ja_JP.eucJP", true}};
    for (const Locale& locale : localesToTry) {
        for (const Message& message : messages) {
            SCOPED_TRACE(std::string(locale.name) + ": " + message.script);
            test::ScratchDirectory work;
            WriteBytes(work / "a", {'h', 'i'});
            // What the locale's encoding cannot take, iconv refuses.
            const std::string toUtf8 =
                std::string(locale.name) == "ja_JP.eucJP" ? " | iconv -f EUC-JP -t UTF-8" : " | cat";
            const std::string script = "cd '" + work.Path() + "' && export E='" EBO_CLI_PATH "' LOCPATH='" + locales +
                "' LC_ALL=" + locale.name + " && { " + message.script + "; } 2>&1" + toUtf8;

            const std::string output = OutputOf({"/bin/bash", "-o", "pipefail", "-c", script});

            EXPECT_EQ(output, std::string(locale.japanese ? message.japanese : message.english) + "\n");
        }
    }
}

// Lines that wrap on an 80-column terminal are hard to read; East Asian
// wide characters take two columns.
TEST(EboCliLanguage, HelpFitsEightyColumns)
{
    test::ScratchDirectory dir;
    const std::string locales = MadeLocales(dir);
    if (locales.empty())
        GTEST_SKIP() << "localedef cannot make the locales here";
    for (const char* locale : {"C.UTF-8", "ja_JP.UTF-8"}) {
        const std::string help =
            OutputOf({"/bin/sh", "-c", "LOCPATH='" + locales + "' LC_ALL=" + locale + " '" EBO_CLI_PATH "' --help"});
        std::size_t widest = 0;
        std::size_t start = 0;
        for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
            widest = std::max(widest, TerminalColumns(help.substr(start, end - start)));
        EXPECT_LE(widest, 80u) << locale;
        EXPECT_GE(widest, 70u) << locale << ": the whole help, not its first lines";
    }
}

TEST(EboCliUsage, MistakesExitWithStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{}, "say lock, unlock or guess"},
        {{"shift", "a"}, "'shift' is not lock, unlock or guess"},
        {{"lock", "-k", "abc", "a"}, "ebo-cli: 'abc' is not a whole number\n"},
        {{"lock", "-k", "12 ", "a"}, "ebo-cli: '12 ' is not a whole number\n"},
        {{"lock", "-k"}, "option '-k' needs a value"},
        {{"lock", "-q", "a"}, "unknown option '-q'"},
        {{"lock", "-fq", "a"}, "unknown option '-q'"},
        {{"lock", "--s", "a"}, "option '--s' is ambiguous; it may be '--stdout' '--sync'"},
        {{"lock", "--bogus", "a"}, "Try 'ebo-cli --help' for more information."},
        {{"lock", "-o", "out", "a", "b"}, "-o goes with one FILE only"},
        {{"lock", "-r", "-o", "out", "d"}, "-r and -o cannot be used together"},
        {{"unlock", "-r", "-c", "d"}, "-r and -c cannot be used together"},
        {{"lock", "-r"}, "-r needs a FOLDER to go through"},
        // what came from outside is shown escaped, usage errors included
        {{"lock", "--\x1b]0;PWNED\a\x1b[2J", "a"}, "unknown option '--\\x1b]0;PWNED\\x07\\x1b[2J'"},
        {{"lock", "-k", "\x1b[2J", "a"}, "'\\x1b[2J' is not a whole number"},
        {{"\x1b[2J", "a"}, "'\\x1b[2J' is not lock, unlock or guess"},
    };
    for (const Case& c : cases) {
        const Finished run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(EboCliUsage, HelpAndVersionGoToStandardOutput)
{
    test::ScratchDirectory dir;
    ASSERT_EQ(RunCli({"lock", "--help"}, "/dev/null", dir / "help").status, 0);
    const std::string help = TextOf(dir / "help");
    for (const char* option : {"ebo-cli lock", "--key", "--force", "--output", "--stdout", "--sync", "--verbose",
                               "--help", "--version", "Not gzip's -k"})
        EXPECT_NE(help.find(option), std::string::npos) << option;

    ASSERT_EQ(RunCli({"-V"}, "/dev/null", dir / "version").status, 0);
    EXPECT_EQ(TextOf(dir / "version").rfind("ebo-cli ", 0), 0u);
}

}  // namespace
}  // namespace ebo

// ebo-cli as a user runs it: the built program, real files, real pipes.

#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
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
    Started(const std::vector<std::string>& arguments, const std::string& input, const std::string& output)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
        const Bytes text = ReadBytes(errors_);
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

Finished RunProgram(const std::vector<std::string>& arguments, const std::string& input = "/dev/null",
                    const std::string& output = "/dev/null")
{
    return Started(arguments, input, output).Finish();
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
    EXPECT_NE(run.errors.find("ebo-cli: '" + (dir / "missing") + "' を開けません: "), std::string::npos) << run.errors;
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
    EXPECT_NE(refused.errors.find("既にあります"), std::string::npos) << refused.errors;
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

TEST_F(EboCli, UnlockNeedsTheSuffixToNameTheOutput)
{
    WriteBytes(dir / "plain.txt", {1});
    const Finished run = RunCli({"unlock", dir / "plain.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("ebo で終わっていません"), std::string::npos) << run.errors;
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
TEST(EboCliInterrupted, LeavesNothingBehind)
{
    struct Case {
        int signal;
        bool replacing;
        test::FolderKind folder;
    };
    std::vector<Case> cases;
    for (const test::FolderKind folder : {test::FolderKind::Ordinary, test::FolderKind::WithoutUnnamedFiles})
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            for (const bool replacing : {false, true})
                cases.push_back({signal, replacing, folder});
    // Only an unnamed file survives even SIGKILL, which no handler sees.
    cases.push_back({SIGKILL, false, test::FolderKind::Ordinary});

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

TEST(EboCliInterrupted, FileSizeLimitIsAFailedWrite)
{
    test::ScratchDirectory dir;
    WriteBytes(dir / "in", test::PatternBytes(300000));
    const std::string command =
        "ulimit -f 100 && exec '" EBO_CLI_PATH "' lock -o '" + (dir / "out") + "' '" + (dir / "in") + "'";

    const Finished run = RunProgram({"/bin/sh", "-c", command});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("に書き込めません: "), std::string::npos) << run.errors;
    EXPECT_EQ(dir.Entries(), std::vector<std::string> {"in"});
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
    EXPECT_NE(secondRun.errors.find("'" + (dir / "out") + "' は既にあります"), std::string::npos) << secondRun.errors;
    EXPECT_EQ(ReadBytes(dir / "out"), Bytes {11});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string> {"first", "out", "second"}));
}

TEST(EboCliUsage, MistakesExitWithStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{}, "lock か unlock を指定してください"},
        {{"shift", "a"}, "'shift' は lock でも unlock でもありません"},
        {{"lock", "-k", "abc", "a"}, "ebo-cli: 'abc' は整数ではありません\n"},
        {{"lock", "-k", "12 ", "a"}, "ebo-cli: '12 ' は整数ではありません\n"},
        {{"lock", "-k"}, "-k には値が必要です"},
        {{"lock", "-q", "a"}, "'-q' という指定はありません"},
        {{"lock", "-fq", "a"}, "'-q' という指定はありません"},
        {{"lock", "-o", "out", "a", "b"}, "-o は 1 つのファイルと一緒に使います"},
    };
    for (const Case& c : cases) {
        const Finished run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(EboCliUsage, HelpAndVersion)
{
    test::ScratchDirectory dir;
    EXPECT_EQ(RunCli({"--help"}, "/dev/null", dir / "help").status, 0);
    const Bytes help = ReadBytes(dir / "help");
    EXPECT_NE(std::string(help.begin(), help.end()).find("ebo-cli lock"), std::string::npos);

    EXPECT_EQ(RunCli({"--version"}, "/dev/null", dir / "version").status, 0);
    const Bytes version = ReadBytes(dir / "version");
    EXPECT_EQ(std::string(version.begin(), version.end()).rfind("ebo-cli ", 0), 0u);
}

}  // namespace
}  // namespace ebo

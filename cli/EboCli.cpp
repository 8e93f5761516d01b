// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"

#include "cipher/DestinationFile.h"
#include "cipher/ShiftFile.h"
#include "cli/CommandLine.h"
#include "cli/TerminalText.h"
#include "common/Key.h"
#include "common/Messages.h"
#include "common/Naming.h"
#include "platform/posix/Exception.h"
#include "platform/posix/FileHandle.h"
#include "platform/posix/Format.h"
#include "platform/posix/StandardStreams.h"
#include "platform/posix/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {
namespace {

constexpr const char* ProgramName = "ebo-cli";

enum ExitStatus { Success = 0, SomeFailed = 1, UsageError = 2 };

// A whole number of pages, unlike the window's 100000 bytes; measured as
// fast as 256 KiB to 1 MiB here, and kinder to the cache.
constexpr std::size_t CliBufferSize = 128 * 1024;

constexpr const char* HelpText =
    "使い方: ebo-cli lock [オプション] [ファイル...]     ファイル を ファイルebo に施錠\n"
    "        ebo-cli unlock [オプション] [ファイル...]   ファイルebo を ファイル に開錠\n"
    "ファイルの各バイトを鍵の値だけずらして施錠 (lock) または開錠 (unlock) します。\n"
    "暗号ではありません。256 通りの鍵を試せば誰にでも戻せます。\n"
    "\n"
    "  -k, --key=鍵       整数の鍵。下位 8 ビットを使います (既定値 59。例: 59, -1, $3B)\n"
    "                     gzip の -k (元を残す) ではありません。元のファイルは常に残ります\n"
    "  -o, --output=出力先 ファイル 1 つの出力先 (そのファイル自身でも構いません)。\n"
    "                     - は標準出力\n"
    "  -c, --stdout       標準出力へ書きます。ファイルが複数なら続けて書きます\n"
    "  -f, --force        既にある出力先を置き換えます。ebo で終わるファイルも施錠し、\n"
    "                     端末への施錠や端末からの開錠もします\n"
    "      --sync         新しいファイルも終わる前にディスクへ書き出します\n"
    "  -v, --verbose      ファイルごとに 元 -> 先 を表示します\n"
    "  -h, --help         この説明を表示します\n"
    "  -V, --version      版を表示します\n"
    "\n"
    "ファイルが無いか - のときは標準入力を読みます。出力先は、施錠では名前に ebo を\n"
    "足したもの、開錠では名前から ebo を除いたものです (標準入力なら標準出力)。\n"
    "既に ebo で終わるファイルの施錠は、-f が無ければ飛ばします。\n"
    "既にある出力先は -f が無ければ置き換えません。処理中に他から作られたものも同じです。\n"
    "置き換えるファイルは必ずディスクへ書き出してから置き換えますが、新しいファイルは\n"
    "cp と同じく書き出しを待たないので、停電などの後には空のことがあります。\n"
    "元を消す前に sync を実行するか --sync を使ってください。\n"
    "終了状態: 0 成功、1 失敗したファイルがある、2 使い方の誤り。\n";

void Complain(const std::string& message) { std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str()); }

int UsageFailure(const std::string& message)
{
    Complain(message);
    std::fprintf(stderr, "詳しくは '%s --help' を見てください。\n", ProgramName);
    return UsageError;
}

std::uint8_t* CliBuffer()
{
    static std::uint8_t* const buffer = static_cast<std::uint8_t*>(
        std::aligned_alloc(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), CliBufferSize));
    return buffer;
}

// One input and where it goes.
struct Job {
    std::string inputName;  // as the user wrote it; "-" for standard input
    std::string shownInput;  // for messages
    std::optional<int> outputDescriptor;  // writing to an open stream
    std::string outputName;  // otherwise, the file to write
    std::string shownOutput;
};

class Runner {
public:
    explicit Runner(const CommandLine& line)
        : line_(line)
    {
    }

    // Runs every job; true when none failed.
    bool Run();

private:
    bool RunOne(const std::string& file);
    bool PlanOutput(Job* job);
    bool ShiftIntoStream(const Job& job, int output);
    bool ShiftIntoFile(const Job& job);
    bool TerminalRefused(int input, int output);
    ShiftOptions Options(ProgressLine* progress) const;
    bool Report(const ShiftResult& result, const Job& job);

    const CommandLine& line_;
};

bool Runner::Run()
{
    if (line_.files.empty())
        return RunOne(StandardStreamName);
    bool allSucceeded = true;
    for (const std::string& file : line_.files)
        allSucceeded = RunOne(file) && allSucceeded;
    return allSucceeded;
}

// Fills in where the job's output goes; false after complaining.
bool Runner::PlanOutput(Job* job)
{
    const bool fromStandardInput = job->inputName == StandardStreamName;
    if (line_.toStandardOutput || (fromStandardInput && !line_.output)) {
        job->outputDescriptor = STDOUT_FILENO;
        job->shownOutput = "標準出力";
        return true;
    }
    if (line_.output) {
        job->outputDescriptor = line_.outputDescriptor;
        if (job->outputDescriptor && ::fcntl(*job->outputDescriptor, F_GETFD) < 0) {
            Complain(Format("'%s' は開いていません", PrintableName(*line_.output)));
            return false;
        }
        job->outputName = *line_.output;
    } else if (line_.direction == ShiftDirection::Lock) {
        job->outputName = LockedName(job->inputName);
    } else if (!HasLockSuffix(job->inputName)) {
        Complain(Format("'%s' は名前が ebo で終わっていません (出力先は -o で指定できます)", job->shownInput));
        return false;
    } else if (const std::optional<std::string> unlocked = UnlockedName(job->inputName)) {
        job->outputName = *unlocked;
    } else {
        Complain(Format("'%s' から ebo を除くと名前が残りません (出力先は -o で指定できます)", job->shownInput));
        return false;
    }
    job->shownOutput = PrintableName(job->outputName);
    return true;
}

bool Runner::RunOne(const std::string& file)
{
    Job job;
    job.inputName = file;
    job.shownInput = file == StandardStreamName ? "標準入力" : PrintableName(file);
    // `ebo-cli lock *` run twice must not lock the locked files again.
    if (line_.direction == ShiftDirection::Lock && !line_.output && !line_.toStandardOutput && !line_.force &&
        file != StandardStreamName && HasLockSuffix(file)) {
        Complain(Format("'%s' は既に ebo で終わっているので飛ばします (施錠するには -f)", job.shownInput));
        return true;
    }
    if (!PlanOutput(&job))
        return false;
    if (line_.verbose)
        std::fprintf(stderr, "%s -> %s\n", job.shownInput.c_str(), job.shownOutput.c_str());
    if (job.outputDescriptor)
        return ShiftIntoStream(job, *job.outputDescriptor);

    // A device or FIFO named with -o is written as a stream, as cp writes
    // /dev/null. A derived name is only ever a new or a replaced file.
    if (line_.output) {
        const FoundDestination found = DestinationFile::Find(job.outputName);
        if (!found.result.Succeeded())
            return Report(found.result, job);
        switch (found.kind) {
        case DestinationKind::Folder:
            Complain(Format("'%s' はフォルダーです。書き込み先にはできません", job.shownOutput));
            return false;
        case DestinationKind::BlockDevice:
            Complain(Format("'%s' はブロック装置です。書き込み先にはできません", job.shownOutput));
            return false;
        case DestinationKind::Socket:
            Complain(Format("'%s' はソケットです。書き込み先にはできません", job.shownOutput));
            return false;
        case DestinationKind::Stream:
            return ShiftIntoStream(job, found.stream.Get());
        case DestinationKind::Absent:
        case DestinationKind::RegularFile:
            break;
        }
    }
    return ShiftIntoFile(job);
}

// gzip's rule: locked bytes are not for a terminal to show, and an unlock
// does not wait for someone to type locked bytes.
bool Runner::TerminalRefused(int input, int output)
{
    if (line_.force)
        return false;
    if (line_.direction == ShiftDirection::Lock && ::isatty(output)) {
        Complain("施錠したデータは端末に書きません (-c や -o でファイルへ、または -f で強制)");
        return true;
    }
    if (line_.direction == ShiftDirection::Unlock && ::isatty(input)) {
        Complain("開錠するデータを端末からは読みません (ファイルを指定するか、-f で強制)");
        return true;
    }
    return false;
}

ShiftOptions Runner::Options(ProgressLine* progress) const
{
    ShiftOptions options;
    options.mayReplace = line_.force;
    options.durability = line_.sync ? Durability::AlwaysWithFolder : Durability::Replacements;
    options.buffer = CliBuffer();
    options.bufferSize = CliBufferSize;
    options.progress = [progress](std::uint64_t done, std::uint64_t total) { progress->Update(done, total); };
    return options;
}

bool Runner::ShiftIntoStream(const Job& job, int output)
{
    UniqueFd opened;
    int input = STDIN_FILENO;
    if (job.inputName != StandardStreamName) {
        opened.Reset(FileOpenRead(job.inputName.c_str()));
        if (!opened.Valid())
            return Report({ShiftFailure::OpenSource, errno}, job);
        input = opened.Get();
    }
    if (TerminalRefused(input, output))
        return false;
    // As cat refuses "input file is output file": it would never end.
    struct stat in {
    }, out {};
    if (::fstat(input, &in) == 0 && ::fstat(output, &out) == 0 && S_ISREG(in.st_mode) && in.st_dev == out.st_dev &&
        in.st_ino == out.st_ino) {
        Complain(Format("'%s' は入力と出力が同じファイルです", job.shownInput));
        return false;
    }
    ProgressLine progress;
    return Report(ShiftStream(input, output, line_.key, line_.direction, Options(&progress)), job);
}

bool Runner::ShiftIntoFile(const Job& job)
{
    ProgressLine progress;
    const ShiftOptions options = Options(&progress);
    if (job.inputName != StandardStreamName)
        return Report(ShiftFile(job.inputName, job.outputName, line_.key, line_.direction, options), job);
    if (TerminalRefused(STDIN_FILENO, -1))
        return false;
    return Report(ShiftFile(STDIN_FILENO, job.outputName, line_.key, line_.direction, options), job);
}

// A temporary file left behind is a warning: the destination is right.
bool Runner::Report(const ShiftResult& result, const Job& job)
{
    if (result.failure == ShiftFailure::DestinationExists)
        Complain(FailureMessage(result, job.shownInput, job.shownOutput) + " (置き換えるには -f)");
    else if (!result.Succeeded())
        Complain(FailureMessage(result, job.shownInput, job.shownOutput));
    if (!result.leftBehind.empty())
        Complain(Format(LeftBehindMessage, PrintableName(result.leftBehind)));
    return result.Succeeded();
}

// coreutils' close_stdout: output that never reached its file is a
// failure, and so is a message that never reached standard error.
bool CloseStandardStreams()
{
    bool closed = true;
    if (CloseStream(stdout) != 0) {
        const int error = errno;
        Complain(error ? std::string("標準出力に書き込めません: ") + std::strerror(error)
                       : std::string("標準出力に書き込めません"));
        closed = false;
    }
    return CloseStream(stderr) == 0 && closed;
}

int Run(int argc, char* argv[])
{
    CommandLine line;
    if (const std::string error = ParseCommandLine(argc, argv, &line); !error.empty())
        return UsageFailure(error);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(HelpText, stdout);
        return Success;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", ProgramName, EBO_VERSION);
        return Success;
    case CommandLine::Action::Shift:
        break;
    }
    return Runner(line).Run() ? Success : SomeFailed;
}

}  // namespace

int RunEboCli(int argc, char* argv[])
{
    const int status = Run(argc, argv);
    return CloseStandardStreams() ? status : SomeFailed;
}

}  // namespace ebo

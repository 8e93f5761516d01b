// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/EboCli.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Key.h"
#include "cipher/FileStart.h"
#include "cipher/ShiftFile.h"
#include "cli/CommandLine.h"
#include "cli/GuessKeys.h"
#include "cli/TerminalText.h"
#include "common/Messages.h"
#include "common/Naming.h"
#include "guess/KeyGuess.h"
#include "platform/DestinationFile.h"
#include "platform/FileHandle.h"
#include "platform/FolderWalk.h"
#include "platform/Language.h"
#include "platform/NameResolution.h"
#include "platform/StandardStreams.h"

#include <cstdio>
#include <string>

namespace ebo {
namespace {

constexpr const char* ProgramName = "ebo-cli";

enum ExitStatus { Success = 0, SomeFailed = 1, UsageError = 2 };

// A whole number of pages, unlike the window's 100000 bytes; measured as
// fast as 256 KiB to 1 MiB here, and kinder to the cache.
constexpr std::size_t CliBufferSize = 128 * 1024;

constexpr const char* HelpText = N_("Usage: ebo-cli lock [OPTION]... [FILE]...     lock FILE into FILEebo\n"
                                    "  or:  ebo-cli unlock [OPTION]... [FILE]...   unlock FILEebo into FILE\n"
                                    "  or:  ebo-cli guess [-v] [FILE]...           find the key FILE was locked with\n"
                                    "Shift every byte of each FILE by a key: added to lock, subtracted to unlock.\n"
                                    "This is not encryption: anyone can undo it by trying the 256 keys, and guess\n"
                                    "does it for you: under the right key, and no other, the bytes look like a\n"
                                    "real file (text, an image, a document). -v shows the next candidates too.\n"
                                    "\n"
                                    "  -k, --key=KEY      a whole number; its low 8 bits are used (default 59;\n"
                                    "                     59, -1 and $3B are keys). Not gzip's -k: the original\n"
                                    "                     file is always kept. unlock -k guess: each FILE with the\n"
                                    "                     key guess finds for it\n"
                                    "  -o, --output=OUT   where the one FILE goes (it may be FILE itself);\n"
                                    "                     - is standard output\n"
                                    "  -c, --stdout       write to standard output, several FILEs one after another\n"
                                    "  -f, --force        replace an existing output; lock names that end in ebo\n"
                                    "                     too; lock to or unlock from a terminal\n"
                                    "      --sync         force new files to the disk before ending, as replaced\n"
                                    "                     ones always are\n"
                                    "  -r, --recursive    go through each FILE that is a folder: every regular\n"
                                    "                     file below it, symbolic links not followed\n"
                                    "  -v, --verbose      show 'FILE' -> 'OUT' for each FILE\n"
                                    "  -h, --help         show this help and exit\n"
                                    "  -V, --version      show the version and exit\n"
                                    "\n"
                                    "With no FILE, or when FILE is -, standard input goes to standard output.\n"
                                    "A name that ends in ebo is skipped by lock unless -f is given. An existing\n"
                                    "output, even one made by another program meanwhile, is never replaced\n"
                                    "without -f. A replaced file is on the disk before it is replaced; a new one,\n"
                                    "as with cp, may be empty after a power cut: run sync, or use --sync, before\n"
                                    "you delete the original.\n"
                                    "Exit status: 0 success, 1 some FILE failed, 2 wrong usage.\n");

int UsageFailure(const std::string& message)
{
    Complain(message);
    WriteText(stderr, std::string(_("Try 'ebo-cli --help' for more information.")) + "\n");
    return UsageError;
}

std::uint8_t* CliBuffer()
{
    alignas(4096) static std::uint8_t buffer[CliBufferSize];
    return buffer;
}

// One input and where it goes.
struct Job {
    std::string inputName;  // as the user wrote it; "-" for standard input
    bool fromStandardInput = false;
    NameInFolder inputPlace;  // its folder, opened
    bool listed = false;  // found below a folder, where no link is followed
    std::optional<FileHandle> outputStream;  // writing to an open stream
    bool toStandardOutput = false;
    std::string outputName;  // otherwise, the file to write
    NameInFolder outputPlace;  // its folder, opened

    // For messages only: made when one is written, as most files need none.
    std::string ShownInput() const { return fromStandardInput ? _("standard input") : PrintableName(inputName); }
    std::string ShownOutput() const { return toStandardOutput ? _("standard output") : PrintableName(outputName); }

    UniqueFile opened;  // the input, opened once for the key's check and the work
    FileHandle input = StandardInput();
    std::optional<FileInfo> inputInfo;  // where it has been asked already
    KeyByte key = 0;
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
    class FolderRun;

    bool RunOne(Job job);
    bool RunNamed(const std::string& file);
    bool RunFolder(UniqueFile folder, const std::string& path);
    bool ChooseKey(Job* job);
    bool PlanOutput(Job* job);
    std::optional<bool> OpenListedInput(Job* job);
    bool OpenInput(Job* job);
    bool ShiftIntoStream(Job job, FileHandle output);
    bool ShiftIntoFile(Job job);
    bool TerminalRefused(FileHandle input, FileHandle output);
    ShiftOptions Options(ProgressLine* progress, const Job& job, KeyCheck* check) const;
    bool Conclude(const ShiftResult& result, const Job& job, const KeyCheck& check) const;
    bool Report(const ShiftResult& result, const Job& job) const;
    ResolveFailure ResolveNamedFile(const std::string& file, NameInFolder* place);

    const CommandLine& line_;
    // The folder of the file named last, as `ebo-cli lock dir/*` names many
    // in one folder: it is resolved once for all of them.
    std::string lastFolderPath_;
    NameInFolder lastFolder_;
};

bool Runner::Run()
{
    if (line_.files.empty())
        return RunNamed(StandardStreamName);
    bool allSucceeded = true;
    for (const std::string& file : line_.files) {
        if (StopRequested(ConsoleStopRequest()))
            return false;
        // A folder named is gone through; a link to one is followed, if it may be, as find -H does.
        ResolveFailure failure;
        UniqueFile folder =
            line_.recursive && file != StandardStreamName ? OpenFolderNamed(file, &failure) : UniqueFile();
        allSucceeded = (folder.Valid() ? RunFolder(std::move(folder), file) : RunNamed(file)) && allSucceeded;
    }
    return allSucceeded;
}

// As gzip -r: each regular file below, links never followed, each file
// opened in the folder that was listed. Unlock takes only the names that
// end in ebo; the other files are not locked ones.
class Runner::FolderRun : public FolderVisitor {
public:
    explicit FolderRun(Runner* runner)
        : runner_(runner)
    {
    }
    bool allSucceeded = true;

private:
    void RegularFile(const NameInFolder& file) override
    {
        if (StopRequested(ConsoleStopRequest())) {
            allSucceeded = false;
            return;
        }
        if (runner_->line_.direction == ShiftDirection::Unlock && !UnlockedName(file.Name()))
            return;
        Job job;
        job.inputName = file.Path();
        job.inputPlace = file;
        job.listed = true;
        allSucceeded = runner_->RunOne(std::move(job)) && allSucceeded;
    }
    void Unreadable(const std::string& folder, int error) override
    {
        Complain(Format(_("cannot read the folder '%s'"), PrintableName(folder)) + ": " + SystemReason(error));
        allSucceeded = false;
    }

    Runner* runner_;
};

bool Runner::RunFolder(UniqueFile folder, const std::string& path)
{
    FolderRun run(this);
    WalkFolder(std::make_shared<const OpenedFolder>(std::move(folder)), path, run);
    return run.allSucceeded;
}

bool Runner::RunNamed(const std::string& file)
{
    Job job;
    job.inputName = file;
    return RunOne(std::move(job));
}

// Fills in where the job's output goes; false after complaining.
bool Runner::PlanOutput(Job* job)
{
    const bool fromStandardInput = job->inputName == StandardStreamName;
    if (line_.toStandardOutput || (fromStandardInput && !line_.output)) {
        job->outputStream = StandardOutput();
        job->toStandardOutput = true;
        return true;
    }
    std::optional<std::string> derived;
    if (line_.output) {
        job->outputStream = line_.outputStream;
        if (FileInfo info {}; job->outputStream && !DescribeFile(*job->outputStream, &info)) {
            Complain(Format(_("'%s' is not an open descriptor"), PrintableName(*line_.output)));
            return false;
        }
        job->outputName = *line_.output;
    } else if (line_.direction == ShiftDirection::Lock) {
        job->outputName = LockedName(job->inputName);
        derived = LockedName(job->inputPlace.Name());
    } else if (!HasLockSuffix(job->inputName)) {
        Complain(Format(_("'%s' does not end in ebo (name the output with -o)"), job->ShownInput()));
        return false;
    } else if (const std::optional<std::string> unlocked = UnlockedName(job->inputName)) {
        job->outputName = *unlocked;
        derived = UnlockedName(job->inputPlace.Name());
    } else {
        Complain(Format(_("'%s' without ebo names no file (name the output with -o)"), job->ShownInput()));
        return false;
    }
    if (job->outputStream)
        return true;
    // A derived name lives beside its input, in the folder opened for it.
    if (derived) {
        job->outputPlace = job->inputPlace.Sibling(*derived);
        return true;
    }
    if (const ResolveFailure failure = ResolveFolderOf(job->outputName, &job->outputPlace); failure.Failed())
        return Report(FromResolveFailure(failure, ShiftFailure::WriteDestination), *job);
    return true;
}

// An unlock's key: found from the file under -k guess; the one given
// otherwise.
bool Runner::ChooseKey(Job* job)
{
    job->key = line_.key;
    if (line_.guessEachKey) {
        int error = 0;
        const std::optional<FileStart> start = StartOfRegularFile(job->input, GuessSampleSize, &error);
        if (!start) {
            Complain(error ? Format(_("cannot read '%s'"), job->ShownInput()) + ": " + SystemReason(error)
                           : Format(_("'%s' is not a regular file: its key is not guessed"), job->ShownInput()));
            return false;
        }
        const KeyGuess guess = GuessKey(start->bytes.data(), start->bytes.size(), start->fileSize);
        if (!guess.told) {
            Complain(Format(_("'%s': the key cannot be told; nothing is written"), job->ShownInput()));
            return false;
        }
        // A guess deserves a word, asked for or not.
        job->key = guess.candidates.front().key;
        WriteText(stderr,
                  Format(_("'%s': key %s (%s)"),
                         {job->ShownInput(), std::to_string(job->key), KindName(guess.candidates.front().kind)}) +
                      "\n");
        return true;
    }
    return true;
}

bool Runner::RunOne(Job job)
{
    const std::string& file = job.inputName;
    job.fromStandardInput = file == StandardStreamName && !job.listed;
    const bool fromStandardInput = job.fromStandardInput;
    // `ebo-cli lock *` run twice must not lock the locked files again.
    if (line_.direction == ShiftDirection::Lock && !line_.output && !line_.toStandardOutput && !line_.force &&
        !fromStandardInput && HasLockSuffix(file)) {
        Complain(Format(_("'%s' already ends in ebo: skipped (-f locks it all the same)"), job.ShownInput()));
        return true;
    }
    if (job.listed) {
        if (const std::optional<bool> passedOver = OpenListedInput(&job))
            return *passedOver;
    } else if (!fromStandardInput) {
        if (const ResolveFailure failure = ResolveNamedFile(file, &job.inputPlace); failure.Failed())
            return ReportShiftResult(FromResolveFailure(failure, ShiftFailure::OpenSource), job.ShownInput(), {});
    }
    if (!PlanOutput(&job))
        return false;
    if (line_.verbose)
        WriteText(stderr, "'" + job.ShownInput() + "' -> '" + job.ShownOutput() + "'\n");
    if (job.outputStream) {
        const FileHandle output = *job.outputStream;
        return ShiftIntoStream(std::move(job), output);
    }

    // A device or FIFO named with -o is written as a stream, as cp writes
    // /dev/null. A derived name is only ever a new or a replaced file.
    if (line_.output) {
        const FoundDestination found = DestinationFile::Find(job.outputPlace);
        if (!found.result.Succeeded())
            return Report(found.result, job);
        switch (found.kind) {
        case DestinationKind::Folder:
            Complain(Format(_("'%s' is a folder: it cannot be the output"), job.ShownOutput()));
            return false;
        case DestinationKind::BlockDevice:
            Complain(Format(_("'%s' is a block device: it cannot be the output"), job.ShownOutput()));
            return false;
        case DestinationKind::Socket:
            Complain(Format(_("'%s' is a socket: it cannot be the output"), job.ShownOutput()));
            return false;
        case DestinationKind::Stream:
            return ShiftIntoStream(std::move(job), found.stream.Get());
        case DestinationKind::Absent:
        case DestinationKind::RegularFile:
            break;
        }
    }
    return ShiftIntoFile(std::move(job));
}

// gzip's rule: locked bytes are not for a terminal to show, and an unlock
// does not wait for someone to type locked bytes.
bool Runner::TerminalRefused(FileHandle input, FileHandle output)
{
    if (line_.force)
        return false;
    if (line_.direction == ShiftDirection::Lock && output != NoFileHandle && IsTerminal(output)) {
        Complain(_("locked data is not written to a terminal (name a file with -o or redirect the output, "
                   "or force it with -f)"));
        return true;
    }
    if (line_.direction == ShiftDirection::Unlock && IsTerminal(input)) {
        Complain(_("data to unlock is not read from a terminal (name a FILE or redirect the input, "
                   "or force it with -f)"));
        return true;
    }
    return false;
}

// An unlock with a key given looks at the first bytes it reads anyway, for
// a key that is told while the given one is not: no second read, and for
// most files, whose result is recognised, only the given key and its
// neighbours are scored. A file that seems not locked at all is left alone
// unless forced, before anything is written.
ShiftOptions Runner::Options(ProgressLine* progress, const Job& job, KeyCheck* check) const
{
    ShiftOptions options;
    options.mayReplace = line_.force;
    options.destinationLink = job.listed ? DestinationLink::IsTheName : DestinationLink::Followed;
    options.durability = line_.sync ? Durability::AlwaysWithFolder : Durability::Replacements;
    options.buffer = CliBuffer();
    options.bufferSize = CliBufferSize;
    options.progress = [progress](std::uint64_t done, std::uint64_t total) { progress->Update(done, total); };
    options.stopRequest = ConsoleStopRequest();
    if (line_.direction == ShiftDirection::Unlock && !line_.guessEachKey) {
        options.firstChunk = [key = job.key, check, force = line_.force](const std::uint8_t* bytes, std::size_t size,
                                                                         std::uint64_t total) {
            *check = CheckKey(bytes, size, total, key);
            return force || !check->readableAsItIs;
        };
    }
    return options;
}

// What the key's check found, then the result. A file left alone because
// it seems not locked is passed over below a folder, and refused when named.
bool Runner::Conclude(const ShiftResult& result, const Job& job, const KeyCheck& check) const
{
    if (check.better)
        Complain(Format(_("warning: '%s' unlocked with key %s looks like nothing known; key %s gives %s"),
                        {job.ShownInput(), std::to_string(job.key), std::to_string(check.better->key),
                         KindName(check.better->kind)}));
    if (check.readableAsItIs && !line_.force && result.failure == ShiftFailure::Cancelled) {
        Complain(Format(_("'%s' looks unlocked already (%s): skipped (-f unlocks it all the same)"),
                        {job.ShownInput(), KindName(check.readableKind)}));
        return job.listed;
    }
    return Report(result, job);
}

ResolveFailure Runner::ResolveNamedFile(const std::string& file, NameInFolder* place)
{
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
    const std::string last = file.substr(slash + 1);
    if (!folder.empty() && folder == lastFolderPath_ && !last.empty() && last != "." && last != "..") {
        *place = lastFolder_.Sibling(last);
        return {};
    }
    const ResolveFailure failure = ResolveFolderOf(file, place);
    if (!failure.Failed() && !folder.empty()) {
        lastFolderPath_ = folder;
        lastFolder_ = place->Sibling({});
    }
    return failure;
}

// The names are shown only when there is something to say.
bool Runner::Report(const ShiftResult& result, const Job& job) const
{
    if (result.Succeeded() && result.leftBehind.empty())
        return true;
    return ReportShiftResult(result, job.ShownInput(), job.ShownOutput());
}

// A name found below a folder is opened there without following a link,
// and only as a regular file: whatever took its place since it was listed
// (a link, a FIFO, nothing) is passed over as the listing passes it over.
// Returns the job's result when it ends here: true when passed over.
std::optional<bool> Runner::OpenListedInput(Job* job)
{
    job->opened.Reset(OpenFoundFile(job->inputPlace));
    if (!job->opened.Valid()) {
        const int error = LastSystemError();
        if (error == SystemError::IsALink || error == SystemError::NotFound)
            return true;
        return ReportShiftResult({ShiftFailure::OpenSource, error}, job->ShownInput(), {});
    }
    FileInfo info {};
    if (!DescribeFile(job->opened.Get(), &info))
        return ReportShiftResult({ShiftFailure::ReadSource, LastSystemError()}, job->ShownInput(), {});
    if (!IsRegularFile(info))
        return true;
    job->input = job->opened.Get();
    job->inputInfo = info;
    return std::nullopt;
}

// Opens a named input, once for the key's guess and the work, and chooses the key.
bool Runner::OpenInput(Job* job)
{
    if (!job->listed && job->inputName != StandardStreamName) {
        ResolveFailure failure;
        job->opened.Reset(OpenForReading(job->inputPlace, &failure));
        if (!job->opened.Valid())
            return Report(FromResolveFailure(failure, ShiftFailure::OpenSource), *job);
        job->input = job->opened.Get();
    }
    return ChooseKey(job);
}

bool Runner::ShiftIntoStream(Job job, FileHandle output)
{
    if (!OpenInput(&job))
        return false;
    const FileHandle input = job.input;
    if (TerminalRefused(input, output))
        return false;
    // As cat refuses "input file is output file": it would never end.
    FileInfo in {}, out {};
    if (DescribeFile(input, &in) && DescribeFile(output, &out) && IsRegularFile(in) && SameFile(in, out)) {
        Complain(Format(_("'%s' is both the input and the output"), job.ShownInput()));
        return false;
    }
    ShiftResult result;
    KeyCheck check;
    {
        ProgressLine progress;  // wiped as it goes, before any message
        result = ShiftStream(input, output, job.key, line_.direction, Options(&progress, job, &check));
    }
    return Conclude(result, job, check);
}

bool Runner::ShiftIntoFile(Job job)
{
    if (!OpenInput(&job))
        return false;
    if (job.inputName == StandardStreamName && !job.listed && TerminalRefused(StandardInput(), NoFileHandle))
        return false;
    ShiftResult result;
    KeyCheck check;
    {
        ProgressLine progress;  // wiped as it goes, before any message
        const ShiftOptions options = Options(&progress, job, &check);
        result = job.inputInfo
            ? ShiftFile(job.input, *job.inputInfo, job.outputPlace, job.key, line_.direction, options)
            : ShiftFile(job.input, job.outputPlace, job.key, line_.direction, options);
    }
    return Conclude(result, job, check);
}

// coreutils' close_stdout: output that never reached its file is a
// failure, and so is a message that never reached standard error.
bool CloseStandardStreams()
{
    bool closed = true;
    if (CloseStream(stdout) != 0) {
        const int error = LastSystemError();
        const std::string failed = _("cannot write to standard output");
        Complain(error ? failed + ": " + SystemReason(error) : failed);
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
        WriteText(stdout, _(HelpText));
        return Success;
    case CommandLine::Action::Version:
        WriteText(stdout, std::string(ProgramName) + " " + EBO_VERSION + "\n");
        return Success;
    case CommandLine::Action::Guess:
        return GuessKeys(line) ? Success : SomeFailed;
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

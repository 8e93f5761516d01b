// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "flow/WindowFlow.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/JapaneseTexts.h"
#include "base/Key.h"
#include "batch/BatchPlan.h"
#include "cipher/FileStart.h"
#include "common/Messages.h"
#include "common/Naming.h"
#include "common/ShownName.h"
#include "flow/Work.h"
#include "guess/KeyGuess.h"
#include "platform/Language.h"
#include "platform/NameResolution.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace ebo {
namespace {

// Each text is the English source wrapped in N_ and passed through Japanese once, when the program
// starts. Every %s in it is filled later by Format or by the window.
const char* const ReplaceQuestion = Japanese(N_("'%s' exists. Replace it?"));
const char* const LockedNote = Japanese(N_("Locked to %s"));
const char* const UnlockedNote = Japanese(N_("Unlocked to %s"));
const char* const LockingLine = Japanese(N_("Locking %s"));
const char* const UnlockingLine = Japanese(N_("Unlocking %s"));
const char* const RememberedSourceNote = Japanese(N_("%s is the file to open next"));
const char* const OthersUnusedNote = Japanese(N_(" (%s others are not used)"));
const char* const DroppedFolderMessage = Japanese(N_("'%s' is a folder. Drop files"));
// Several files or a folder dropped on a button.
const char* const CheckingLine = Japanese(N_("Looking at the files"));
const char* const KeysQuestion = Japanese(N_("These files give no known format when unlocked with key %s:"));
const char* const KeyFoundLine = Japanese(N_("'%s' (with key %s: %s)"));
const char* const UnlockWithFoundKeysAnswer = Japanese(N_("Unlock with the keys found"));
const char* const UnlockWithTypedKeyEachAnswer = Japanese(N_("Unlock with the key typed"));
const char* const LockFolderQuestion = Japanese(N_("Lock %s files?"));
const char* const UnlockFolderQuestion = Japanese(N_("Unlock %s files?"));
const char* const LockCountLine = Japanese(N_("%s files are to be locked."));
const char* const UnlockCountLine = Japanese(N_("%s files are to be unlocked."));
const char* const ExistingLines = Japanese(N_("These files exist:"));
const char* const FolderInTheWayLines = Japanese(N_("A folder stands at these names, so they cannot be written:"));
const char* const WhatToDoLine = Japanese(N_("What shall be done?"));
const char* const ReplaceAnswer = Japanese(N_("Replace"));
const char* const SkipExistingAnswer = Japanese(N_("Skip the files that exist"));
const char* const LockedSeveralNote = Japanese(N_("Locked %s files"));
const char* const UnlockedSeveralNote = Japanese(N_("Unlocked %s files"));
const char* const NothingToLockMessage = Japanese(N_("No files to lock"));
const char* const NothingToUnlockMessage = Japanese(N_("No files to unlock"));
// The summary, each file named once.
const char* const LockedLines = Japanese(N_("Locked:"));
const char* const UnlockedLines = Japanese(N_("Unlocked:"));
const char* const ReplacedLines = Japanese(N_("Replaced:"));
const char* const SkippedExistingLines = Japanese(N_("Skipped, as they exist:"));
const char* const SkippedFolderInTheWayLines = Japanese(N_("Not written, as a folder stands at their name:"));
const char* const SkippedLockedLines = Japanese(N_("Skipped, as their names already end in ebo:"));
const char* const SkippedUnlockedLines = Japanese(N_("Skipped, as their names do not end in ebo:"));
const char* const SkippedNotLockedLines = Japanese(N_("Skipped, as they seem not to be locked:"));
const char* const CancelledKeptMessage = Japanese(N_("Cancelled. '%s' is as it was."));
const char* const CancelledNotLockedMessage = Japanese(N_("Cancelled. '%s' was not locked."));
const char* const CancelledNotUnlockedMessage = Japanese(N_("Cancelled. '%s' was not unlocked."));
const char* const NotStartedLines = Japanese(N_("Not written, as the work was cancelled:"));
const char* const UnreadableFolderMessage = Japanese(N_("cannot read the folder '%s'"));
const char* const KeyFoundQuestion = Japanese(N_("The key of '%s' is likely %s (%s). Put it in the key field?"));
const char* const KeyNotFoundMessage =
    Japanese(N_("The key of '%s' could not be guessed"));  // the full stop comes with the box
const char* const BetterKeyQuestion =
    Japanese(N_("'%s' gives no known format when unlocked with key %s. With key %s it gives %s. What shall be done?"));
const char* const NotLockedMessage =
    Japanese(N_("'%s' seems not to be locked (%s)"));  // the full stop comes with the box
const char* const UnlockNotLockedQuestion = Japanese(N_("'%s' seems not to be locked (%s). Unlock it?"));
const char* const UnlockWithKeyAnswer = Japanese(N_("Unlock with key %s"));
const char* const UnlockWithTypedKeyAnswer = Japanese(N_("Unlock with key %s as typed"));
const char* const CancelAnswer = Japanese(N_("Cancel"));
// A box lists at most this many lines; the rest are counted. With 13 names, 10 are listed, then
// "and 3 more".
constexpr std::size_t ListedNamesAtMost = 10;
const char* const MoreNamesLine = Japanese(N_("and %s more"));

// Built on first use and kept for the program's life, so the texts go through Japanese only once.
const FailureTexts& WindowFailureTexts()
{
    static const FailureTexts texts = TranslatedFailureTexts(Japanese);
    return texts;
}

// What the key finder sees, in the window's Japanese.
std::string KindName(DataKind kind) { return Japanese(EnglishKindName(kind)); }

// Lines, each after a line end, as many as a box can show, the rest counted.
std::string ListedLines(const std::vector<std::string>& lines)
{
    // Each line begins with a line end, so the list can be appended straight after a heading or a
    // question.
    std::string listed;
    for (std::size_t i = 0; i < lines.size() && i < ListedNamesAtMost; ++i)
        listed += "\n" + lines[i];
    if (lines.size() > ListedNamesAtMost)
        listed += "\n" + Format(MoreNamesLine, std::to_string(lines.size() - ListedNamesAtMost));
    return listed;
}

// Names one per line, quoted.
std::string ListedNames(const std::vector<std::string>& names)
{
    // Only the names that will be listed go through ShownName.
    std::vector<std::string> quoted;
    for (std::size_t i = 0; i < names.size() && i < ListedNamesAtMost; ++i)
        quoted.push_back("'" + ShownName(names[i]) + "'");
    // Empty strings pad the list back to its full length, so ListedLines counts the unlisted names
    // without converting them: 25 names give 10 quoted lines and "and 15 more".
    quoted.resize(names.size());  // the rest only counted
    return ListedLines(quoted);
}

std::string Joined(const std::vector<std::string>& lines)
{
    // A line end goes between lines, never before the first.
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string FailureText(const ShiftResult& result, const std::string& source, const std::string& destination)
{
    // Both names are shown in full, converted by ShownName, with strerror giving the reason for an
    // error number.
    return FailureMessage(
        result, ShownName(source), ShownName(destination), WindowFailureTexts(),
        [](int error) { return std::string(std::strerror(error)); },
        [](const std::string& name) { return ShownName(name); });
}

// What could not be cleaned away, even after a good result, is the user's to know.
std::string LeftBehindText(const ShiftResult& result)
{
    return Format(WindowFailureTexts().leftBehind, ShownName(result.leftBehind));
}

std::string WorkLine(ShiftDirection direction, const std::string& source)
{
    // Only the base name is shown on the progress window's line.
    return Format(direction == ShiftDirection::Lock ? LockingLine : UnlockingLine, ShownName(BaseName(source)));
}

std::optional<FileStart> StartOfFile(const std::string& name)
{
    // The reason for a failed open is dropped: an unreadable file just gives no start, and the key
    // finder then has nothing to say.
    ResolveFailure failure;
    const UniqueFile input(OpenForReading(name, &failure));
    int error = 0;
    return input.Valid() ? StartOfRegularFile(input.Get(), GuessSampleSize, &error) : std::nullopt;
}

// A heading and its names, one a line, when there are names.
void AddLines(std::vector<std::string>* lines, const char* heading, const std::vector<std::string>& names)
{
    // An empty group adds nothing, not even its heading.
    if (!names.empty())
        lines->push_back(heading + ListedNames(names));
}

}  // namespace

WindowFlow::WindowFlow(WindowFace& face)
    : face_(face)
{
}

Departure WindowFlow::Guarded(const std::function<void()>& command)
{
    // While work runs, every command is ignored and gives the default Departure.
    if (Busy())
        return {};
    try {
        command();
    } catch (const Exception& error) {
        face_.ShowError(error.Message());
    }
    // A close, exit or signal asked for during the work is handed back once, then reset to the
    // default so that the next command does not see it.
    const Departure departure = afterWork_;
    afterWork_ = {};
    return departure;
}

Departure WindowFlow::Lock()
{
    return Guarded([this] { ShiftChosenFile(ShiftDirection::Lock); });
}

Departure WindowFlow::Unlock()
{
    return Guarded([this] { ShiftChosenFile(ShiftDirection::Unlock); });
}

Departure WindowFlow::FindKey()
{
    return Guarded([this] { FindKeyOfChosenFile(); });
}

Departure WindowFlow::Drop(const std::vector<std::string>& files, DropTarget target)
{
    // An empty drop does not enter Guarded, so a pending departure stays pending.
    if (files.empty())
        return {};
    return Guarded([&] {
        const bool onAButton = target != DropTarget::Elsewhere;
        const auto direction = target == DropTarget::LockButton ? ShiftDirection::Lock : ShiftDirection::Unlock;
        // Several files, or a folder, dropped on a button go through the batch. A single folder
        // elsewhere is refused. A single file on a button stands for the open dialog's choice.
        // Anything dropped elsewhere only becomes the next file to open.
        if (onAButton && (files.size() > 1 || IsFolderToGoThrough(files.front()))) {
            ShiftDroppedFiles(direction, files);
        } else if (IsFolderToGoThrough(files.front())) {
            throw Exception(Format(DroppedFolderMessage, ShownName(files.front())));
        } else if (onAButton) {
            ShiftChosenFile(direction, &files.front());
        } else {
            // Said, so that the files after the first are not lost without a word.
            face_.SetRememberedName(FileDialogKind::Open, files.front());
            // The count of unused files is formatted in straight away; the note's remaining %s is
            // the base name, which the window fills. With 3 files, the note tells that 2 others
            // are not used.
            face_.ShowNote(
                {RememberedSourceNote +
                     (files.size() > 1 ? Format(OthersUnusedNote, std::to_string(files.size() - 1)) : std::string()),
                 ShownName(BaseName(files.front()))});
        }
    });
}

bool WindowFlow::MayClose()
{
    if (!Busy())
        return true;
    // An exit or a signal already pending outranks a close, so only the default is replaced.
    if (afterWork_.kind == Departure::Stay)
        afterWork_ = {Departure::CloseWindow};
    // The window stays open for now; Guarded hands the close back once the work has ended.
    work_->Cancel();
    return false;
}

Departure WindowFlow::Exit()
{
    if (!Busy())
        return {Departure::ExitProgram};
    // Unlike MayClose, an exit replaces whatever departure was pending.
    afterWork_ = {Departure::ExitProgram};
    work_->Cancel();
    return {};
}

namespace {

// The signals that ask a program to close: an interrupt, termination, and a
// hang-up where the system has one (Windows has none).
bool AsksToClose(int signal)
{
#if defined(SIGHUP)
    // SIGHUP exists only on some systems, hence the #if.
    if (signal == SIGHUP)
        return true;
#endif
    return signal == SIGINT || signal == SIGTERM;
}

}  // namespace

Departure WindowFlow::EndBySignal(int signal)
{
    // Closing signals only ask for the window to close, busy or not; the work itself is not
    // cancelled here.
    if (AsksToClose(signal))
        return {Departure::CloseWindow};
    // Any other signal ends the program at once when idle; otherwise it does so after the
    // cancelled work is waited for.
    if (!Busy())
        return {Departure::DieOfSignal, signal};
    afterWork_ = {Departure::DieOfSignal, signal};
    work_->Cancel();
    return {};
}

void WindowFlow::Cancel()
{
    // Nothing to cancel when no work runs.
    if (work_)
        work_->Cancel();
}

void WindowFlow::RunWork(Work& work)
{
    // Not busy any more, however the window's loop ends.
    struct Running {
        // The aggregate sets work_ to &work before face_.RunWork starts, and the destructor clears
        // it even when RunWork throws.
        Work*& work;
        ~Running() { work = nullptr; }
    } running {work_ = &work};
    face_.RunWork(work);
}

void WindowFlow::FindKeyOfChosenFile()
{
    // A cancelled open dialog ends the command without a word.
    if (!face_.ExecuteFileDialog(FileDialogKind::Open))
        return;
    const std::string file = face_.RememberedName(FileDialogKind::Open);
    std::optional<KeyGuess> guess;
    // guess stays empty when the file cannot be opened or gives no start.
    Work work(
        [&](Work&) {
            if (const auto start = StartOfFile(file))
                guess = GuessKey(start->bytes.data(), start->bytes.size(), start->fileSize);
        },
        Work::Shown::Quietly);
    RunWork(work);
    // When the window is closing or the program ending, neither a question nor a box follows the
    // work.
    if (afterWork_.kind != Departure::Stay)
        return;
    if (!guess || !guess->told)
        throw Exception(Format(KeyNotFoundMessage, ShownName(file)));
    // The front candidate is taken as the best guess.
    const KeyCandidate& best = guess->candidates.front();
    // A best key of 0 is reported as the file not being locked, with the kind it reads as.
    if (best.key == 0)
        throw Exception(Format(NotLockedMessage, {ShownName(file), KindName(best.kind)}));
    // The key field changes only on はい.
    if (face_.AskYesNo(Format(KeyFoundQuestion, {ShownName(file), std::to_string(best.key), KindName(best.kind)})))
        face_.SetKeyText(std::to_string(best.key));
}

void WindowFlow::SuggestDestination(ShiftDirection direction)
{
    const std::string source = face_.RememberedName(FileDialogKind::Open);
    // A lock suggests NAMEebo. An unlock suggests the source's own name, which
    // MayWriteChosenDestination lets through without asking.
    face_.SetRememberedName(FileDialogKind::Save, direction == ShiftDirection::Lock ? LockedName(source) : source);
}

void WindowFlow::ShiftChosenFile(ShiftDirection direction, const std::string* droppedSource)
{
    // A bad key ends the command before any dialog.
    KeyByte key = KeyByteFromText(face_.KeyText());
    // A cancelled source dialog is not the end: the previous name stays.
    if (droppedSource) {
        face_.SetRememberedName(FileDialogKind::Open, *droppedSource);
        SuggestDestination(direction);
    } else if (face_.ExecuteFileDialog(FileDialogKind::Open)) {
        SuggestDestination(direction);
    }
    // The checks run in this order, so the unlock's key check (and its work) happens only once a
    // destination has been accepted; it may also replace key.
    if (!face_.ExecuteFileDialog(FileDialogKind::Save) || !MayWriteChosenDestination() ||
        (direction == ShiftDirection::Unlock && !MayUnlockWithTheKey(&key)))
        return;

    const std::string source = face_.RememberedName(FileDialogKind::Open);
    const std::string destination = face_.RememberedName(FileDialogKind::Save);
    ShiftResult result;
    Work work(
        [&](Work& self) {
            self.Begin(WorkLine(direction, source));
            // The lambda writes result by reference; it is read only after RunWork returns.
            result = ShiftFile(source, destination, key, direction, self.Options());
        },
        Work::Shown::WithProgress);
    RunWork(work);
    if (afterWork_.kind != Departure::Stay)
        return;
    // Work that never started is reported as a write failure, with StartError as the reason.
    if (!work.Finished())
        result = {ShiftFailure::WriteDestination, work.StartError()};
    std::vector<std::string> message;
    // A cancel gets no failure message, though a temporary file left behind is still told.
    if (!result.Succeeded() && result.failure != ShiftFailure::Cancelled)
        message.push_back(FailureText(result, source, destination));
    // A success note can come together with an error box when a temporary file was left behind.
    if (result.Succeeded())
        face_.ShowNote(
            {direction == ShiftDirection::Lock ? LockedNote : UnlockedNote, ShownName(BaseName(destination))});
    if (!result.leftBehind.empty())
        message.push_back(LeftBehindText(result));
    // Every message goes into one box, one per line, through Guarded's catch.
    if (!message.empty())
        throw Exception(Joined(message));
}

// The save dialog itself never asks; replacing another file is asked here,
// since its content would be gone for good. Writing into the source itself,
// as the unlock suggestion leads to, is undone by the opposite command and
// is not asked.
bool WindowFlow::MayWriteChosenDestination()
{
    const std::string destination = face_.RememberedName(FileDialogKind::Save);
    FileInfo target {}, source {};
    // Only an existing regular file counts as a file to replace.
    const bool replacesAFile = DescribeNamed(destination, &target) && IsRegularFile(target);
    // Nothing is written when the source cannot be read; no need to ask then.
    const bool sourceReadable = DescribeNamed(face_.RememberedName(FileDialogKind::Open), &source) && !IsFolder(source);
    // No question is asked when nothing would be replaced, when the source cannot be read, or when
    // the destination is the source itself (the unlock suggestion).
    if (!replacesAFile || !sourceReadable || SameFile(source, target))
        return true;
    return face_.AskYesNo(Format(ReplaceQuestion, ShownName(destination)));
}

// An unlock with a key that gives nothing known, while another key is told,
// would turn the file into noise: asked first, with キャンセル the default.
// So is the unlock of a file that seems not locked at all. Nothing is asked
// when the key finder has nothing to say.
bool WindowFlow::MayUnlockWithTheKey(KeyByte* key)
{
    const std::string source = face_.RememberedName(FileDialogKind::Open);
    KeyCheck check;
    Work work(
        [&](Work&) {
            // An unreadable source leaves check as it was constructed.
            if (const auto start = StartOfFile(source))
                check = CheckKey(start->bytes.data(), start->bytes.size(), start->fileSize, *key);
        },
        Work::Shown::Quietly);
    RunWork(work);
    // A pending departure stops the unlock.
    if (afterWork_.kind != Departure::Stay)
        return false;
    // A file that reads as a known kind as it is gets a yes/no question, before any better key is
    // considered.
    if (check.readableAsItIs)
        return face_.AskYesNo(Format(UnlockNotLockedQuestion, {ShownName(source), KindName(check.readableKind)}));
    const std::optional<KeyCandidate> better = check.better;
    if (!better)
        return true;
    const std::string typed = std::to_string(*key);
    const std::string found = std::to_string(better->key);
    const int choice =
        face_.AskChoice(Format(BetterKeyQuestion, {ShownName(source), typed, found, KindName(better->kind)}),
                        {Format(UnlockWithKeyAnswer, found), Format(UnlockWithTypedKeyAnswer, typed), CancelAnswer});
    // Answer 0 takes the found key, answer 1 keeps the typed one, and answer 2 (キャンセル, the
    // default) stops the unlock.
    if (choice == 0)
        *key = better->key;
    return choice < 2;
}

// Each file where ebo-cli would put it, with no save dialog: NAME locks to
// NAMEebo, NAMEebo unlocks to NAME; a folder stands for the regular files
// below it. The plan and, for an unlock, each file's key check come first,
// off the window's thread; then at most two questions, the keys and what is
// in the way; one progress window; and one summary that names each file
// once, in the error box only when something failed.
void WindowFlow::ShiftDroppedFiles(ShiftDirection direction, const std::vector<std::string>& dropped)
{
    const bool locking = direction == ShiftDirection::Lock;
    // The key is read before anything is planned, so a bad key stops the batch at once.
    const KeyByte typedKey = KeyByteFromText(face_.KeyText());

    BatchPlan plan;
    std::vector<KeyCheck> checks;
    Work planning(
        [&](Work& self) {
            self.Begin(CheckingLine);
            plan = PlanBatch(direction, dropped);
            // Only an unlock checks keys, and a cancel stops the loop. This is why checks can be
            // shorter than plan.files.
            for (std::size_t i = 0; !locking && i < plan.files.size() && !self.Cancelled(); ++i) {
                const std::optional<FileStart> start = StartOfPlannedFile(plan.files[i]);
                checks.push_back(start ? CheckKey(start->bytes.data(), start->bytes.size(), start->fileSize, typedKey)
                                       : KeyCheck {});
            }
        },
        Work::Shown::WithProgress);
    RunWork(planning);
    // A cancelled plan ends the command silently.
    if (afterWork_.kind != Departure::Stay || planning.Cancelled())
        return;
    // A plan that never ran is told as a failure to read the first dropped name.
    if (!planning.Finished())
        throw Exception(FailureText({ShiftFailure::ReadSource, planning.StartError()}, dropped.front(), {}));
    // Padding with default checks makes checks[i] valid for every planned file; for a lock, every
    // check is the default.
    checks.resize(plan.files.size());

    // A name passed over as a source that another file is written to is told
    // as that file's destination only.
    // A folder locked again has as many of those as files: looked up, not searched.
    std::unordered_set<std::string> destinations;
    for (const PlannedFile& file : plan.files)
        destinations.insert(file.destination);
    // When a folder holding a.txt and a.txtebo is locked again, a.txtebo is skipped as already
    // locked, yet it is also a.txt's destination. It is then told only as existing.
    plan.skipped.erase(std::remove_if(plan.skipped.begin(), plan.skipped.end(),
                                      [&](const std::string& name) { return destinations.count(name) != 0; }),
                       plan.skipped.end());
    std::vector<std::string> unreadable;
    // Unreadable folders do not stop the batch; their messages are added to the end of whichever
    // box comes last.
    for (const BatchPlan::Unreadable& folder : plan.unreadable)
        unreadable.push_back(Format(UnreadableFolderMessage, ShownName(folder.folder)) + ": " +
                             std::strerror(folder.error));

    // What becomes of each file, as the plan and the answers decide.
    enum class Fate { Write, SkipExisting, SkipFolderInTheWay, SkipNotLocked };
    // Every file starts out to be written with the typed key; the loop below and the answers
    // change that.
    std::vector<Fate> fates(plan.files.size(), Fate::Write);
    std::vector<KeyByte> keys(plan.files.size(), typedKey);
    std::vector<std::string> notLocked, wrongKeys, existing, foldersInTheWay;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& file = plan.files[i];
        // A file that reads as it is gets no other check, and it is not listed as a wrong key or
        // as in the way.
        if (checks[i].readableAsItIs) {
            fates[i] = Fate::SkipNotLocked;
            notLocked.push_back(file.source);
            continue;
        }
        // A better key is listed even for a file whose destination is a folder.
        if (checks[i].better)
            wrongKeys.push_back(Format(
                KeyFoundLine,
                {ShownName(file.source), std::to_string(checks[i].better->key), KindName(checks[i].better->kind)}));
        if (file.destinationIsFolder) {
            fates[i] = Fate::SkipFolderInTheWay;
            foldersInTheWay.push_back(file.destination);
        } else if (file.destinationExists) {
            existing.push_back(file.destination);
        }
    }
    // This count is taken before the answer about existing files, so the question's count includes
    // them.
    const std::size_t toWrite = static_cast<std::size_t>(std::count(fates.begin(), fates.end(), Fate::Write));
    // With nothing to write, the reasons are shown in an error box and no question is asked.
    if (toWrite == 0) {
        std::vector<std::string> lines {locking ? NothingToLockMessage : NothingToUnlockMessage};
        AddLines(&lines, locking ? SkippedLockedLines : SkippedUnlockedLines, plan.skipped);
        AddLines(&lines, SkippedNotLockedLines, notLocked);
        AddLines(&lines, SkippedFolderInTheWayLines, foldersInTheWay);
        lines.insert(lines.end(), unreadable.begin(), unreadable.end());
        throw Exception(Joined(lines));
    }

    if (!wrongKeys.empty()) {
        const int choice = face_.AskChoice(Format(KeysQuestion, std::to_string(typedKey)) + ListedLines(wrongKeys),
                                           {UnlockWithFoundKeysAnswer, UnlockWithTypedKeyEachAnswer, CancelAnswer});
        // キャンセル ends the batch. Answer 0 takes each found key, and answer 1 keeps the typed key
        // for all.
        if (choice == 2)
            return;
        for (std::size_t i = 0; choice == 0 && i < plan.files.size(); ++i) {
            if (checks[i].better)
                keys[i] = checks[i].better->key;
        }
    }
    if (!existing.empty() || !foldersInTheWay.empty()) {
        std::vector<std::string> lines;
        // The count is told only when a folder was dropped, since plain files are all listed by
        // name anyway.
        if (plan.folderGiven)
            lines.push_back(Format(locking ? LockCountLine : UnlockCountLine, std::to_string(toWrite)));
        AddLines(&lines, ExistingLines, existing);
        AddLines(&lines, FolderInTheWayLines, foldersInTheWay);
        lines.push_back(WhatToDoLine);
        const int choice = face_.AskChoice(Joined(lines), {ReplaceAnswer, SkipExistingAnswer, CancelAnswer});
        if (choice == 2)
            return;
        // Answer 1 skips the existing files; answer 0 replaces them. Folders in the way are
        // skipped either way.
        for (std::size_t i = 0; choice == 1 && i < plan.files.size(); ++i) {
            if (fates[i] == Fate::Write && plan.files[i].destinationExists)
                fates[i] = Fate::SkipExisting;
        }
    } else if (plan.folderGiven &&
               !face_.AskYesNo(Format(locking ? LockFolderQuestion : UnlockFolderQuestion, std::to_string(toWrite)))) {
        return;
    }

    // results is indexed like plan.files, while order holds the indexes of the files to write, in
    // plan order.
    std::vector<ShiftResult> results(plan.files.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (fates[i] == Fate::Write)
            order.push_back(i);
    }
    // The position in order of the file whose shift was cancelled, not its index in the plan.
    std::optional<std::size_t> cancelledAt;
    Work work(
        [&](Work& self) {
            for (std::size_t n = 0; n < order.size(); ++n) {
                const PlannedFile& file = plan.files[order[n]];
                // The line starts with the file's place in the run, such as "(2/5) ".
                self.Begin("(" + std::to_string(n + 1) + "/" + std::to_string(order.size()) + ") " +
                           WorkLine(direction, file.source));
                results[order[n]] = ShiftPlannedFile(file, keys[order[n]], direction, self.Options());
                // After a cancel, the files left in order are not started.
                if (results[order[n]].failure == ShiftFailure::Cancelled) {
                    cancelledAt = n;
                    break;
                }
            }
        },
        Work::Shown::WithProgress);
    RunWork(work);
    if (afterWork_.kind != Departure::Stay)
        return;
    // Work that never started is told against the first file to write.
    if (!work.Finished())
        throw Exception(FailureText({ShiftFailure::WriteDestination, work.StartError()}, plan.files[order[0]].source,
                                    plan.files[order[0]].destination));

    std::vector<std::string> written, replaced, skippedExisting, notStarted, failures;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const PlannedFile& file = plan.files[order[n]];
        const ShiftResult& result = results[order[n]];
        // Files after the cancelled one count as not started. The cancelled file itself appears in
        // no list; the message below tells what became of it.
        if (cancelledAt && n > *cancelledAt)
            notStarted.push_back(file.destination);
        else if (result.Succeeded())
            (file.destinationExists ? replaced : written).push_back(file.destination);
        else if (result.failure != ShiftFailure::Cancelled)
            failures.push_back(FailureText(result, file.source, file.destination));
        // A temporary file left behind is told even after a success.
        if (!result.leftBehind.empty())
            failures.push_back(LeftBehindText(result));
    }
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (fates[i] == Fate::SkipExisting)
            skippedExisting.push_back(plan.files[i].destination);
    }
    failures.insert(failures.end(), unreadable.begin(), unreadable.end());

    // The note counts written and replaced files together.
    if (!written.empty() || !replaced.empty())
        face_.ShowNote(
            {locking ? LockedSeveralNote : UnlockedSeveralNote, std::to_string(written.size() + replaced.size())});
    std::vector<std::string> summary;
    if (cancelledAt) {
        const PlannedFile& file = plan.files[order[*cancelledAt]];
        // When the destination existed, the message tells that it is as it was. Otherwise it names
        // the source as not locked or not unlocked.
        summary.push_back(Format(file.destinationExists ? CancelledKeptMessage
                                     : locking          ? CancelledNotLockedMessage
                                                        : CancelledNotUnlockedMessage,
                                 ShownName(file.destinationExists ? file.destination : file.source)));
    }
    AddLines(&summary, locking ? LockedLines : UnlockedLines, written);
    AddLines(&summary, ReplacedLines, replaced);
    AddLines(&summary, SkippedExistingLines, skippedExisting);
    AddLines(&summary, SkippedFolderInTheWayLines, foldersInTheWay);
    AddLines(&summary, locking ? SkippedLockedLines : SkippedUnlockedLines, plan.skipped);
    AddLines(&summary, SkippedNotLockedLines, notLocked);
    AddLines(&summary, NotStartedLines, notStarted);
    // Any failure puts the whole summary in the error box; otherwise the information box shows it.
    if (!failures.empty()) {
        summary.insert(summary.end(), failures.begin(), failures.end());
        throw Exception(Joined(summary));
    }
    face_.ShowInformation(Joined(summary));
}

}  // namespace ebo

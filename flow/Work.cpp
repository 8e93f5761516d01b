// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "flow/Work.h"

#include "base/JapaneseTexts.h"
#include "common/ProgressFigures.h"
#include "platform/Language.h"

#include <algorithm>
#include <cassert>

namespace ebo {
namespace {

// Both lines are built once, when the program loads, and are shown in Japanese.
const char* const SyncingLine = Japanese(N_("Writing to the disk"));
const char* const CancellingLine = Japanese(N_("Cancelling"));

}  // namespace

Work::Work(Task task, Shown shown)
    : task_(std::move(task))
    , shown_(shown)
{
}

// Joining here keeps the this that the task's thread captured alive until the task ends.
// Destroying a Work whose task still runs blocks until it ends.
Work::~Work() { Wait(); }

// The stop request is made before any thread exists. If that fails, only the system error is kept.
// The assert allows Start once per Work.
bool Work::Start(std::function<void()> finished)
{
    assert(!thread_.joinable());
    if (!stopRequest_.Make()) {
        startError_ = LastSystemError();
        return false;
    }
    thread_ = std::thread([this, finished = std::move(finished)] {
        task_(*this);
        // finished_ is set before the callback runs, so the callback sees Finished() as true and a
        // Cancel after this point does nothing.
        finished_ = true;
        if (finished)
            finished();
    });
    return true;
}

void Work::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

void Work::Cancel()
{
    // Cancel does nothing before Start has made the stop request, after the task has ended, or on
    // a second call. The exchange lets only the first caller reach Set.
    if (stopRequest_.Handle() == NoFileHandle || finished_ || cancelled_.exchange(true))
        return;
    stopRequest_.Set();
}

void Work::Begin(const std::string& line)
{
    {
        const std::lock_guard<std::mutex> lock(lineLock_);
        line_ = line;
    }
    // The figures are reset for each file, so the text never shows the previous file's numbers.
    // The line is a string and needs the mutex; the figures are atomics.
    done_ = 0;
    total_ = 0;
    reported_ = false;
    finishing_ = false;
}

ShiftOptions Work::Options()
{
    ShiftOptions options;  // the window's: replace after asking, always synced
    options.stopRequest = stopRequest_.Handle();
    // This runs on the task's thread and stores only into atomics, which the window's thread reads
    // in Text and Steps.
    options.progress = [this](std::uint64_t done, std::uint64_t total) {
        total_ = total;
        done_ = done;
        reported_ = true;
    };
    options.finishing = [this] { finishing_ = true; };
    return options;
}

std::string Work::Line() const
{
    const std::lock_guard<std::mutex> lock(lineLock_);
    return line_;
}

std::string Work::Text() const
{
    // Both figures are read once, so every part of the text uses the same pair.
    const std::uint64_t done = done_;
    const std::uint64_t total = total_;
    std::string text = Line();
    // Cancelling is shown before syncing, and syncing before the figures. When the size is unknown
    // but a transform has reported, only the bytes done are shown.
    if (cancelled_)
        text += std::string("\n") + CancellingLine;
    else if (finishing_)
        text += std::string("\n") + SyncingLine;
    else if (total > 0)
        text += "\n" + Mebibytes(done) + " / " + Mebibytes(total) + " (" + std::to_string(Percent(done, total)) + "%)";
    else if (reported_)
        text += "\n" + Mebibytes(done);
    return text;
}

std::optional<int> Work::Steps(int range) const
{
    const std::uint64_t done = done_;
    const std::uint64_t total = total_;
    // A total of zero means the size is unknown, and it also keeps the division below from
    // dividing by zero. Example: done 512, total 2048, range 100 gives 25. The min holds the
    // result at range if done passes total.
    if (total == 0)
        return std::nullopt;
    return static_cast<int>(
        std::min<std::uint64_t>(done * static_cast<std::uint64_t>(range) / total, static_cast<std::uint64_t>(range)));
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What a window command does with files, on a thread of its own while the
// window stays alive: repainting, answering, and showing how far it is.

#include "cipher/ShiftFile.h"
#include "platform/FileHandle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ebo {

class Work {
public:
    using Task = std::function<void(Work& work)>;

    // A look at a file's first bytes shows no progress window.
    enum class Shown { WithProgress, Quietly };

    Work(Task task, Shown shown);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    // Runs the task on a thread of its own; finished is called on that
    // thread once it has ended. False when the thread could not be made
    // ready: nothing has run then.
    [[nodiscard]] bool Start(std::function<void()> finished);
    // Returns once the task has ended.
    void Wait();
    bool Finished() const { return finished_; }
    // Why Start failed: the system's error.
    int StartError() const { return startError_; }

    // Stops a transform at its next chunk, while it waits for a FIFO, or
    // once the new content is on the disk: any time before it takes the
    // destination's name. It then ends Cancelled, having left no trace.
    void Cancel();
    bool Cancelled() const { return cancelled_; }

    bool ShowsProgress() const { return shown_ == Shown::WithProgress; }

    // What the progress window says: what is at work ("(2/3) a.txt を施錠
    // しています", also the bar's name for a screen reader), then how far
    // a transform is, or that it syncs or cancels.
    std::string Line() const;
    std::string Text() const;
    // How far, in steps out of range; none while the size is unknown.
    std::optional<int> Steps(int range) const;

    // For the task: the next file at work, and the options of its
    // transform, which report here and stop at Cancel.
    void Begin(const std::string& line);
    ShiftOptions Options();

private:
    Task task_;
    Shown shown_;
    StopRequest stopRequest_;
    std::thread thread_;
    int startError_ = 0;
    std::atomic<bool> finished_ {false};
    std::atomic<bool> cancelled_ {false};
    std::atomic<std::uint64_t> done_ {0};
    std::atomic<std::uint64_t> total_ {0};
    std::atomic<bool> reported_ {false};  // a transform has said how far it is
    std::atomic<bool> finishing_ {false};  // every byte written; now to the disk
    mutable std::mutex lineLock_;
    std::string line_;
};

}  // namespace ebo

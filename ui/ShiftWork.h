// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A transform run on a thread of its own while the window stays alive:
// repainting, answering, and showing a progress window with キャンセル when
// the work lasts more than half a second.

#include "cipher/ShiftFile.h"
#include "guess/KeyGuess.h"
#include "platform/posix/UniqueFd.h"

#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ebo {

class ShiftWork : public QObject {
    Q_OBJECT

public:
    explicit ShiftWork(QWidget* owner);
    ~ShiftWork() override;

    // Runs ShiftFile with the window's options and returns its result once
    // it is done, the events of the program processed meanwhile.
    [[nodiscard]] ShiftResult Run(const QString& source, const QString& destination, KeyByte key,
                                  ShiftDirection direction);

    // The same for any work that writes source's shifted copy, given the
    // window's options.
    using Work = std::function<ShiftResult(const ShiftOptions& options)>;
    [[nodiscard]] ShiftResult Run(const QString& source, ShiftDirection direction, const Work& work);

    bool Running() const { return running_; }

    // Stops the work at its next chunk, while it waits for a FIFO, or once
    // the new content is on the disk: any time before it takes the
    // destination's name. Run() then returns Cancelled, having left no trace.
    void Cancel();

    // The key finder on a source, read on a thread of its own while the
    // window answers; Running() is true meanwhile, so that no command
    // starts in between. Only a regular file is read: a FIFO's bytes would
    // be gone. GuessKeyOf gives none when the file cannot be read so,
    // CheckKeyOf nothing to say.
    KeyCheck CheckKeyOf(const QString& source, KeyByte key);
    std::optional<KeyGuess> GuessKeyOf(const QString& source);

    // Several files, one after another, under one progress window that
    // says which of how many is at work; between BeginBatch and EndBatch,
    // each Run is the next file.
    void BeginBatch(int count);
    void EndBatch();

    // Shown after ProgressDelayMilliseconds; null before and after (after
    // the batch, in a batch).
    QProgressDialog* ProgressWindow() const { return progress_.get(); }

    static constexpr int ProgressDelayMilliseconds = 500;

private:
    template <typename Task> auto OnItsOwnThread(Task task);
    void ShowProgress();
    void UpdateProgress();
    QString WorkLine() const;  // "NAME を施錠しています", "(2/3) NAME を施錠しています"
    void HideProgress();

    QWidget* owner_;
    bool running_ = false;
    bool cancelled_ = false;
    UniqueFd stopRequest_;
    std::atomic<std::uint64_t> done_ {0};
    std::atomic<std::uint64_t> total_ {0};
    std::atomic<bool> finishing_ {false};  // every byte written; now to the disk
    QString shownName_;
    ShiftDirection direction_ = ShiftDirection::Lock;
    int batchCount_ = 0;  // 0: no batch
    int batchIndex_ = 0;  // counted from 1
    QTimer progressDelay_;
    QTimer progressRefresh_;
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace ebo

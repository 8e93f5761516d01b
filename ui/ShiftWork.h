// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The window's side of a command's work: the work runs on a thread of its
// own while the window stays alive, repainting and answering, with a
// progress window and キャンセル when it lasts more than half a second.

#include "flow/Work.h"

#include <QObject>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace ebo {

class ShiftWork : public QObject {
    Q_OBJECT

public:
    explicit ShiftWork(QWidget* owner);
    ~ShiftWork() override;

    // Starts work and returns once it has ended, the events of the program
    // processed meanwhile. Should the event loop end first, as the
    // application quits, the work is cancelled and waited for, so that it
    // is undone before anything else.
    void Run(Work& work);

    bool Running() const { return work_ != nullptr; }

    // What キャンセル does.
    void Cancel();

    // Whether a progress window was shown since Forget(): the user may have
    // turned away from a work that long.
    bool ShowedProgress() const { return showedProgress_; }
    void Forget() { showedProgress_ = false; }

    // Shown after ProgressDelayMilliseconds; null before and after.
    QProgressDialog* ProgressWindow() const { return progress_.get(); }

    static constexpr int ProgressDelayMilliseconds = 500;

private:
    void ShowProgress();
    void UpdateProgress();
    void HideProgress();

    QWidget* owner_;
    Work* work_ = nullptr;
    bool showedProgress_ = false;
    QTimer progressDelay_;
    QTimer progressRefresh_;
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace ebo

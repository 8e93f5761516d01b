// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/ShiftWork.h"

#include "base/JapaneseTexts.h"
#include "platform/Language.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressBar>

namespace ebo {
namespace {

constexpr int ProgressRefreshMilliseconds = 100;
constexpr int ProgressSteps = 1000;

// Closing it or pressing Escape asks for a cancel, as キャンセル does; the
// window itself stays until the work has stopped, which a sync in progress
// cannot do at once.
class CancellableProgress : public QProgressDialog {
public:
    explicit CancellableProgress(QWidget* owner)
        : QProgressDialog(owner)
    {
        // Qt makes this connection by name, so only a disconnect by name undoes it.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        emit canceled();
    }
};

}  // namespace

ShiftWork::ShiftWork(QWidget* owner)
    : owner_(owner)
{
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(ProgressDelayMilliseconds);
    connect(&progressDelay_, &QTimer::timeout, this, &ShiftWork::ShowProgress);
    progressRefresh_.setInterval(ProgressRefreshMilliseconds);
    connect(&progressRefresh_, &QTimer::timeout, this, &ShiftWork::UpdateProgress);
}

ShiftWork::~ShiftWork() = default;

void ShiftWork::Run(Work& work)
{
    Q_ASSERT_X(!work_, "ShiftWork::Run", "one work at a time: TransferBuffer is shared");
    QEventLoop loop;
    if (!work.Start([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); }))
        return;
    work_ = &work;
    if (work.ShowsProgress())
        progressDelay_.start();
    loop.exec();
    if (!work.Finished())
        work.Cancel();
    work.Wait();
    HideProgress();
    work_ = nullptr;
}

void ShiftWork::HideProgress()
{
    progressDelay_.stop();
    progressRefresh_.stop();
    progress_.reset();
}

void ShiftWork::Cancel()
{
    if (!work_ || work_->Cancelled())
        return;
    work_->Cancel();
    if (progress_) {
        UpdateProgress();
        if (QAbstractButton* cancel = progress_->findChild<QAbstractButton*>())
            cancel->setEnabled(false);
    }
}

void ShiftWork::ShowProgress()
{
    // Not application-modal: the windows stay usable beside it.
    showedProgress_ = true;
    progress_ = std::make_unique<CancellableProgress>(owner_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowRole(QStringLiteral("Progress"));
    progress_->setWindowTitle(QGuiApplication::applicationDisplayName());
    progress_->setCancelButtonText(QString::fromUtf8(ebo::Japanese(N_("Cancel"))));
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    // The bar is what a screen reader reads out; its name says what it measures.
    progress_->setBar(new QProgressBar(progress_.get()));
    connect(progress_.get(), &QProgressDialog::canceled, this, &ShiftWork::Cancel);
    UpdateProgress();
    progress_->show();
    progressRefresh_.start();
}

void ShiftWork::UpdateProgress()
{
    if (const std::optional<int> steps = work_->Steps(ProgressSteps)) {
        progress_->setRange(0, ProgressSteps);
        progress_->setValue(*steps);
    } else {
        progress_->setRange(0, 0);  // size unknown: a busy bar, bytes only
    }
    progress_->findChild<QProgressBar*>()->setAccessibleName(QString::fromStdString(work_->Line()));
    progress_->setLabelText(QString::fromStdString(work_->Text()));
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/ShiftWork.h"

#include "common/ProgressFigures.h"
#include "platform/posix/Exception.h"
#include "platform/posix/NameResolution.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/QtFormat.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>

#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace ebo {
namespace {

constexpr const char* LockingLabel = "%s を施錠しています";
constexpr const char* UnlockingLabel = "%s を開錠しています";
constexpr const char* SyncingLine = "ディスクに書き出しています";
constexpr const char* CancellingLine = "キャンセルしています";
constexpr int ProgressRefreshMilliseconds = 100;
constexpr int ProgressSteps = 1000;

QString MebibytesText(std::uint64_t bytes) { return QString::fromStdString(Mebibytes(bytes)); }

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

ShiftResult ShiftWork::Run(const QString& source, const QString& destination, KeyByte key, ShiftDirection direction)
{
    return Run(
        source, direction,
        [source = NameBytes(source).toStdString(), destination = NameBytes(destination).toStdString(), key,
         direction](const ShiftOptions& options) { return ShiftFile(source, destination, key, direction, options); });
}

ShiftResult ShiftWork::Run(const QString& source, ShiftDirection direction, const Work& work)
{
    Q_ASSERT_X(!running_, "ShiftWork::Run", "one transform at a time: TransferBuffer is shared");
    stopRequest_.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!stopRequest_.Valid())
        return {ShiftFailure::WriteDestination, errno};
    running_ = true;
    cancelled_ = false;
    done_ = 0;
    total_ = 0;
    finishing_ = false;
    shownName_ = ShownName(BaseName(source));
    direction_ = direction;
    if (batchCount_ > 0)
        ++batchIndex_;

    ShiftOptions options;  // the window's: replace after asking, always synced
    options.stopRequest = stopRequest_.Get();
    options.progress = [this](std::uint64_t done, std::uint64_t total) {
        total_ = total;
        done_ = done;
    };
    options.finishing = [this] { finishing_ = true; };

    QEventLoop loop;
    ShiftResult result;
    std::atomic<bool> workDone {false};
    std::thread worker([&] {
        result = work(options);
        workDone = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (progress_) {
        progress_->findChild<QProgressBar*>()->setAccessibleName(WorkLine());
        if (QAbstractButton* cancel = progress_->findChild<QAbstractButton*>())
            cancel->setEnabled(true);
        UpdateProgress();
    } else {
        progressDelay_.start();
    }
    loop.exec();
    // The loop may end early, as the application quits: the work is then
    // cancelled, and waited for, so that it is undone before anything else.
    if (!workDone)
        Cancel();
    worker.join();

    if (batchCount_ == 0)
        HideProgress();
    stopRequest_.Reset();
    running_ = false;
    return result;
}

namespace {

std::optional<FileStart> StartOfFile(const std::string& name)
{
    ResolveFailure failure;
    const UniqueFd input(OpenForReading(name, &failure));
    int error = 0;
    return input.Valid() ? StartOfRegularFile(input.Get(), &error) : std::nullopt;
}

}  // namespace

template <typename Task> auto ShiftWork::OnItsOwnThread(Task task)
{
    Q_ASSERT(!running_);
    running_ = true;
    QEventLoop loop;
    decltype(task()) result {};
    std::thread worker([&] {
        result = task();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    running_ = false;
    return result;
}

KeyCheck ShiftWork::CheckKeyOf(const QString& source, KeyByte key)
{
    return OnItsOwnThread([name = NameBytes(source).toStdString(), key]() -> KeyCheck {
        const auto start = StartOfFile(name);
        return start ? CheckKey(start->bytes.data(), start->bytes.size(), start->fileSize, key) : KeyCheck {};
    });
}

std::optional<KeyGuess> ShiftWork::GuessKeyOf(const QString& source)
{
    return OnItsOwnThread([name = NameBytes(source).toStdString()]() -> std::optional<KeyGuess> {
        const auto start = StartOfFile(name);
        return start ? std::optional(GuessKey(start->bytes.data(), start->bytes.size(), start->fileSize))
                     : std::nullopt;
    });
}

void ShiftWork::BeginBatch(int count)
{
    Q_ASSERT(!running_ && count > 0);
    batchCount_ = count;
    batchIndex_ = 0;
}

void ShiftWork::EndBatch()
{
    Q_ASSERT(!running_);
    HideProgress();
    batchCount_ = 0;
    batchIndex_ = 0;
}

void ShiftWork::HideProgress()
{
    progressDelay_.stop();
    progressRefresh_.stop();
    progress_.reset();
}

void ShiftWork::Cancel()
{
    if (!running_ || cancelled_)
        return;
    cancelled_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopRequest_.Get(), &one, sizeof one);
    if (progress_) {
        UpdateProgress();
        if (QAbstractButton* cancel = progress_->findChild<QAbstractButton*>())
            cancel->setEnabled(false);
    }
}

void ShiftWork::ShowProgress()
{
    // Not application-modal: the windows stay usable beside it.
    progress_ = std::make_unique<CancellableProgress>(owner_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowRole(QStringLiteral("Progress"));
    progress_->setWindowTitle(QGuiApplication::applicationDisplayName());
    progress_->setCancelButtonText(QStringLiteral("キャンセル"));
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    // The bar is what a screen reader reads out; its name says what it measures.
    auto* bar = new QProgressBar(progress_.get());
    bar->setAccessibleName(WorkLine());
    progress_->setBar(bar);
    connect(progress_.get(), &QProgressDialog::canceled, this, &ShiftWork::Cancel);
    UpdateProgress();
    progress_->show();
    progressRefresh_.start();
}

QString ShiftWork::WorkLine() const
{
    const QString line = Format(direction_ == ShiftDirection::Lock ? LockingLabel : UnlockingLabel, shownName_);
    if (batchCount_ == 0)
        return line;
    return QStringLiteral("(%1/%2) ").arg(batchIndex_).arg(batchCount_) + line;
}

void ShiftWork::UpdateProgress()
{
    const std::uint64_t done = done_;
    const std::uint64_t total = total_;
    const int steps =
        total > 0 ? static_cast<int>(std::min<std::uint64_t>(done * ProgressSteps / total, ProgressSteps)) : 0;
    if (total > 0) {
        progress_->setRange(0, ProgressSteps);
        progress_->setValue(steps);
    } else {
        progress_->setRange(0, 0);  // size unknown: a busy bar, bytes only
    }
    QString text = WorkLine() + "\n";
    if (cancelled_)
        text += QString::fromUtf8(CancellingLine);
    else if (finishing_)
        text += QString::fromUtf8(SyncingLine);
    else if (total > 0)
        text += MebibytesText(done) + " / " + MebibytesText(total) + QStringLiteral(" (%1%)").arg(Percent(done, total));
    else
        text += MebibytesText(done);
    progress_->setLabelText(text);
}

}  // namespace ebo

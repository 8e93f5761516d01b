// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/ShiftWork.h"

#include "platform/posix/Exception.h"
#include "platform/qt/QtFormat.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace ebo {
namespace {

constexpr const char* LockingLabel = "%s を施錠しています";
constexpr const char* UnlockingLabel = "%s を開錠しています";
constexpr int ProgressRefreshMilliseconds = 100;
constexpr int ProgressSteps = 1000;
constexpr double MiB = 1024.0 * 1024.0;

QString Mebibytes(std::uint64_t bytes) { return QString::number(static_cast<double>(bytes) / MiB, 'f', 1) + " MiB"; }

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
    Q_ASSERT_X(!running_, "ShiftWork::Run", "one transform at a time: TransferBuffer is shared");
    stopRequest_.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!stopRequest_.Valid())
        return {ShiftFailure::WriteDestination, errno};
    running_ = true;
    done_ = 0;
    total_ = 0;
    shownName_ = QFileInfo(source).fileName();
    direction_ = direction;

    ShiftOptions options;  // the window's: replace after asking, always synced
    options.stopRequest = stopRequest_.Get();
    options.progress = [this](std::uint64_t done, std::uint64_t total) {
        total_ = total;
        done_ = done;
    };
    const std::string sourceName = QFile::encodeName(source).toStdString();
    const std::string destinationName = QFile::encodeName(destination).toStdString();

    QEventLoop loop;
    ShiftResult result;
    std::thread worker([&] {
        result = ShiftFile(sourceName, destinationName, key, direction, options);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    progressDelay_.start();
    loop.exec();
    worker.join();

    progressDelay_.stop();
    progressRefresh_.stop();
    progress_.reset();
    stopRequest_.Reset();
    running_ = false;
    return result;
}

void ShiftWork::Cancel()
{
    if (!running_)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopRequest_.Get(), &one, sizeof one);
}

void ShiftWork::ShowProgress()
{
    // Not application-modal: the windows stay usable beside it.
    progress_ = std::make_unique<QProgressDialog>(owner_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowRole(QStringLiteral("Progress"));
    progress_->setWindowTitle(QGuiApplication::applicationDisplayName());
    progress_->setCancelButtonText(QStringLiteral("キャンセル"));
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    connect(progress_.get(), &QProgressDialog::canceled, this, &ShiftWork::Cancel);
    UpdateProgress();
    progress_->show();
    progressRefresh_.start();
}

void ShiftWork::UpdateProgress()
{
    const std::uint64_t done = done_;
    const std::uint64_t total = total_;
    QString text =
        Format(direction_ == ShiftDirection::Lock ? LockingLabel : UnlockingLabel, shownName_) + "\n" + Mebibytes(done);
    if (total > 0) {
        const int steps = static_cast<int>(std::min<std::uint64_t>(done * ProgressSteps / total, ProgressSteps));
        text += " / " + Mebibytes(total) + QStringLiteral(" (%1%)").arg(steps / 10);
        progress_->setRange(0, ProgressSteps);
        progress_->setValue(steps);
    } else {
        progress_->setRange(0, 0);  // size unknown: a busy bar, bytes only
    }
    progress_->setLabelText(text);
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/Unit1.h"

#include "common/Key.h"
#include "common/Messages.h"
#include "common/Naming.h"
#include "platform/posix/TemporaryNames.h"
#include "platform/qt/ExceptionDisplay.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/QtFormat.h"
#include "platform/qt/Question.h"
#include "ui/FormLook.h"
#include "ui/Unit2.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

TForm1* Form1 = nullptr;

using ebo::Guarded;

namespace {

constexpr const char* ReplaceQuestion = "'%s' は既にあります。置き換えますか?";
constexpr const char* LockedNote = "%s に施錠しました";
constexpr const char* UnlockedNote = "%s に開錠しました";
constexpr int NoteMilliseconds = 5000;
constexpr const char* DroppedFolderMessage = "'%s' はフォルダーです。ファイルを落としてください";

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setupUi(this);
    ebo::ApplyFormLook(this, QString::fromLatin1(ebo::MainIconResource), QPoint(200, 106));
    // As the designed platform opens a form: the first edit's text selected,
    // so that typing replaces the default key.
    Edit1->selectAll();
    // A Japanese input method in full-width mode would type "１２" here.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    ebo::PressFocusedButtonOnEnter(this);
    setAcceptDrops(true);
    // A file dropped on the key field would type its URL into the key; the
    // window's own rule takes it instead, as on the designed platform, whose
    // edit fields take no drops.
    Edit1->setAcceptDrops(false);

    NoteTimer.setSingleShot(true);
    NoteTimer.setInterval(NoteMilliseconds);
    connect(&NoteTimer, &QTimer::timeout, this, &TForm1::ClearNote);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Close1, &QAction::triggered, this, Guarded([this] { Close1Click(); }));
    connect(Tutorial1, &QAction::triggered, this, Guarded([this] { Tutorial1Click(); }));
}

// While a command works, another is ignored rather than queued.
void TForm1::Button1Click()
{
    if (!ShiftWork1.Running())
        ShiftChosenFiles(ebo::ShiftDirection::Lock);
}

void TForm1::Button2Click()
{
    if (!ShiftWork1.Running())
        ShiftChosenFiles(ebo::ShiftDirection::Unlock);
}

void TForm1::Close1Click()
{
    if (ShiftWork1.Running()) {
        afterWork_ = AfterWork::Exit;
        ShiftWork1.Cancel();
        return;
    }
    // The normal process exit: no close query, nothing to save.
    std::exit(0);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!ShiftWork1.Running()) {
        event->accept();
        return;
    }
    if (afterWork_ == AfterWork::Stay)
        afterWork_ = AfterWork::Close;
    ShiftWork1.Cancel();
    event->ignore();
}

void TForm1::EndBySignal(int signal)
{
    if (signal == SIGINT || signal == SIGHUP || signal == SIGTERM) {
        close();
        return;
    }
    if (!ShiftWork1.Running())
        ebo::DieOfSignal(signal);
    afterWork_ = AfterWork::DieOfSignal;
    endingSignal_ = signal;
    ShiftWork1.Cancel();
}

// Once the cancelled work has removed what it wrote.
void TForm1::LeaveAfterWork()
{
    if (afterWork_ == AfterWork::Exit)
        std::exit(0);
    if (afterWork_ == AfterWork::DieOfSignal)
        ebo::DieOfSignal(endingSignal_);
    afterWork_ = AfterWork::Stay;
    close();
}

namespace {

// The first local file of a drag, if it has one: its name as bytes, from
// the raw list, since QUrl would turn a Shift_JIS name into U+FFFD.
std::optional<QString> DraggedFile(const QMimeData* data)
{
    const QStringList files = ebo::LocalFilesOfUriList(data->data(QStringLiteral("text/uri-list")));
    if (files.isEmpty())
        return std::nullopt;
    return files.constFirst();
}

bool StatName(const QString& name, struct stat* info) { return ::stat(ebo::NameBytes(name).constData(), info) == 0; }

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!ShiftWork1.Running() && DraggedFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::optional<QString> file = DraggedFile(event->mimeData());
    if (ShiftWork1.Running() || !file)
        return;
    event->acceptProposedAction();
    QWidget* target = childAt(event->position().toPoint());
    // After the drop has finished: the drag's source waits for it.
    QTimer::singleShot(
        0, this, Guarded([this, file = *file, target] {
            // A command may have started meanwhile.
            if (ShiftWork1.Running())
                return;
            struct stat info { };
            if (StatName(file, &info) && S_ISDIR(info.st_mode)) {
                throw ebo::Exception(ebo::Format(DroppedFolderMessage, ebo::ShownName(file).toStdString()));
            }
            if (target == Button1 || target == Button2) {
                ShiftChosenFiles(target == Button1 ? ebo::ShiftDirection::Lock : ebo::ShiftDirection::Unlock, file);
            } else {
                OpenDialog1.FileName = file;
            }
        }));
}

void TForm1::Tutorial1Click()
{
    Q_ASSERT(Form2);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::SuggestDestination(ebo::ShiftDirection direction)
{
    SaveDialog1.FileName = direction == ebo::ShiftDirection::Lock
        ? ebo::NameFromBytes(
              QByteArray::fromStdString(ebo::LockedName(ebo::NameBytes(OpenDialog1.FileName).toStdString())))
        : OpenDialog1.FileName;
}

void TForm1::ShiftChosenFiles(ebo::ShiftDirection direction, const std::optional<QString>& droppedSource)
{
    // A bad key ends the command before any dialog.
    const ebo::KeyByte key = ebo::KeyByteFromText(Edit1->text().toStdString());

    // A cancelled source dialog is not the end: the previous name stays.
    if (droppedSource) {
        OpenDialog1.FileName = *droppedSource;
        SuggestDestination(direction);
    } else if (OpenDialog1.Execute()) {
        SuggestDestination(direction);
    }
    if (!SaveDialog1.Execute() || !MayWriteChosenDestination())
        return;

    const ebo::ShiftResult result = ShiftWork1.Run(OpenDialog1.FileName, SaveDialog1.FileName, key, direction);
    if (afterWork_ != AfterWork::Stay) {
        LeaveAfterWork();
        return;
    }
    std::string message;
    if (!result.Succeeded() && result.failure != ebo::ShiftFailure::Cancelled)
        message = ebo::FailureMessage(result, ebo::ShownName(OpenDialog1.FileName).toStdString(),
                                      ebo::ShownName(SaveDialog1.FileName).toStdString(), ebo::WindowFailureTexts,
                                      [](int error) { return std::string(std::strerror(error)); });
    if (result.Succeeded())
        ShowNote(direction == ebo::ShiftDirection::Lock ? LockedNote : UnlockedNote,
                 ebo::ShownName(ebo::BaseName(SaveDialog1.FileName)));
    // Even a good result: what could not be cleaned away is the user's to know.
    if (!result.leftBehind.empty())
        message += (message.empty() ? "" : "\n") +
            ebo::Format(ebo::WindowFailureTexts.leftBehind,
                        ebo::ShownName(ebo::NameFromBytes(QByteArray::fromStdString(result.leftBehind))).toStdString());
    if (!message.empty())
        throw ebo::Exception(message);
}

// The save dialog itself never asks; replacing another file is asked here,
// since its content would be gone for good. Writing into the source itself,
// as the unlock suggestion leads to, is undone by the opposite command and
// is not asked.
bool TForm1::MayWriteChosenDestination()
{
    const QString& destination = SaveDialog1.FileName;
    struct stat target {
    }, source {};
    const bool replacesAFile = StatName(destination, &target) && S_ISREG(target.st_mode);
    // Nothing is written when the source cannot be read; no need to ask then.
    const bool sourceReadable = StatName(OpenDialog1.FileName, &source) && !S_ISDIR(source.st_mode);
    if (!replacesAFile || !sourceReadable || (source.st_dev == target.st_dev && source.st_ino == target.st_ino))
        return true;
    return ebo::AskYesNo(this, ebo::Format(ReplaceQuestion, ebo::ShownName(destination)));
}

// One line below the buttons, the name shortened in the middle to fit, and
// told whole to screen readers.
void TForm1::ShowNote(const char* format, const QString& name)
{
    const QString text = ebo::Format(format, name);
    const QFontMetrics metrics = Label2->fontMetrics();
    const int roomForName = Label2->width() - metrics.horizontalAdvance(ebo::Format(format, {}));
    Label2->setText(ebo::Format(format, metrics.elidedText(name, Qt::ElideMiddle, roomForName)));
    Label2->setAccessibleName(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(Label2, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent alert(Label2, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    NoteTimer.start();
}

void TForm1::ClearNote()
{
    Label2->clear();
    Label2->setAccessibleName({});
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/Unit1.h"

#include "base/Key.h"
#include "platform/posix/TemporaryNames.h"
#include "ui/FormLook.h"
#include "ui/Unit2.h"
#include "ui/support/ExceptionDisplay.h"
#include "ui/support/FileNames.h"
#include "ui/support/QtFormat.h"
#include "ui/support/Question.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cstdlib>

TForm1* Form1 = nullptr;

using ebo::Guarded;

namespace {

constexpr int NoteMilliseconds = 5000;

// The local files of a drag: their names as bytes, from the raw list, since
// QUrl would turn a Shift_JIS name into U+FFFD.
QStringList DraggedFiles(const QMimeData* data)
{
    return ebo::LocalFilesOfUriList(data->data(QStringLiteral("text/uri-list")));
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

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
    connect(FindKey1, &QAction::triggered, this, Guarded([this] { FindKey1Click(); }));
    connect(Close1, &QAction::triggered, this, Guarded([this] { Close1Click(); }));
    connect(Tutorial1, &QAction::triggered, this, Guarded([this] { Tutorial1Click(); }));
}

void TForm1::Button1Click()
{
    BeginCommand();
    Leave(flow_.Lock());
}

void TForm1::Button2Click()
{
    BeginCommand();
    Leave(flow_.Unlock());
}

void TForm1::FindKey1Click()
{
    BeginCommand();
    Leave(flow_.FindKey());
}

// The note of the last command goes as the next one starts, if it is
// still there.
void TForm1::BeginCommand()
{
    if (flow_.Busy())
        return;
    ClearNote();
    ShiftWork1.Forget();
}

// The normal process exit: no close query, nothing to save.
void TForm1::Close1Click() { Leave(flow_.Exit()); }

void TForm1::closeEvent(QCloseEvent* event)
{
    if (flow_.MayClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::EndBySignal(int signal) { Leave(flow_.EndBySignal(signal)); }

void TForm1::RunOnFiles(ebo::ShiftDirection direction, const std::vector<std::string>& files)
{
    BeginCommand();
    Leave(flow_.Drop(files,
                     direction == ebo::ShiftDirection::Lock ? ebo::WindowFlow::DropTarget::LockButton
                                                            : ebo::WindowFlow::DropTarget::UnlockButton));
}

void TForm1::Leave(const ebo::Departure& departure)
{
    switch (departure.kind) {
    case ebo::Departure::Stay:
        break;
    case ebo::Departure::CloseWindow:
        close();
        break;
    case ebo::Departure::ExitProgram:
        std::exit(0);
    case ebo::Departure::DieOfSignal:
        ebo::DieOfSignal(departure.signal);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!flow_.Busy() && !DraggedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = DraggedFiles(event->mimeData());
    if (flow_.Busy() || files.isEmpty())
        return;
    event->acceptProposedAction();
    QWidget* target = childAt(event->position().toPoint());
    std::vector<std::string> names;
    for (const QString& file : files)
        names.push_back(ebo::NameBytes(file).toStdString());
    const auto on = target == Button1 ? ebo::WindowFlow::DropTarget::LockButton
        : target == Button2           ? ebo::WindowFlow::DropTarget::UnlockButton
                                      : ebo::WindowFlow::DropTarget::Elsewhere;
    // After the drop has finished: the drag's source waits for it. A
    // command may have started meanwhile; the flow then ignores the drop.
    QTimer::singleShot(0, this, Guarded([this, names, on] {
                           BeginCommand();
                           Leave(flow_.Drop(names, on));
                       }));
}

void TForm1::Tutorial1Click()
{
    Q_ASSERT(Form2);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

std::string TForm1::KeyText() const { return Edit1->text().toStdString(); }

void TForm1::SetKeyText(const std::string& text) { Edit1->setText(FromUtf8(text)); }

std::string TForm1::RememberedName(ebo::FileDialogKind dialog) const
{
    const ebo::TFileDialog& shown =
        dialog == ebo::FileDialogKind::Open ? static_cast<const ebo::TFileDialog&>(OpenDialog1) : SaveDialog1;
    return ebo::NameBytes(shown.FileName).toStdString();
}

void TForm1::SetRememberedName(ebo::FileDialogKind dialog, const std::string& name)
{
    ebo::TFileDialog& shown =
        dialog == ebo::FileDialogKind::Open ? static_cast<ebo::TFileDialog&>(OpenDialog1) : SaveDialog1;
    shown.FileName = ebo::NameFromBytes(QByteArray::fromStdString(name));
}

bool TForm1::ExecuteFileDialog(ebo::FileDialogKind dialog)
{
    return dialog == ebo::FileDialogKind::Open ? OpenDialog1.Execute() : SaveDialog1.Execute();
}

bool TForm1::AskYesNo(const std::string& question) { return ebo::AskYesNo(this, FromUtf8(question)); }

int TForm1::AskChoice(const std::string& question, const std::array<std::string, 3>& answers)
{
    return ebo::AskChoice(this, FromUtf8(question), {FromUtf8(answers[0]), FromUtf8(answers[1]), FromUtf8(answers[2])});
}

void TForm1::ShowError(const std::string& message) { ebo::ShowException(ebo::Exception(message)); }

void TForm1::ShowInformation(const std::string& message) { ebo::ShowInformation(FromUtf8(message)); }

// One line below the buttons, the name shortened in the middle to fit, and
// told whole to screen readers.
void TForm1::ShowNote(const ebo::Note& note)
{
    const QString name = FromUtf8(note.name);
    const char* format = note.format.c_str();
    const QString text = ebo::Format(format, name);
    const QFontMetrics metrics = Label2->fontMetrics();
    const int roomForName = Label2->width() - metrics.horizontalAdvance(ebo::Format(format, QString()));
    Label2->setText(ebo::Format(format, metrics.elidedText(name, Qt::ElideMiddle, roomForName)));
    Label2->setAccessibleName(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(Label2, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent alert(Label2, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // After a work long enough for a progress window, the note stays until
    // the next command: its user may have looked away meanwhile.
    NoteTimer.stop();
    if (!ShiftWork1.ShowedProgress())
        NoteTimer.start();
}

void TForm1::RunWork(ebo::Work& work) { ShiftWork1.Run(work); }

void TForm1::ClearNote()
{
    Label2->clear();
    Label2->setAccessibleName({});
}

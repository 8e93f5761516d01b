// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/Unit1.h"

#include "batch/BatchPlan.h"
#include "common/JapaneseTexts.h"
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
#include <utility>

TForm1* Form1 = nullptr;

using ebo::Guarded;

namespace {

constexpr const char* ReplaceQuestion = "'%s' は既にあります。置き換えますか?";
constexpr const char* LockedNote = "%s に施錠しました";
constexpr const char* UnlockedNote = "%s に開錠しました";
constexpr int NoteMilliseconds = 5000;
constexpr const char* DroppedFolderMessage = "'%s' はフォルダーです。ファイルを落としてください";
// Several files or a folder dropped on a button.
constexpr const char* LockFolderQuestion = "%s 個のファイルを施錠します。よろしいですか?";
constexpr const char* UnlockFolderQuestion = "%s 個のファイルを開錠します。よろしいですか?";
constexpr const char* ReplaceSeveralQuestion = "次のファイルは既にあります。置き換えますか?";
constexpr const char* LockedSeveralNote = "%s 個のファイルを施錠しました";
constexpr const char* UnlockedSeveralNote = "%s 個のファイルを開錠しました";
constexpr const char* NothingToLockMessage = "施錠するファイルがありません";
constexpr const char* NothingToUnlockMessage = "開錠するファイルがありません";
constexpr const char* SkippedLockedMessage = "名前が既に ebo で終わっているので飛ばしました:";
constexpr const char* SkippedUnlockedMessage = "名前が ebo で終わっていないので飛ばしました:";
constexpr const char* UnreadableFolderMessage = "フォルダー '%s' を読み込めません";
constexpr const char* CancelledSeveralMessage = "キャンセルしました。'%s' は元のままです。";
constexpr const char* FinishedBeforeCancelMessage = "書き終えたファイル:";
constexpr const char* NotStartedMessage = "書き込まなかったファイル:";
constexpr const char* KeyFoundQuestion = "'%s' の鍵はおそらく %s です (%s)。鍵の欄に入れますか?";
constexpr const char* KeyNotFoundMessage = "'%s' の鍵は推測できませんでした";  // the full stop comes with the box
constexpr const char* BetterKeyQuestion =
    "'%s' を鍵 %s で開錠すると既知の形式になりません。鍵 %s なら %s になります。どうしますか?";
constexpr const char* NotLockedMessage = "'%s' は施錠されていないようです (%s)";  // the full stop comes with the box
constexpr const char* UnlockNotLockedQuestion = "'%s' は施錠されていないようです (%s)。開錠しますか?";
constexpr const char* UnlockWithKeyAnswer = "鍵 %s で開錠";
constexpr const char* UnlockWithTypedKeyAnswer = "鍵 %s のまま開錠";
constexpr const char* CancelAnswer = "キャンセル";
constexpr int ListedNamesAtMost = 10;
constexpr const char* MoreNamesLine = "ほか %s 個";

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

// The local files of a drag: their names as bytes, from the raw list, since
// QUrl would turn a Shift_JIS name into U+FFFD.
QStringList DraggedFiles(const QMimeData* data)
{
    return ebo::LocalFilesOfUriList(data->data(QStringLiteral("text/uri-list")));
}

bool StatName(const QString& name, struct stat* info) { return ::stat(ebo::NameBytes(name).constData(), info) == 0; }

bool IsFolder(const QString& name) { return ebo::IsFolderToGoThrough(ebo::NameBytes(name).toStdString()); }

// What the key finder sees, in the window's Japanese.
QString KindName(ebo::DataKind kind) { return QString::fromUtf8(ebo::Japanese(ebo::EnglishKindName(kind))); }

// Names one per line, as many as a box can show, the rest counted.
QString ListedNames(const QStringList& names)
{
    QString lines;
    for (qsizetype i = 0; i < names.size() && i < ListedNamesAtMost; ++i)
        lines += QStringLiteral("\n'%1'").arg(ebo::ShownName(names[i]));
    if (names.size() > ListedNamesAtMost)
        lines += "\n" + ebo::Format(MoreNamesLine, QString::number(names.size() - ListedNamesAtMost));
    return lines;
}

QString NameOf(const std::string& bytes) { return ebo::NameFromBytes(QByteArray::fromStdString(bytes)); }

QString FailureText(const ebo::ShiftResult& result, const QString& source, const QString& destination)
{
    return QString::fromStdString(ebo::FailureMessage(
        result, ebo::ShownName(source).toStdString(), ebo::ShownName(destination).toStdString(),
        ebo::WindowFailureTexts, [](int error) { return std::string(std::strerror(error)); },
        [](const std::string& name) { return ebo::ShownName(NameOf(name)).toStdString(); }));
}

// What could not be cleaned away, even after a good result, is the user's to know.
QString LeftBehindText(const ebo::ShiftResult& result)
{
    return ebo::Format(ebo::WindowFailureTexts.leftBehind, ebo::ShownName(NameOf(result.leftBehind)));
}

// What a drop of several files or of a folder on a button will do, and the
// lines of the final message that it already knows: skipped names and
// unreadable folders.
struct DroppedPlan {
    ebo::BatchPlan batch;
    QStringList existing;  // destinations already there
    QStringList problems;
};

DroppedPlan PlanDroppedFiles(ebo::ShiftDirection direction, const QStringList& dropped)
{
    std::vector<std::string> names;
    for (const QString& name : dropped)
        names.push_back(ebo::NameBytes(name).toStdString());
    DroppedPlan plan {ebo::PlanBatch(direction, names), {}, {}};
    for (const ebo::BatchPlan::Unreadable& folder : plan.batch.unreadable)
        plan.problems << ebo::Format(UnreadableFolderMessage, ebo::ShownName(NameOf(folder.folder))) + ": " +
                QString::fromLocal8Bit(std::strerror(folder.error));
    for (const ebo::PlannedFile& file : plan.batch.files) {
        if (file.destinationExists)
            plan.existing << NameOf(file.destination);
    }
    QStringList skipped;
    for (const std::string& name : plan.batch.skipped)
        skipped << NameOf(name);
    if (!skipped.isEmpty())
        plan.problems << QString::fromUtf8(direction == ebo::ShiftDirection::Lock ? SkippedLockedMessage
                                                                                  : SkippedUnlockedMessage) +
                ListedNames(skipped);
    return plan;
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!ShiftWork1.Running() && !DraggedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = DraggedFiles(event->mimeData());
    if (ShiftWork1.Running() || files.isEmpty())
        return;
    event->acceptProposedAction();
    QWidget* target = childAt(event->position().toPoint());
    // After the drop has finished: the drag's source waits for it.
    QTimer::singleShot(0, this, Guarded([this, files, target] {
                           // A command may have started meanwhile.
                           if (ShiftWork1.Running())
                               return;
                           const bool onAButton = target == Button1 || target == Button2;
                           const auto direction =
                               target == Button1 ? ebo::ShiftDirection::Lock : ebo::ShiftDirection::Unlock;
                           if (onAButton && (files.size() > 1 || IsFolder(files.constFirst()))) {
                               ShiftDroppedFiles(direction, files);
                           } else if (IsFolder(files.constFirst())) {
                               throw ebo::Exception(
                                   ebo::Format(DroppedFolderMessage, ebo::ShownName(files.constFirst()).toStdString()));
                           } else if (onAButton) {
                               ShiftChosenFiles(direction, files.constFirst());
                           } else {
                               OpenDialog1.FileName = files.constFirst();
                           }
                       }));
}

void TForm1::FindKey1Click()
{
    if (ShiftWork1.Running() || !OpenDialog1.Execute())
        return;
    const QString& file = OpenDialog1.FileName;
    const std::optional<ebo::KeyGuess> guess = ShiftWork1.GuessKeyOf(file);
    if (!guess || !guess->told)
        throw ebo::Exception(ebo::Format(KeyNotFoundMessage, ebo::ShownName(file)).toStdString());
    const ebo::KeyCandidate& best = guess->candidates.front();
    if (best.key == 0)
        throw ebo::Exception(
            ebo::Format(NotLockedMessage, {ebo::ShownName(file).toStdString(), KindName(best.kind).toStdString()}));
    if (ebo::AskYesNo(this,
                      QString::fromStdString(ebo::Format(KeyFoundQuestion,
                                                         {ebo::ShownName(file).toStdString(), std::to_string(best.key),
                                                          KindName(best.kind).toStdString()}))))
        Edit1->setText(QString::number(best.key));
}

// Each file where ebo-cli would put it, with no save dialog: NAME locks to
// NAMEebo, NAMEebo unlocks to NAME; a folder stands for the regular files
// below it. One question before anything is written, one progress window,
// one note, and one message for what went wrong.
void TForm1::ShiftDroppedFiles(ebo::ShiftDirection direction, const QStringList& dropped)
{
    const bool locking = direction == ebo::ShiftDirection::Lock;
    const ebo::KeyByte key = ebo::KeyByteFromText(Edit1->text().toStdString());
    DroppedPlan plan = PlanDroppedFiles(direction, dropped);
    const std::vector<ebo::PlannedFile>& files = plan.batch.files;
    QStringList& problems = plan.problems;

    if (files.empty()) {
        problems.prepend(QString::fromUtf8(locking ? NothingToLockMessage : NothingToUnlockMessage));
        throw ebo::Exception(problems.join('\n').toStdString());
    }
    if (plan.batch.folderGiven &&
        !ebo::AskYesNo(this,
                       ebo::Format(locking ? LockFolderQuestion : UnlockFolderQuestion,
                                   QString::number(static_cast<qsizetype>(files.size())))))
        return;
    if (!plan.existing.isEmpty() &&
        !ebo::AskYesNo(this, QString::fromUtf8(ReplaceSeveralQuestion) + ListedNames(plan.existing)))
        return;

    QStringList finished;
    std::optional<std::size_t> cancelledAt;
    ShiftWork1.BeginBatch(static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ebo::PlannedFile& file = files[i];
        const ebo::ShiftResult result =
            ShiftWork1.Run(NameOf(file.source), direction, [&file, key, direction](const ebo::ShiftOptions& options) {
                return ebo::ShiftPlannedFile(file, key, direction, options);
            });
        if (afterWork_ != AfterWork::Stay) {
            ShiftWork1.EndBatch();
            LeaveAfterWork();
            return;
        }
        if (result.Succeeded())
            finished << NameOf(file.destination);
        else if (result.failure == ebo::ShiftFailure::Cancelled)
            cancelledAt = i;
        else
            problems << FailureText(result, NameOf(file.source), NameOf(file.destination));
        if (!result.leftBehind.empty())
            problems << LeftBehindText(result);
        if (cancelledAt)
            break;
    }
    ShiftWork1.EndBatch();

    if (!finished.isEmpty())
        ShowNote(locking ? LockedSeveralNote : UnlockedSeveralNote, QString::number(finished.size()));
    if (cancelledAt) {
        QString cancelled =
            ebo::Format(CancelledSeveralMessage, ebo::ShownName(NameOf(files[*cancelledAt].destination)));
        if (!finished.isEmpty())
            cancelled += "\n" + QString::fromUtf8(FinishedBeforeCancelMessage) + ListedNames(finished);
        QStringList notStarted;
        for (std::size_t i = *cancelledAt + 1; i < files.size(); ++i)
            notStarted << NameOf(files[i].destination);
        if (!notStarted.isEmpty())
            cancelled += "\n" + QString::fromUtf8(NotStartedMessage) + ListedNames(notStarted);
        problems.prepend(cancelled);
    }
    if (!problems.isEmpty())
        throw ebo::Exception(problems.join('\n').toStdString());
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
    ebo::KeyByte chosenKey = key;
    if (!SaveDialog1.Execute() || !MayWriteChosenDestination() ||
        (direction == ebo::ShiftDirection::Unlock && !MayUnlockWithTheKey(&chosenKey)))
        return;

    const ebo::ShiftResult result = ShiftWork1.Run(OpenDialog1.FileName, SaveDialog1.FileName, chosenKey, direction);
    if (afterWork_ != AfterWork::Stay) {
        LeaveAfterWork();
        return;
    }
    QStringList message;
    if (!result.Succeeded() && result.failure != ebo::ShiftFailure::Cancelled)
        message << FailureText(result, OpenDialog1.FileName, SaveDialog1.FileName);
    if (result.Succeeded())
        ShowNote(direction == ebo::ShiftDirection::Lock ? LockedNote : UnlockedNote,
                 ebo::ShownName(ebo::BaseName(SaveDialog1.FileName)));
    if (!result.leftBehind.empty())
        message << LeftBehindText(result);
    if (!message.isEmpty())
        throw ebo::Exception(message.join('\n').toStdString());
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

// An unlock with a key that gives nothing known, while another key is told,
// would turn the file into noise: asked first, with キャンセル the default.
// So is the unlock of a file that seems not locked at all. Nothing is asked
// when the key finder has nothing to say.
bool TForm1::MayUnlockWithTheKey(ebo::KeyByte* key)
{
    const ebo::KeyCheck check = ShiftWork1.CheckKeyOf(OpenDialog1.FileName, *key);
    if (check.readableAsItIs)
        return ebo::AskYesNo(this,
                             QString::fromStdString(ebo::Format(UnlockNotLockedQuestion,
                                                                {ebo::ShownName(OpenDialog1.FileName).toStdString(),
                                                                 KindName(check.readableKind).toStdString()})));
    const std::optional<ebo::KeyCandidate> better = check.better;
    if (!better)
        return true;
    const std::string typed = std::to_string(*key);
    const std::string found = std::to_string(better->key);
    const int choice = ebo::AskChoice(
        this,
        QString::fromStdString(ebo::Format(
            BetterKeyQuestion,
            {ebo::ShownName(OpenDialog1.FileName).toStdString(), typed, found, KindName(better->kind).toStdString()})),
        {QString::fromStdString(ebo::Format(UnlockWithKeyAnswer, found)),
         QString::fromStdString(ebo::Format(UnlockWithTypedKeyAnswer, typed)), QString::fromUtf8(CancelAnswer)});
    if (choice == 0)
        *key = better->key;
    return choice < 2;
}

// One line below the buttons, the name shortened in the middle to fit, and
// told whole to screen readers.
void TForm1::ShowNote(const char* format, const QString& name)
{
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
    NoteTimer.start();
}

void TForm1::ClearNote()
{
    Label2->clear();
    Label2->setAccessibleName({});
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The lock and unlock commands, driven through their buttons with scripted
// file dialogs and a captured exception display, on real files.

#include "support/InjectedFailures.h"
#include "support/Scratch.h"
#include "ui/Unit1.h"
#include "ui/support/ExceptionDisplay.h"
#include "ui/support/FileDialogs.h"
#include "ui/support/FileNames.h"
#include "ui/support/Question.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using ebo::test::Bytes;
using ebo::test::ReadBytes;
using ebo::test::Shifted;
using ebo::test::WriteBytes;

namespace {

QString Q(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

// The caption the error box must have: the program's title, which is the
// name of its executable (this test's, here; "ebo" in the real program).
static QString ExecutableName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

class CommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ebo::test::ScratchDirectory> dir_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ebo::ScriptedFileDialogs> dialogs_;
    std::unique_ptr<ebo::CapturedExceptionDisplay> display_;
    std::unique_ptr<ebo::ScriptedQuestions> questions_;

    void Lock() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }
    void Drop(const std::vector<std::string>& files, QWidget* on)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files)
            urls << QUrl::fromLocalFile(Q(file));
        data.setUrls(urls);
        // File managers offer the names as text too.
        QStringList names;
        for (const QUrl& url : urls)
            names << url.toString();
        data.setText(names.join('\n'));
        DropData(data, on);
    }
    // Delivered as the window system delivers it: to the widget under the
    // point that takes drops, or the nearest parent that does.
    void DropData(const QMimeData& data, QWidget* on)
    {
        form_->show();  // laid out, so that the drop finds the widget under it
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QWidget* target = on;
        while (!target->acceptDrops() && !target->isWindow())
            target = target->parentWidget();
        const QPoint at = on->mapTo(target, on->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    void Unlock() { QTest::mouseClick(form_->Button2, Qt::LeftButton); }
    // Runs act once the progress window is up and its text starts with
    // lineStart, polling from the window's own event loop.
    void OnceProgressShows(QTimer& timer, const std::function<void(QProgressDialog*)>& act,
                           const QString& lineStart = {})
    {
        connect(&timer, &QTimer::timeout, [this, &timer, act, lineStart] {
            QProgressDialog* progress = form_->ShiftWork1.ProgressWindow();
            if (!progress || !progress->isVisible() || !progress->labelText().startsWith(lineStart))
                return;
            timer.stop();
            act(progress);
        });
        timer.start(20);
    }
    std::string Path(const char* name) const { return *dir_ / name; }
    const auto& Shown() const { return dialogs_->ShownDialogs(); }
    const auto& Messages() const { return display_->ShownMessages(); }

private slots:
    // A command that reached a real box would wait for a user forever.
    void initTestCase() { ebo::ForbidRealModalBoxes(); }

    void init()
    {
        dir_ = std::make_unique<ebo::test::ScratchDirectory>();
        form_ = std::make_unique<TForm1>();
        dialogs_ = std::make_unique<ebo::ScriptedFileDialogs>();
        display_ = std::make_unique<ebo::CapturedExceptionDisplay>();
        questions_ = std::make_unique<ebo::ScriptedQuestions>();
    }

    // Everything is reset before anything is compared: a failed comparison
    // ends this function, and must not leave the next row a stand-in short.
    void cleanup()
    {
        const std::size_t unusedDialogAnswers = dialogs_->UnusedAnswers();
        const std::size_t unusedQuestionAnswers = questions_->UnusedAnswers();
        questions_.reset();
        display_.reset();
        dialogs_.reset();
        form_.reset();
        dir_.reset();
        QCOMPARE(unusedDialogAnswers, std::size_t {0});
        QCOMPARE(unusedQuestionAnswers, std::size_t {0});
    }

    void lockThenUnlockRoundTrips()
    {
        const Bytes original = ebo::test::AllByteValues();
        WriteBytes(Path("plain"), original);

        dialogs_->QueueAccept(Q(Path("plain")));
        dialogs_->QueueAcceptPrefilled();
        Lock();
        QCOMPARE(ReadBytes(Path("plainebo")), Shifted(original, 59));

        dialogs_->QueueAccept(Q(Path("plainebo")));
        dialogs_->QueueAccept(Q(Path("restored")));
        Unlock();
        QCOMPARE(ReadBytes(Path("restored")), original);
        QVERIFY(Messages().empty());
    }

    // What the flow tells goes to the program's error box, with its caption
    // and icon and the full stop it adds, over the main window.
    void anErrorIsShownInTheProgramsBox()
    {
        form_->show();
        form_->Edit1->setText("abc");
        Lock();

        QVERIFY(Shown().empty());
        QCOMPARE(Messages().size(), std::size_t {1});
        QCOMPARE(Messages()[0].text, QStringLiteral("'abc' は整数ではありません."));
        QCOMPARE(Messages()[0].icon, QMessageBox::Critical);
        QCOMPARE(Messages()[0].caption, ExecutableName());
        QVERIFY(!Messages()[0].caption.isEmpty());
        QCOMPARE(Messages()[0].owner, form_.get());
    }

    void aNoteSaysWhatWasWritten()
    {
        WriteBytes(Path("Readme.txt"), {1});
        QVERIFY(form_->Label2->text().isEmpty());
        dialogs_->QueueAccept(Q(Path("Readme.txt")));
        dialogs_->QueueAcceptPrefilled();
        Lock();

        QCOMPARE(form_->Label2->text(), QStringLiteral("Readme.txtebo に施錠しました"));
        QCOMPARE(form_->Label2->accessibleName(), form_->Label2->text());
        QVERIFY(form_->NoteTimer.isActive());
        QCOMPARE(form_->NoteTimer.interval(), 5000);
        form_->NoteTimer.start(0);  // the same wiping, without the wait
        QTRY_VERIFY(form_->Label2->text().isEmpty());
        QVERIFY(form_->Label2->accessibleName().isEmpty());

        // A long name is shortened in the middle, the whole of it told to screen readers.
        const std::string longName = std::string(60, 'a') + ".txt";
        WriteBytes(Path(longName.c_str()), {1});
        dialogs_->QueueAccept(Q(Path(longName.c_str())));
        dialogs_->QueueAccept(Q(Path("restored-with-a-rather-long-name.txt")));
        Unlock();
        const QString note = form_->Label2->text();
        QVERIFY2(note.contains(QChar(0x2026)) && note.endsWith("に開錠しました"), qPrintable(note));
        QVERIFY(form_->Label2->fontMetrics().horizontalAdvance(note) <= form_->Label2->width());
        QCOMPARE(form_->Label2->accessibleName(),
                 QStringLiteral("restored-with-a-rather-long-name.txt に開錠しました"));
    }

    // The note of a work long enough for a progress window stays until the
    // next command starts: its user may have looked away meanwhile.
    void aLongWorksNoteStaysUntilTheNextCommand()
    {
        ::mkfifo(Path("fifo").c_str(), 0600);  // the work waits for its writer
        QTimer whileWorking;
        OnceProgressShows(whileWorking, [&](QProgressDialog*) {
            const int writer = ::open(Path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, "x", 1), ssize_t {1});
            ::close(writer);
        });
        dialogs_->QueueAccept(Q(Path("fifo")));
        dialogs_->QueueAccept(Q(Path("out")));
        Lock();

        QCOMPARE(form_->Label2->text(), QStringLiteral("out に施錠しました"));
        QVERIFY(!form_->NoteTimer.isActive());
        dialogs_->QueueCancel();
        dialogs_->QueueCancel();
        Lock();
        QVERIFY(form_->Label2->text().isEmpty());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->Button2->setFocus();
        QTest::keyClick(form_->Button2, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_COMPARE(Shown().size(), std::size_t {2});  // the unlock command's dialogs, both cancelled
        QCOMPARE(Shown()[0].mode, QFileDialog::AcceptOpen);
    }

    // A FIFO that nobody writes keeps the work going until it is cancelled
    // through the progress window; meanwhile another command is ignored.
    void cancelLeavesTheDestinationAsItWas()
    {
        ::mkfifo(Path("fifo").c_str(), 0600);
        WriteBytes(Path("old"), {5, 6});
        int dialogsDuringWork = -1;
        QTimer whileWorking;
        OnceProgressShows(whileWorking, [&](QProgressDialog* progress) {
            Unlock();
            dialogsDuringWork = static_cast<int>(Shown().size());
            // Nor is a drop taken.
            QMimeData file;
            file.setUrls({QUrl::fromLocalFile(Q(Path("fifo")))});
            QDragEnterEvent enter(form_->Button1->mapTo(form_.get(), form_->Button1->rect().center()), Qt::CopyAction,
                                  &file, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form_.get(), &enter);
            QVERIFY(!enter.isAccepted());
            QVERIFY(progress->labelText().startsWith("fifo を施錠しています"));
            // The main window stays usable: its close box and ファイル > 閉じる reach it.
            QCOMPARE(progress->windowModality(), Qt::NonModal);
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(progress->findChild<QProgressBar*>()->accessibleName(), "fifo を施錠しています");
            auto* cancel = progress->findChild<QPushButton*>();
            cancel->click();
            // Until the work has stopped, the window stays and says so.
            QVERIFY(progress->isVisible());
            QVERIFY(progress->labelText().endsWith("キャンセルしています"));
            QVERIFY(!cancel->isEnabled());
        });

        dialogs_->QueueAccept(Q(Path("fifo")));
        dialogs_->QueueAccept(Q(Path("old")));
        questions_->QueueAnswer(true);
        Lock();

        QCOMPARE(dialogsDuringWork, 2);  // only the lock's own
        QVERIFY(!form_->ShiftWork1.Running());
        QVERIFY(!form_->ShiftWork1.ProgressWindow());
        QCOMPARE(ReadBytes(Path("old")), (Bytes {5, 6}));
        QCOMPARE(dir_->Entries(), (std::vector<std::string> {"fifo", "old"}));
        QVERIFY(Messages().empty());
        QVERIFY(form_->Label2->text().isEmpty());
    }

    void closingDuringTheWorkCancelsItFirst()
    {
        ::mkfifo(Path("fifo").c_str(), 0600);
        form_->show();
        QTimer::singleShot(50, [&] {
            QVERIFY(form_->ShiftWork1.Running());
            QVERIFY(!form_->close());  // refused for now
        });
        dialogs_->QueueAccept(Q(Path("fifo")));
        dialogs_->QueueAccept(Q(Path("new")));
        Lock();

        QTRY_VERIFY(!form_->isVisible());
        QCOMPARE(dir_->Entries(), std::vector<std::string> {"fifo"});
    }

    // The application quitting ends the event loop that waits for the work:
    // the work is cancelled and undone, not waited for without end.
    void eventLoopEndingEarlyCancelsTheWork()
    {
        ::mkfifo(Path("fifo").c_str(), 0600);  // nobody writes: the work waits
        QTimer::singleShot(50, [&] {
            QVERIFY(form_->ShiftWork1.Running());
            QCoreApplication::exit(0);
        });
        dialogs_->QueueAccept(Q(Path("fifo")));
        dialogs_->QueueAccept(Q(Path("new")));
        Lock();

        QVERIFY(!form_->ShiftWork1.Running());
        QCOMPARE(dir_->Entries(), std::vector<std::string> {"fifo"});
        QVERIFY(Messages().empty());
        // exit() leaves every later event loop of this thread to end at once;
        // the application's own loop, run and left, takes that back.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // A drop is taken once the drop itself has ended; a command started in
    // between keeps it from starting a second one.
    void dropTakenWhileACommandWorksIsIgnored()
    {
        ::mkfifo(Path("fifo").c_str(), 0600);
        WriteBytes(Path("a.txt"), {1});
        Drop({Path("a.txt")}, form_->Button2);
        QTimer whileWorking;
        connect(&whileWorking, &QTimer::timeout, [&] {
            if (Shown().size() < 2 || !form_->ShiftWork1.Running())
                return;
            whileWorking.stop();  // the drop, queued first, has had its turn
            form_->ShiftWork1.Cancel();
        });
        whileWorking.start(10);
        dialogs_->QueueAccept(Q(Path("fifo")));
        dialogs_->QueueAccept(Q(Path("new")));
        Lock();

        QCOMPARE(Shown().size(), std::size_t {2});  // the lock's own dialogs only
        QCOMPARE(dir_->Entries(), (std::vector<std::string> {"a.txt", "fifo"}));
    }

    // A name from an old Windows archive, in Shift_JIS bytes: handed over by
    // `ebo FILE` or dropped from a file manager, locked under its own bytes
    // plus "ebo", and shown readable on the way.
    void shiftJisNameIsKeptAndShownReadable_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("ebo FILE") << false;
        QTest::newRow("dropped on 施錠") << true;
    }

    void shiftJisNameIsKeptAndShownReadable()
    {
        QFETCH(bool, dropped);
        const std::string shiftJis = "\x83"
                                     "e\x83X\x83g.txt";  // テスト.txt
        WriteBytes(Path(shiftJis.c_str()), {1, 2});
        WriteBytes(Path((shiftJis + "ebo").c_str()), {9});
        const QString readable = Q(dir_->Path()) + "/テスト.txtebo";
        questions_->QueueAnswer(true);
        dialogs_->QueueAcceptPrefilled();
        if (dropped) {
            QMimeData data;
            data.setData("text/uri-list",
                         "file://" + QByteArray::fromStdString(Path(shiftJis.c_str())).toPercentEncoding("/") + "\r\n");
            DropData(data, form_->Button1);
        } else {
            form_->OpenDialog1.FileName = ebo::NameFromBytes(QByteArray::fromStdString(Path(shiftJis.c_str())));
            dialogs_->QueueAcceptPrefilled();
            Lock();
        }

        QTRY_COMPARE(ReadBytes(Path((shiftJis + "ebo").c_str())), Shifted({1, 2}, 59));
        QCOMPARE(Shown().back().prefilledName, readable);
        QCOMPARE(questions_->AskedQuestions(),
                 std::vector<QString> {"'" + readable + "' は既にあります。置き換えますか?"});
        QCOMPARE(form_->Label2->accessibleName(), QStringLiteral("テスト.txtebo に施錠しました"));
        QVERIFY(Messages().empty());
    }

    void droppedFile_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("suggested");  // empty: no dialog
        QTest::newRow("on 施錠") << "Button1"
                                 << "a.txtebo";
        QTest::newRow("on 開錠") << "Button2"
                                 << "a.txt";
        QTest::newRow("elsewhere") << "Label1"
                                   << "";
        QTest::newRow("on the key field") << "Edit1"
                                          << "";
    }

    void droppedFile()
    {
        QFETCH(QString, on);
        QFETCH(QString, suggested);
        WriteBytes(Path("a.txt"), {1});
        WriteBytes(Path("b.txt"), {2});
        auto* target = form_->findChild<QWidget*>(on);

        // Elsewhere, the first of several files is taken.
        Drop(suggested.isEmpty() ? std::vector {Path("a.txt"), Path("b.txt")} : std::vector {Path("a.txt")}, target);

        QCOMPARE(form_->Edit1->text(), QStringLiteral("59"));  // never typed into
        if (suggested.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(Shown().empty());
            QCOMPARE(form_->OpenDialog1.FileName, Q(Path("a.txt")));
            dialogs_->QueueAccept(Q(Path("c")));  // the next command offers it
            dialogs_->QueueCancel();
            Lock();
            QCOMPARE(Shown()[0].prefilledName, Q(Path("a.txt")));
        } else {
            dialogs_->QueueCancel();  // the command runs once the drop is over
            QTRY_COMPARE(Shown().size(), std::size_t {1});  // only the save dialog
            QCOMPARE(Shown()[0].mode, QFileDialog::AcceptSave);
            QCOMPARE(Shown()[0].prefilledName, Q(Path(qPrintable(suggested))));
        }
    }

    // ファイル > 鍵を調べる, through the menu: the key found is offered in
    // the program's question box, and はい puts it in the key field.
    void theKeyFoundFillsTheKeyField()
    {
        ebo::test::WriteLockedTextAndNoise(dir_->Path());
        dialogs_->QueueAccept(Q(Path("t.ebo")));
        questions_->QueueAnswer(true);

        form_->FindKey1->trigger();

        QCOMPARE(
            questions_->AskedQuestions(),
            std::vector<QString> {
                QString("'%1' の鍵はおそらく 7 です (英語のテキスト)。鍵の欄に入れますか?").arg(Q(Path("t.ebo")))});
        QCOMPARE(form_->Edit1->text(), QStringLiteral("7"));
        QVERIFY(Messages().empty());
    }

    // The three-way question before an unlock with a key that fits nothing
    // is the program's own box, its first answer the key found.
    void aKeyThatFitsNothingIsAskedAbout()
    {
        ebo::test::WriteLockedTextAndNoise(dir_->Path());
        dialogs_->QueueAccept(Q(Path("t.ebo")));
        dialogs_->QueueAccept(Q(Path("out")));
        questions_->QueueChoice(0);

        Unlock();

        QCOMPARE(
            questions_->AskedQuestions(),
            std::vector<QString> {QString("'%1' を鍵 59 で開錠すると既知の形式になりません。鍵 7 なら 英語のテキスト "
                                          "になります。どうしますか?")
                                      .arg(Q(Path("t.ebo")))});
        QCOMPARE(ReadBytes(Path("out")), ebo::test::Shifted(ReadBytes(Path("t.ebo")), -7));
    }

    // A cancel through the progress window drops the file at work and keeps
    // the ones before it; the summary comes in the information box.
    void cancelAmongSeveralFiles()
    {
        WriteBytes(Path("a.txt"), {1});
        ::mkfifo(Path("fifo").c_str(), 0600);
        WriteBytes(Path("z.txt"), {3});
        QString label;
        QTimer whileWorking;
        // The files are looked at first; a slow look has a progress window of its own.
        OnceProgressShows(
            whileWorking,
            [&](QProgressDialog* progress) {
                label = progress->labelText();
                progress->findChild<QPushButton*>()->click();
            },
            "(2/3)");

        Drop({Path("a.txt"), Path("fifo"), Path("z.txt")}, form_->Button1);

        QTRY_COMPARE(Messages().size(), std::size_t {1});
        QVERIFY2(label.startsWith("(2/3) fifo を施錠しています"), qPrintable(label));
        QCOMPARE(Messages()[0].icon, QMessageBox::Information);
        QCOMPARE(Messages()[0].caption, ExecutableName());
        QCOMPARE(Messages()[0].owner, form_.get());
        QCOMPARE(Messages()[0].text,
                 QString("キャンセルしました。'%1/fifo' は施錠しませんでした。\n"
                         "施錠したファイル:\n'%1/a.txtebo'\n"
                         "キャンセルしたので書き込まなかったファイル:\n'%1/z.txtebo'")
                     .arg(Q(dir_->Path())));
        QCOMPARE(dir_->Entries(), (std::vector<std::string> {"a.txt", "a.txtebo", "fifo", "z.txt"}));
        QCOMPARE(form_->Label2->text(), QStringLiteral("1 個のファイルを施錠しました"));
        QVERIFY(!form_->ShiftWork1.ProgressWindow());
    }
};

QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The two windows as laid out, and how the help window comes and goes.

#include "app/Startup.h"
#include "app/WindowOptions.h"
#include "base/Key.h"
#include "common/Naming.h"
#include "ui/FormLook.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/support/FileNames.h"
#include "ui/support/TestSeams.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

// A fresh ebo::Windows is built for each test. The tests check the two forms' declared layout,
// font, icons, focus order, accessibility and placement, the help text, the command-line parser,
// and the program's output when it is run without a display.
class WindowsTest : public QObject {
    Q_OBJECT

private:
    // This owns both forms. Resetting it destroys them and also clears the global Form1 and Form2,
    // as startsAsTheApplicationsWindows checks.
    std::unique_ptr<ebo::Windows> windows_;
    // form1_ and form2_ do not own their forms. They point into windows_, are refreshed by init,
    // and are stale after cleanup until the next init.
    TForm1* form1_ = nullptr;
    TForm2* form2_ = nullptr;

    // Find resolves "Form1", "Form2" or "Window.Child". For example, "Form1.Label1" splits into
    // window "Form1" and child "Label1", and the child is found by objectName at any depth.
    QObject* Find(const QString& name) const
    {
        if (name == "Form1")
            return form1_;
        if (name == "Form2")
            return form2_;
        const QString window = name.section('.', 0, 0);
        // section('.', 1) keeps everything after the first dot, so a child name that holds dots
        // stays whole.
        const QString child = name.section('.', 1);
        return Find(window)->findChild<QObject*>(child);
    }

    // The widgets that Tab visits from first, in order.
    static QStringList TabChain(QWidget* first)
    {
        QStringList names;
        QWidget* widget = first;
        // The focus chain is circular, so the loop ends on coming back to first. first is counted
        // at the start. Widgets without TabFocus, such as labels, are passed through but not
        // listed.
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                names << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != first);
        return names;
    }

private slots:
    // Nothing here answers a modal box; one that opened would wait forever.
    void initTestCase() { ebo::ForbidRealModalBoxes(); }

    // init runs before every test, so each test starts with new, unshown windows whatever the last
    // one opened or typed.
    void init()
    {
        windows_ = std::make_unique<ebo::Windows>();
        form1_ = &windows_->Main();
        form2_ = &windows_->Help();
    }

    void cleanup() { windows_.reset(); }

    void startsAsTheApplicationsWindows()
    {
        QCOMPARE(Form1, form1_);
        QCOMPARE(Form2, form2_);
        QCOMPARE(form1_->OpenDialog1.FileName, QString());
        // Destroying the windows must null both globals.
        windows_.reset();
        QVERIFY(!Form1 && !Form2);
        // init rebuilds the windows so that form1_ and form2_ do not point at destroyed forms when
        // cleanup runs.
        init();
    }

    // "Open with" and `ebo FILE`: the file, made absolute, is the remembered
    // source that the open dialog starts with; it need not exist.
    void fileOnTheCommandLineIsTheRememberedSource()
    {
        // A relative name is made absolute against the current directory: "some/where/file.txt"
        // becomes currentPath + "/some/where/file.txt". The file is never created.
        windows_ = std::make_unique<ebo::Windows>(QStringLiteral("some/where/file.txt"));
        QCOMPARE(windows_->Main().OpenDialog1.FileName, QDir::currentPath() + "/some/where/file.txt");
        // A Shift_JIS name keeps its bytes.
        windows_ = std::make_unique<ebo::Windows>(ebo::NameFromBytes("\x83"
                                                                     "e\x83X\x83g.txt"));
        // The name is compared as bytes because it is not UTF-8. The current directory's part is
        // expected in UTF-8.
        QCOMPARE(ebo::NameBytes(windows_->Main().OpenDialog1.FileName),
                 QDir::currentPath().toUtf8() +
                     "/\x83"
                     "e\x83X\x83g.txt");
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("words");  // after "ebo"
        // qtOptionsTaken tells ReadWindowOptions whether Qt has already removed its own options
        // from argv. When it is false, a Qt option such as -platform must not be reported as
        // unknown.
        QTest::addColumn<bool>("qtOptionsTaken");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");  // to open; "": none
        using Action = ebo::WindowOptions::Action;
        // The action is stored as an int, so the rows need no registered metatype for the enum.
        auto row = [](const char* name, QStringList words, bool taken, Action action, const char* file) {
            QTest::newRow(name) << words << taken << int(action) << QString(file);
        };
        row("nothing", {}, true, Action::Open, "");
        row("a file", {"a.txt"}, true, Action::Open, "a.txt");
        row("--help", {"--help"}, false, Action::Help, "");
        row("-h after a file", {"a.txt", "-h"}, false, Action::Help, "");
        row("--version", {"--version"}, false, Action::Version, "");
        row("-V", {"-V"}, true, Action::Version, "");
        // After "--", "--help" is read as a file name, not as an option.
        row("-- ends the options", {"--", "--help"}, true, Action::Open, "--help");
        row("a Qt option before Qt takes it", {"-platform", "--version"}, false, Action::Version, "");
        row("an unknown option", {"--bogus"}, true, Action::UsageError, "");
        row("two files", {"a", "b"}, true, Action::UsageError, "");
        // With --lock or --unlock, no single file is set. The file column stays empty and the
        // files go to commandFiles instead.
        row("--lock and files", {"--lock", "a", "b"}, true, Action::Open, "");
        row("--unlock after a file", {"a", "--unlock", "b"}, true, Action::Open, "");
        // A lock command with no file to act on is a usage error, not an empty run.
        row("--lock without files", {"--lock"}, true, Action::UsageError, "");
    }

    void commandLine()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, qtOptionsTaken);
        QFETCH(int, action);
        QFETCH(QString, file);
        // argv[0] is "ebo", as in a real run. The strings live in their own vector so the c_str
        // pointers stay valid while ReadWindowOptions reads them.
        std::vector<std::string> strings {"ebo"};
        for (const QString& word : words)
            strings.push_back(word.toStdString());
        std::vector<const char*> argv;
        for (const std::string& word : strings)
            argv.push_back(word.c_str());

        const ebo::WindowOptions options =
            ebo::ReadWindowOptions(static_cast<int>(argv.size()), argv.data(), qtOptionsTaken);

        QCOMPARE(int(options.action), action);
        // Only Open rows have a file to compare.
        if (options.action == ebo::WindowOptions::Action::Open)
            QCOMPARE(QString::fromStdString(options.file.value_or("")), file);
        // --lock and --unlock take every file named, the first too.
        if (options.command && options.action == ebo::WindowOptions::Action::Open)
            QCOMPARE(options.commandFiles.size(), std::size_t {2});
    }

    // In a terminal without a display, as a user asks what the program is.
    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");  // of standard output, or of standard error
        // The expected line must match one whole line of the output exactly.
        QTest::newRow("--help") << QStringList {"--help"} << 0 << "Usage: ebo [OPTION]... [--] [FILE]";
        QTest::newRow("--version") << QStringList {"--version"} << 0 << "ebo " EBO_VERSION;
        // A Qt option with its value, given before -V, must not stop the version from being
        // printed.
        QTest::newRow("a Qt option too") << QStringList {"-platform", "offscreen", "-V"} << 0 << "ebo " EBO_VERSION;
        // An unknown option exits with status 2 and names the option on standard error.
        QTest::newRow("an unknown option")
            << QStringList {"-platform", "offscreen", "--bogus"} << 2 << "ebo: unknown option '--bogus'";
        // Not Qt's abort: what to do instead.
        QTest::newRow("no display at all")
            << QStringList {"file.txt"} << 1
            << "ebo: no display to open the window on: set DISPLAY or WAYLAND_DISPLAY, or run it as 'xvfb-run ebo'";
    }

    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, line);
        QProcess ebo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display variables and no QT_QPA_PLATFORM, no platform can be chosen, not even an
        // offscreen one set for this test run. LANGUAGE is removed so that LC_ALL alone picks the
        // language.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
            environment.remove(name);
        environment.insert("LC_ALL", "C.UTF-8");  // English, as the help speaks the user's language
        ebo.setProcessEnvironment(environment);
        ebo.start(EBO_PATH, arguments);
        // A program that waited for a display would fail this wait instead of hanging the test.
        QVERIFY(ebo.waitForFinished(EBO_WIDGET_FUNCTION_TIMEOUT_MS / 2));
        // NormalExit rules out a process ended by a signal, such as an abort.
        QCOMPARE(ebo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ebo.exitCode(), status);
        // Successful runs are read from standard output and failed ones from standard error. On a
        // mismatch, the whole output becomes the failure message.
        const QByteArray output = status == 0 ? ebo.readAllStandardOutput() : ebo.readAllStandardError();
        QVERIFY2(QString::fromUtf8(output).split('\n').contains(line), output.constData());
    }

    void declaredProperties_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        auto row = [](const char* object, const char* property, const QVariant& expected) {
            // Each row is named after its object and property, for example "Form1.pos".
            QTest::addRow("%s.%s", object, property) << QString(object) << QByteArray(property) << expected;
        };
        row("Form1", "windowTitle", "ebo暗号化");
        row("Form1", "pos", QPoint(200, 106));
        row("Form1", "size", QSize(193, 116));
        row("Form1.Label1", "text", "鍵");
        row("Form1.Label1", "geometry", QRect(17, 12, 12, 12));
        // The key field starts with ebo::DefaultKeyText, read as UTF-8.
        row("Form1.Edit1", "text", QString::fromUtf8(ebo::DefaultKeyText));
        row("Form1.Edit1", "geometry", QRect(50, 7, 121, 20));
        row("Form1.Button1", "text", "施錠");
        row("Form1.Button1", "geometry", QRect(8, 34, 75, 25));
        row("Form1.Button2", "text", "開錠");
        row("Form1.Button2", "geometry", QRect(95, 34, 75, 25));
        row("Form1.Label2", "geometry", QRect(8, 60, 177, 14));
        row("Form1.Label2", "text", "");
        row("Form1.K1", "title", "ファイル(&F)");
        row("Form1.FindKey1", "text", "鍵を調べる(&K)...");
        row("Form1.Close1", "text", "閉じる(&X)");
        row("Form1.KH1", "title", "ヘルプ(&H)");
        row("Form1.Tutorial1", "text", "使い方");
        row("Form2", "windowTitle", "ebo暗号化ヘルプ");
        row("Form2", "pos", QPoint(265, 171));
        row("Form2", "size", QSize(349, 282));
        // The help window exists from the start but is hidden until the help item opens it.
        row("Form2", "visible", false);
        row("Form2.Button1", "text", "閉じる");
        row("Form2.Button1", "geometry", QRect(260, 226, 75, 25));
        row("Form2.Memo1", "geometry", QRect(7, 10, 323, 208));
        // The help text can be edited. closingTheHelpWindowHidesItAndKeepsEdits relies on this.
        row("Form2.Memo1", "readOnly", false);
        row("Form2.Memo1", "lineWrapMode", QVariant::fromValue(QPlainTextEdit::WidgetWidth));
        row("Form2.Memo1", "verticalScrollBarPolicy", QVariant::fromValue(Qt::ScrollBarAlwaysOn));
    }

    void declaredProperties()
    {
        QFETCH(QString, object);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        // An unknown name fails here with the name as the message.
        QObject* found = Find(object);
        QVERIFY2(found, qPrintable(object));
        const QVariant actual = found->property(property);
        QVERIFY2(actual.isValid(), property.constData());
        // The values are compared as strings first, so a failure prints readable values. The
        // QVariant comparison then also catches a value of the wrong type that prints the same.
        QCOMPARE(actual.toString(), expected.toString());
        QCOMPARE(actual, expected);
    }

    void everyControlUsesTheFormFont()
    {
        for (QWidget* window : {static_cast<QWidget*>(form1_), static_cast<QWidget*>(form2_)}) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                // The family must match exactly, including its full-width characters.
                QVERIFY2(widget->font().family() == QStringLiteral("ＭＳ Ｐゴシック"),
                         widget->metaObject()->className());
                // The size is checked in pixels, not points, so it does not change with the
                // screen's DPI.
                QCOMPARE(widget->font().pixelSize(), 12);
            }
        }
        // The name is mapped to a Gothic that Linux has.
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")).isEmpty());
    }

    void eachWindowHasItsOwnIcon()
    {
        QVERIFY(!form1_->windowIcon().isNull());
        QVERIFY(!form2_->windowIcon().isNull());
        // Only a 32x32 image is supplied for the main window's icon.
        QCOMPARE(form1_->windowIcon().availableSizes(), QList<QSize> {QSize(32, 32)});
        // The pixels are compared, so two icons that are both valid but identical still fail.
        QVERIFY(form1_->windowIcon().pixmap(32).toImage() != form2_->windowIcon().pixmap(32).toImage());
    }

    void tabOrderAndAccessKeys()
    {
        // Labels are absent from the chain because they take no Tab focus. Edit1 comes first.
        QCOMPARE(TabChain(form1_->Edit1), (QStringList {"Edit1", "Button1", "Button2"}));
        QCOMPARE(TabChain(form2_->Button1), (QStringList {"Button1", "Memo1"}));
        // mnemonic reads the "&F" in the title as Alt+F.
        QCOMPARE(QKeySequence::mnemonic(form1_->K1->title()), QKeySequence(Qt::ALT | Qt::Key_F));
        QCOMPARE(QKeySequence::mnemonic(form1_->KH1->title()), QKeySequence(Qt::ALT | Qt::Key_H));
        QCOMPARE(QKeySequence::mnemonic(form1_->Close1->text()), QKeySequence(Qt::ALT | Qt::Key_X));
        // The menu bar holds exactly the two menus, in this order.
        QCOMPARE(form1_->MainMenu1->actions(), (QList<QAction*> {form1_->K1->menuAction(), form1_->KH1->menuAction()}));
        QCOMPARE(form1_->K1->actions(), (QList<QAction*> {form1_->FindKey1, form1_->Close1}));
        QCOMPARE(form1_->KH1->actions(), QList<QAction*> {form1_->Tutorial1});
    }

    void keyFieldTextIsSelectedWhenTheWindowOpens()
    {
        form1_->show();
        QVERIFY(QTest::qWaitForWindowActive(form1_));
        // On first showing, the key field has focus and all of its text selected.
        QCOMPARE(QApplication::focusWidget(), form1_->Edit1);
        QCOMPARE(form1_->Edit1->selectedText(), QStringLiteral("59"));
        QTest::keyClicks(QApplication::focusWidget(), "12");
        // The typed "12" replacing the text proves that the selection covered all of it.
        QCOMPARE(form1_->Edit1->text(), QStringLiteral("12"));
    }

    void screenReadersAndInputMethods()
    {
        QCOMPARE(form1_->Label1->buddy(), form1_->Edit1);
        const auto name = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        // Edit1's accessible name matches its buddy label's text.
        QCOMPARE(name(form1_->Edit1), QStringLiteral("鍵"));
        QCOMPARE(name(form1_->Button1), QStringLiteral("施錠"));
        QCOMPARE(name(form1_->Button2), QStringLiteral("開錠"));
        QCOMPARE(name(form2_->Button1), QStringLiteral("閉じる"));
        QCOMPARE(name(form2_->Memo1), QStringLiteral("使い方"));
        // The help window reports the Dialog role.
        QCOMPARE(QAccessible::queryAccessibleInterface(form2_)->role(), QAccessible::Dialog);
        // Full-width digits from an input method would not convert.
        QVERIFY(!form1_->Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void tabLeavesTheHelpText()
    {
        form1_->Tutorial1->trigger();
        QVERIFY(QTest::qWaitForWindowActive(form2_));
        const QString text = form2_->Memo1->toPlainText();
        form2_->Memo1->setFocus();
        // By default, Tab in a QPlainTextEdit inserts a tab. Here it must move focus and leave the
        // text unchanged.
        QTest::keyClick(form2_->Memo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form2_->Button1);
        QCOMPARE(form2_->Memo1->toPlainText(), text);

        QTest::keyClick(form2_->Button1, Qt::Key_Return);
        // QTRY_VERIFY is used because the window may hide only after the key event is handled.
        QTRY_VERIFY(!form2_->isVisible());
    }

    void windowsStayOnASmallScreen_data()
    {
        QTest::addColumn<QPoint>("designed");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("fits: the designed place")
            << QPoint(265, 171) << QSize(349, 282) << QRect(0, 0, 1280, 800) << QPoint(265, 171);
        // Worked case: 171 + 282 = 453 is past the bottom at 400, so y becomes 400 - 282 = 118. x
        // stays because 265 + 349 = 614 fits within 640.
        QTest::newRow("scale 2 on 1280x800: moved up only")
            << QPoint(265, 171) << QSize(349, 282) << QRect(0, 0, 640, 400) << QPoint(265, 118);
        // 200 + 193 = 393 passes the right edge at 300, so x becomes 300 - 193 = 107. y stays
        // because 106 + 116 = 222 fits.
        QTest::newRow("too far right") << QPoint(200, 106) << QSize(193, 116) << QRect(0, 0, 300, 400)
                                       << QPoint(107, 106);
        // A window wider than the screen (349 > 300) goes to the screen's top-left corner, (10,
        // 20), not to (0, 0).
        QTest::newRow("larger than the screen: top left")
            << QPoint(265, 171) << QSize(349, 282) << QRect(10, 20, 300, 200) << QPoint(10, 20);
    }

    void windowsStayOnASmallScreen()
    {
        QFETCH(QPoint, designed);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QPoint, placed);
        QCOMPARE(ebo::PlaceOnScreen(designed, size, screen), placed);
    }

    // The designed outer size is shrunk by the frame once there is one; a
    // thick one, or client-side decorations, must not cut the controls off.
    void aThickFrameCannotCutTheControlsOff()
    {
        for (QWidget* window : {static_cast<QWidget*>(form1_), static_cast<QWidget*>(form2_)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Shrinking below the designed size tests that a minimum size keeps the content from
            // shrinking too.
            window->resize(window->size() - QSize(20, 60));
            // For Form1, the controls sit in the central widget. Form2 holds them directly.
            QWidget* content = window == form1_ ? static_cast<QMainWindow*>(form1_)->centralWidget() : window;
            // QTRY_VERIFY waits because the resize is laid out later, not within resize().
            QTRY_VERIFY(content->size() == content->minimumSize());  // the resize has been laid out
            // Only direct children are checked. Each must lie wholly inside the content.
            for (const QWidget* control : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY2(content->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    void helpTextHasItsThirtyThreeLines()
    {
        // The first 21 lines are compared verbatim, including their full-width spaces.
        const QStringList expectedStart = {
            "　ご愛用有り難うございます。",
            "",
            "使い方：",
            "　鍵に０から２５５までの数字を半角で入れて下さい。",
            "",
            "　ファイルを暗号化するときは施錠ボタンを押して、",
            "暗号化する元のファイル、暗号化した後のファイル名を",
            "指定して下さい。",
            "",
            "　ファイルを復号化するときは開錠ボタンを押して、",
            "復号化する元のファイル、復号化した後のファイル名を",
            "指定して下さい。",
            "",
            "　このプログラムで暗号化した場合は、拡張子にebo を",
            "連続してつけることを推奨します。例えば、Readme.txt",
            "なら Readme.txtebo  となるべくしてください。",
            "　またこの形式で .***ebo  と名付けられているファイ",
            "ルを復号化するときは、拡張子に付いている ebo を",
            "取り除くのが最もいい方法だと考えます。",
            "",
            "謝辞・連絡先：",
        };
        const QStringList lines = form2_->Memo1->toPlainText().split('\n');
        QCOMPARE(lines.size(), 33);
        QCOMPARE(lines.mid(0, 21), expectedStart);
        QCOMPARE(lines[23], QStringLiteral("　"));
        QVERIFY(lines[32].endsWith(QStringLiteral("\tversion. 1.0　　")));
        // The odd lines from 25 through 31 are empty.
        for (int blank : {25, 27, 29, 31})
            QCOMPARE(lines[blank], QString());
        // The contact line names the README of the running program, where
        // its section is: run from the build tree, the repository's.
        const QString readme = QFileInfo(QStringLiteral(EBO_SOURCE_README)).canonicalFilePath();
        QVERIFY2(lines[24] == QStringLiteral("連絡先：%1 の「問題の報告」をご覧ください。").arg(readme),
                 qPrintable(lines[24]));
    }

    void helpTextsLastLineFitsOnOneLine()
    {
        // The window is shown first, so the memo has its real width when the last block is laid
        // out.
        form2_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2_));
        const QTextBlock last = form2_->Memo1->document()->lastBlock();
        QVERIFY(last.text().endsWith(QStringLiteral("version. 1.0　　")));
        // One layout line means the text was not wrapped at this width.
        QCOMPARE(last.layout()->lineCount(), 1);
    }

    void helpItemShowsOneHelpWindow()
    {
        form1_->show();
        form1_->Tutorial1->trigger();
        // A second trigger while help is open must reuse the same window, not open another.
        form1_->Tutorial1->trigger();

        QVERIFY(form2_->isVisible());
        int helpWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            helpWindows += window->isVisible() && qobject_cast<TForm2*>(window) ? 1 : 0;
        QCOMPARE(helpWindows, 1);
    }

    // Wherever the focus is, as the close button does.
    void escapeClosesTheHelpWindow_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("the text") << "Memo1";
        QTest::newRow("閉じる") << "Button1";
    }

    void escapeClosesTheHelpWindow()
    {
        QFETCH(QString, focused);
        form1_->Tutorial1->trigger();
        QVERIFY(QTest::qWaitForWindowActive(form2_));
        auto* widget = form2_->findChild<QWidget*>(focused);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        // The check runs at once, so Escape must hide the window during the key event itself.
        QVERIFY(!form2_->isVisible());
    }

    void closingTheHelpWindowHidesItAndKeepsEdits()
    {
        // Form1 is not shown here, so help is the only visible window. Hiding or closing it must
        // still not emit lastWindowClosed.
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        form1_->Tutorial1->trigger();
        form2_->Memo1->appendPlainText("メモ");

        QTest::mouseClick(form2_->Button1, Qt::LeftButton);
        QVERIFY(!form2_->isVisible());
        form2_->show();
        // close() goes through the same close event as the window's close box.
        form2_->close();  // the close box does the same

        form1_->Tutorial1->trigger();
        QVERIFY(form2_->isVisible());
        // The test uses endsWith because the note was appended after the help text.
        QVERIFY(form2_->Memo1->toPlainText().endsWith("メモ"));
        QCOMPARE(lastWindowClosed.count(), 0);
    }
};

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"

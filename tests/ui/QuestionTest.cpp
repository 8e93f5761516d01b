// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The real yes/no box, answered by a timer as a user would answer it.

#include "ui/support/Question.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// These tests drive ebo::AskYesNo against the real QMessageBox. They check which buttons it has,
// which one is default, and how a key or a click becomes its result.
class QuestionTest : public QObject {
    Q_OBJECT

private:
    // Holds what the timer read off the box before answering it, so the test can check it after
    // AskYesNo has returned.
    struct Seen {
        QStringList buttons;
        QString defaultButton;
        QString text;
    };

    // Asks, while a timer answers the box with answer.
    static bool AskAnswering(const std::function<void(QMessageBox*)>& answer, Seen* seen)
    {
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The timer stops once the box is found, so the answer is given only once, even though
            // the box may take several ticks to close.
            timer.stop();
            for (QAbstractButton* button : box->buttons())
                seen->buttons << button->text();
            // defaultButton() can be null. The empty string then fails the comparison with いいえ
            // instead of crashing the test.
            seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            seen->text = box->text();
            answer(box);
        });
        timer.start(20);
        // This call blocks in the box's own event loop, where the timer still fires. The result is
        // whatever the answer chose.
        return ebo::AskYesNo(nullptr, QStringLiteral("置き換えますか?"));
    }

private slots:
    void escapeAndEnterMeanNo_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        // Return presses the default button, so No being the default makes Enter answer No, the
        // same as Escape.
        QTest::newRow("Enter on the default") << int(Qt::Key_Return);
    }

    void escapeAndEnterMeanNo()
    {
        QFETCH(int, key);
        Seen seen;
        const bool yes = AskAnswering([key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); }, &seen);

        QVERIFY(!yes);
        QCOMPARE(seen.buttons.size(), 2);
        QVERIFY(seen.buttons.contains(QStringLiteral("はい")));
        QVERIFY(seen.buttons.contains(QStringLiteral("いいえ")));
        QCOMPARE(seen.defaultButton, QStringLiteral("いいえ"));
        QCOMPARE(seen.text, QStringLiteral("置き換えますか?"));
    }

    void yesIsAChoice()
    {
        Seen seen;
        const bool yes = AskAnswering(
            [](QMessageBox* box) {
                // The button is picked by its text, not by a standard-button role, so the test
                // does not depend on which role AskYesNo gave はい.
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QStringLiteral("はい"))
                        button->click();
            },
            &seen);
        QVERIFY(yes);
    }
};

QTEST_MAIN(QuestionTest)
#include "QuestionTest.moc"

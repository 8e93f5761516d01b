// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/support/Question.h"

#include "base/JapaneseTexts.h"
#include "platform/Language.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ebo {

bool AskYesNo(QWidget* owner, const QString& text)
{
    // Only the first button, はい at index 0, gives true. The safe last answer and anything else
    // give false.
    return AskChoice(owner, text, {QString::fromUtf8(Japanese(N_("Yes"))), QString::fromUtf8(Japanese(N_("No")))}) == 0;
}

int AskChoice(QWidget* owner, const QString& text, const QStringList& answers)
{
    Q_ASSERT(!answers.isEmpty());
    // This is the index of the last answer, the one taken when nothing else is chosen. With three
    // answers it is 2.
    const auto safeChoice = static_cast<int>(answers.size() - 1);
    if (ScriptedQuestions* script = SeamRegistration<ScriptedQuestions>::Active())
        return script->Take(text, safeChoice);
    CheckRealModalBoxAllowed("question");
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    owner);
    QList<QPushButton*> buttons;
    for (const QString& answer : answers)
        buttons << box.addButton(answer, QMessageBox::ActionRole);
    // Losing a file takes a deliberate choice.
    box.setDefaultButton(buttons.constLast());
    box.setEscapeButton(buttons.constLast());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowRole(QStringLiteral("Question"));
    box.exec();
    // If the box closes without one of the added buttons, indexOf gives -1, and that maps to the
    // safe choice.
    const auto clicked = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return clicked < 0 ? safeChoice : static_cast<int>(clicked);
}

int ScriptedQuestions::Take(const QString& text, int safeChoice)
{
    asked_.push_back(text);
    // With nothing queued, the safe answer is taken, and the question has still been recorded
    // above.
    if (choices_.empty())
        return safeChoice;
    const int choice = choices_.front();
    choices_.pop_front();
    return choice;
}

}  // namespace ebo

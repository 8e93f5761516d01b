// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/qt/Question.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ebo {
bool AskYesNo(QWidget* owner, const QString& text)
{
    // While a ScriptedQuestions is active it answers, and nothing is shown.
    if (ScriptedQuestions* script = SeamRegistration<ScriptedQuestions>::Active())
        return script->Take(text);
    CheckRealModalBoxAllowed("question");
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    owner);
    // The buttons are added with their own Japanese text rather than as standard Yes and No
    // buttons.
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    // Losing a file takes a deliberate choice.
    box.setDefaultButton(no);
    // Escape and the close box pick いいえ.
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowRole(QStringLiteral("Question"));
    box.exec();
    // Anything other than a click on はい counts as no.
    return box.clickedButton() == yes;
}

bool ScriptedQuestions::Take(const QString& text)
{
    // The question is recorded before the queue is checked, so even a question answered by default
    // appears in AskedQuestions.
    asked_.push_back(text);
    if (answers_.empty())
        return false;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace ebo

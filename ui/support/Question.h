// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A question in a modal box of the program's own, in Japanese. The last
// answer offered is the safe one: the default, and the answer of Escape and
// the close box.

#include "ui/support/TestSeams.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

namespace ebo {

// はい or いいえ; true for はい.
[[nodiscard]] bool AskYesNo(QWidget* owner, const QString& text);

// One of answers, the buttons from left to right; returns its index.
[[nodiscard]] int AskChoice(QWidget* owner, const QString& text, const QStringList& answers);

// For tests: while one exists, the questions show nothing and take the next
// queued answer instead (the safe one when none is left), recording each
// question.
class ScriptedQuestions {
public:
    ScriptedQuestions()
        : registration_(this)
    {
    }

    void QueueAnswer(bool yes) { choices_.push_back(yes ? 0 : 1); }
    void QueueChoice(int index) { choices_.push_back(index); }
    const std::vector<QString>& AskedQuestions() const { return asked_; }
    std::size_t UnusedAnswers() const { return choices_.size(); }

private:
    friend int AskChoice(QWidget* owner, const QString& text, const QStringList& answers);
    int Take(const QString& text, int safeChoice);

    SeamRegistration<ScriptedQuestions> registration_;
    std::deque<int> choices_;
    std::vector<QString> asked_;
};

}  // namespace ebo

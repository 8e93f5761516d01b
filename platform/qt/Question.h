// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A yes-or-no question in a modal box of the program's own, in Japanese:
// はい and いいえ, いいえ the default and the answer of Escape and the close box.

#include "platform/qt/TestSeams.h"

#include <QString>

#include <deque>
#include <vector>

class QWidget;

namespace ebo {

// True for はい.
[[nodiscard]] bool AskYesNo(QWidget* owner, const QString& text);

// For tests: while one exists, AskYesNo shows nothing and takes the next
// queued answer instead (いいえ when none is left), recording each question.
class ScriptedQuestions {
public:
    ScriptedQuestions()
        : registration_(this)
    {
    }

    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    const std::vector<QString>& AskedQuestions() const { return asked_; }
    std::size_t UnusedAnswers() const { return answers_.size(); }

private:
    friend bool AskYesNo(QWidget* owner, const QString& text);
    bool Take(const QString& text);

    SeamRegistration<ScriptedQuestions> registration_;
    std::deque<bool> answers_;
    std::vector<QString> asked_;
};

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// A window for the flow's tests, without Qt and without a display: it
// answers the flow's dialogs and questions from queues, and records what
// it was asked and shown.

#include "flow/WindowFace.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ebo::test {

class ScriptedWindow : public WindowFace {
public:
    struct ShownDialog {
        FileDialogKind kind;
        std::string prefilled;
    };
    struct ShownBox {
        enum Kind { Error, Information } kind;
        std::string text;
    };

    // Answers, taken in order; a dialog or question with none left is
    // cancelled or answered safely, and still recorded.
    void QueueAccept(const std::string& name) { dialogAnswers_.push_back({true, name}); }
    void QueueAcceptPrefilled() { dialogAnswers_.push_back({true, std::nullopt}); }
    void QueueCancel() { dialogAnswers_.push_back({false, std::nullopt}); }
    void QueueAnswer(bool yes) { answers_.push_back(yes ? 0 : 1); }
    void QueueChoice(int index) { answers_.push_back(index); }
    std::size_t UnusedAnswers() const { return dialogAnswers_.size() + answers_.size(); }

    // Called once work has started, on the window's side, as a user's
    // キャンセル or close would be; the work then runs to its end.
    std::function<void(Work& work)> whileWorking;

    std::string keyText = "59";
    std::string rememberedSource, rememberedDestination;

    std::vector<ShownDialog> dialogs;
    std::vector<std::string> questions;
    std::vector<std::array<std::string, 3>> choices;  // the answers offered with each three-way question
    std::vector<ShownBox> boxes;
    std::vector<std::string> notes;  // as the note reads
    std::vector<std::string> workLines;  // what each progress window said last
    int quietWorks = 0;

    std::string KeyText() const override { return keyText; }
    void SetKeyText(const std::string& text) override { keyText = text; }
    std::string RememberedName(FileDialogKind dialog) const override;
    void SetRememberedName(FileDialogKind dialog, const std::string& name) override;
    bool ExecuteFileDialog(FileDialogKind dialog) override;
    bool AskYesNo(const std::string& question) override;
    int AskChoice(const std::string& question, const std::array<std::string, 3>& answers) override;
    void ShowError(const std::string& message) override { boxes.push_back({ShownBox::Error, message}); }
    void ShowInformation(const std::string& message) override { boxes.push_back({ShownBox::Information, message}); }
    void ShowNote(const Note& note) override;
    void RunWork(Work& work) override;

private:
    struct DialogAnswer {
        bool accept;
        std::optional<std::string> name;  // none: the prefilled one
    };
    std::deque<DialogAnswer> dialogAnswers_;
    std::deque<int> answers_;
};

}  // namespace ebo::test

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "support/ScriptedWindow.h"

#include "base/Format.h"
#include "flow/Work.h"

namespace ebo::test {

std::string ScriptedWindow::RememberedName(FileDialogKind dialog) const
{
    // The Open dialog uses the source name; any other kind uses the destination name.
    return dialog == FileDialogKind::Open ? rememberedSource : rememberedDestination;
}

void ScriptedWindow::SetRememberedName(FileDialogKind dialog, const std::string& name)
{
    (dialog == FileDialogKind::Open ? rememberedSource : rememberedDestination) = name;
}

bool ScriptedWindow::ExecuteFileDialog(FileDialogKind dialog)
{
    // Recorded before the queue is consulted, with the name it would show prefilled, so cancelled
    // dialogs are recorded too.
    dialogs.push_back({dialog, RememberedName(dialog)});
    if (dialogAnswers_.empty())
        return false;
    const DialogAnswer answer = dialogAnswers_.front();
    dialogAnswers_.pop_front();
    // An accept without a name leaves the remembered name as it was, as accepting the prefilled
    // suggestion would.
    if (answer.accept && answer.name)
        SetRememberedName(dialog, *answer.name);
    return answer.accept;
}

bool ScriptedWindow::AskYesNo(const std::string& question)
{
    questions.push_back(question);
    if (answers_.empty())
        return false;
    const int answer = answers_.front();
    answers_.pop_front();
    // QueueAnswer stores 0 for yes and 1 for no; with an empty queue the answer is no.
    return answer == 0;
}

int ScriptedWindow::AskChoice(const std::string& question, const std::array<std::string, 3>& answers)
{
    questions.push_back(question);
    choices.push_back(answers);
    // With no answer queued, index 2 is chosen, the third answer offered.
    if (answers_.empty())
        return 2;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedWindow::ShowNote(const Note& note) { notes.push_back(Format(note.format, note.name)); }

void ScriptedWindow::RunWork(Work& work)
{
    if (!work.Start({}))
        return;
    // whileWorking runs between Start and Wait, so a test can act, for example cancel, while the
    // work is still going.
    if (whileWorking)
        whileWorking(work);
    work.Wait();
    // After Wait, a work with a progress window leaves its last line; any other only adds to
    // quietWorks.
    if (work.ShowsProgress())
        workLines.push_back(work.Line());
    else
        ++quietWorks;
}

}  // namespace ebo::test

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/support/FileDialogs.h"
#include "ui/support/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace ebo {
namespace {

// At a large scale factor Qt's dialog is taller than a small screen, and
// its buttons would be out of reach.
void FitOnScreen(QFileDialog* dialog)
{
    const QScreen* screen =
        dialog->parentWidget() ? dialog->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() * 9 / 10;  // leaves room for the frame
    dialog->setMinimumSize(dialog->minimumSizeHint().boundedTo(room));
    dialog->resize(dialog->sizeHint().boundedTo(room));
}

}  // namespace

bool TFileDialog::Execute()
{
    ScriptedFileDialogs* script = SeamRegistration<ScriptedFileDialogs>::Active();
    if (!script)
        return ExecuteOnScreen();
    const ScriptedFileDialogs::Answer answer = script->Take(mode_, ShownName(FileName));
    if (answer.kind == ScriptedFileDialogs::Answer::AcceptName)
        FileName = answer.fileName;
    return answer.kind != ScriptedFileDialogs::Answer::Cancel;
}

bool TFileDialog::ExecuteOnScreen()
{
    // Qt's own dialog everywhere: the same behaviour on every desktop, where
    // a native one might refuse a missing file or ask before overwriting.
    CheckRealModalBoxAllowed("file dialog");
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode_);
    dialog.setWindowRole(mode_ == QFileDialog::AcceptOpen ? QStringLiteral("OpenDialog")
                                                          : QStringLiteral("SaveDialog"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name that is not UTF-8 is offered in its readable form; taken as
    // offered, it stays the name it was, bytes and all.
    const QFileInfo shown(ShownName(FileName));
    if (FileName.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else {
        dialog.setDirectory(shown.absolutePath());
        dialog.selectFile(shown.fileName());
    }
    FitOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    if (const QString chosen = dialog.selectedFiles().constFirst();
        FileName.isEmpty() || chosen != shown.absoluteFilePath())
        FileName = chosen;
    return true;
}

ScriptedFileDialogs::Answer ScriptedFileDialogs::Take(QFileDialog::AcceptMode mode, const QString& prefilledName)
{
    shown_.push_back({mode, prefilledName});
    if (answers_.empty())
        return {Answer::Cancel, {}};
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace ebo

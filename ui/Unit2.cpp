// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/Unit2.h"

#include "platform/posix/ProgramFiles.h"
#include "ui/FormLook.h"
#include "ui/support/ExceptionDisplay.h"
#include "ui/support/FileNames.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    ebo::ApplyFormLook(this, QString::fromLatin1(ebo::HelpIconResource), QPoint(265, 171));
    ebo::PressFocusedButtonOnEnter(this);
    // The contact line names the README of this very program, or where to
    // find one where the system leaves the documents out.
    const std::string readme = ebo::ReadmeFile(ebo::ExecutableFolder());
    Memo1->setPlainText(Memo1->toPlainText().arg(
        readme.empty() ? QStringLiteral("ebo を入手したリポジトリの README")
                       : ebo::ShownName(ebo::NameFromBytes(QByteArray::fromStdString(readme)))));
    // Narrow enough that the last line, with its tab, fits on one line.
    Memo1->setTabStopDistance(24);
    // Not the main window: closing it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(Button1, &QPushButton::clicked, this, ebo::Guarded([this] { Button1Click(); }));
}

void TForm2::Button1Click() { close(); }

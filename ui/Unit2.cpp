// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/Unit2.h"

#include "platform/qt/ExceptionDisplay.h"
#include "ui/FormLook.h"

TForm2* Form2 = nullptr;

const char* const TForm2::InstalledReadme = EBO_INSTALLED_README;

TForm2::TForm2(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    ebo::ApplyFormLook(this, QString::fromLatin1(ebo::HelpIconResource), QPoint(265, 171));
    ebo::PressFocusedButtonOnEnter(this);
    Memo1->setPlainText(Memo1->toPlainText().arg(QString::fromUtf8(InstalledReadme)));
    // Narrow enough that the last line, with its tab, fits on one line.
    Memo1->setTabStopDistance(24);
    // Not the main window: closing it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(Button1, &QPushButton::clicked, this, ebo::Guarded([this] { Button1Click(); }));
}

void TForm2::Button1Click() { close(); }

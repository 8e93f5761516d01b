// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The help window: a fixed usage text in an editable memo, and a close button.
// Closing only hides it; it lives until the program ends. A dialog, so that
// Escape closes it and screen readers announce it as one.

#include "ui_Unit2.h"

#include <QDialog>

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    void Button1Click();
};

// The help window, created hidden at start-up.
extern TForm2* Form2;

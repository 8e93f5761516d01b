// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The one way the program shows an error: a modal message box with the
// error icon, one OK button, the application's title as caption, and the
// message with "." appended, centred over the main window while it shows;
// the same box tells what was done. And the
// guard every event handler runs in.

#include "base/Exception.h"
#include "ui/support/TestSeams.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

namespace ebo {

void ShowException(const Exception& error);

// What was done, nothing having failed: the same box with the information
// icon, the text as it stands.
void ShowInformation(const QString& text);

// Runs handler; shows any escaping exception and goes on. No exception
// leaves, so none can cross Qt's own frames.
void RunGuarded(const std::function<void()>& handler) noexcept;

// A slot for connect() that runs handler through RunGuarded.
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler] { RunGuarded(handler); };
}

// For tests: while one exists, ShowException and ShowInformation record
// what they would show instead of opening a modal box.
class CapturedExceptionDisplay {
public:
    struct Shown {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QWidget* owner;
    };

    CapturedExceptionDisplay()
        : registration_(this)
    {
    }

    const std::vector<Shown>& ShownMessages() const { return shown_; }

private:
    friend void ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& role);

    SeamRegistration<CapturedExceptionDisplay> registration_;
    std::vector<Shown> shown_;
};

}  // namespace ebo

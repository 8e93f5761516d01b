// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The start of the windowed program, shared by main() and the window tests.

#include <QString>

#include <memory>
#include <optional>

class QApplication;
class TForm1;
class TForm2;

namespace ebo {

// Before the application object starts any thread: the signals that would
// end the program are held back in every thread, for the window's own
// thread to take (see PrepareApplication).
void HoldEndingSignals();

// What the application object needs before any window: Qt's own texts in
// Japanese, the icon, temporary files removed on every way out, and the
// held signals handed to the main window (TForm1::EndBySignal).
void PrepareApplication(QApplication& application);

// The two windows, created in order: the main window first (so it is the
// application's main window), then the help window, hidden. A file from the
// command line (the desktop's "Open with") becomes the remembered source.
class Windows {
public:
    explicit Windows(const std::optional<QString>& file = std::nullopt);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    TForm1& Main() const { return *main_; }
    TForm2& Help() const { return *help_; }

private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> help_;
};

}  // namespace ebo

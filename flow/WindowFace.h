// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What the window's steps ask of a window, and all they ask: each window
// (Qt's, a native one, a scripted one for the tests) implements it. Every
// call is synchronous, as a modal box is. Names are bytes, as the system
// has them; texts are UTF-8.

#include <array>
#include <string>

namespace ebo {

class Work;

enum class FileDialogKind { Open, Save };

// A line under the buttons: a text with one %s for a name, which the window
// may shorten in the middle to fit.
struct Note {
    std::string format;
    std::string name;  // as shown
};

class WindowFace {
public:
    virtual ~WindowFace() = default;

    // The key field.
    virtual std::string KeyText() const = 0;
    virtual void SetKeyText(const std::string& text) = 0;

    // A file dialog remembers the last name chosen or suggested, and starts
    // with it. True when a file was chosen; it is then the remembered name.
    virtual std::string RememberedName(FileDialogKind dialog) const = 0;
    virtual void SetRememberedName(FileDialogKind dialog, const std::string& name) = 0;
    virtual bool ExecuteFileDialog(FileDialogKind dialog) = 0;

    // A question, はい or いいえ: true for はい, the safe いいえ the default.
    virtual bool AskYesNo(const std::string& question) = 0;
    // One of three answers, given left to right; returns its index. The
    // last is the safe one: the default, and the answer of Escape.
    virtual int AskChoice(const std::string& question, const std::array<std::string, 3>& answers) = 0;

    // A modal box: something failed; or what was done, nothing having failed.
    virtual void ShowError(const std::string& message) = 0;
    virtual void ShowInformation(const std::string& message) = 0;

    virtual void ShowNote(const Note& note) = 0;

    // Starts work and returns once it has ended, the window alive meanwhile:
    // a progress window after a moment where the work shows one, whose
    // キャンセル (and Escape, and its close box) calls Cancel. Should the
    // window's loop end first, the work is cancelled and waited for.
    virtual void RunWork(Work& work) = 0;
};

}  // namespace ebo

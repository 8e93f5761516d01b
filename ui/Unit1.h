// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The main window: the key field, the lock and unlock buttons, and the
// menu. What each command does is the window flow's; this is its face.

#include "flow/WindowFlow.h"
#include "ui/ShiftWork.h"
#include "ui/support/FileDialogs.h"
#include "ui_Unit1.h"

#include <QMainWindow>
#include <QTimer>

class TForm1 : public QMainWindow, public Ui::TForm1, public ebo::WindowFace {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The remembered source and destination names, shared by both commands.
    ebo::TOpenDialog OpenDialog1 {this};
    ebo::TSaveDialog SaveDialog1 {this};

    // The work of the running command, on a thread of its own.
    ebo::ShiftWork ShiftWork1 {this};

    // Wipes the note in Label2 some seconds after a command.
    QTimer NoteTimer;

    // Event handlers. They may throw; the connections run them guarded.
    void Button1Click();  // lock
    void Button2Click();  // unlock
    void FindKey1Click();  // the key a locked file was locked with
    void Close1Click();
    void Tutorial1Click();

    // 施錠 or 開錠 with files, as if they were dropped on its button
    // (ebo --lock, ebo --unlock).
    void RunOnFiles(ebo::ShiftDirection direction, const std::vector<std::string>& files);

    // A signal that would end the program. INT, HUP and TERM close the
    // window; any other ends the program by that signal. Work under way is
    // cancelled and undone first.
    void EndBySignal(int signal);

    // What the flow asks of a window.
    std::string KeyText() const override;
    void SetKeyText(const std::string& text) override;
    std::string RememberedName(ebo::FileDialogKind dialog) const override;
    void SetRememberedName(ebo::FileDialogKind dialog, const std::string& name) override;
    bool ExecuteFileDialog(ebo::FileDialogKind dialog) override;
    bool AskYesNo(const std::string& question) override;
    int AskChoice(const std::string& question, const std::array<std::string, 3>& answers) override;
    void ShowError(const std::string& message) override;
    void ShowInformation(const std::string& message) override;
    void ShowNote(const ebo::Note& note) override;
    void RunWork(ebo::Work& work) override;

protected:
    // Closing while a command works cancels it and closes once it is undone.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BeginCommand();
    void Leave(const ebo::Departure& departure);
    void ClearNote();

    ebo::WindowFlow flow_ {*this};
};

// The application's main window, created first at start-up.
extern TForm1* Form1;

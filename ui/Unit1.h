// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The main window: the key field, the lock and unlock buttons, and the menu.

#include "cipher/ShiftFile.h"
#include "platform/qt/FileDialogs.h"
#include "ui/ShiftWork.h"
#include "ui_Unit1.h"

#include <QMainWindow>
#include <QTimer>

#include <optional>

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The remembered source and destination names, shared by both commands.
    ebo::TOpenDialog OpenDialog1 {this};
    ebo::TSaveDialog SaveDialog1 {this};

    // The transform of the running command, on a thread of its own.
    ebo::ShiftWork ShiftWork1 {this};

    // Wipes the note in Label2 some seconds after a command.
    QTimer NoteTimer;

    // Event handlers. They may throw; the connections run them guarded.
    void Button1Click();  // lock
    void Button2Click();  // unlock
    void FindKey1Click();  // the key a locked file was locked with
    void Close1Click();
    void Tutorial1Click();

    // A signal that would end the program. INT, HUP and TERM close the
    // window; any other ends the program by that signal. Work under way is
    // cancelled and undone first.
    void EndBySignal(int signal);

protected:
    // Closing while a command works cancels it and closes once it is undone.
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on 施錠 or 開錠 runs that command with it as the
    // source; several files or a folder are each written where ebo-cli
    // would write them. Dropped elsewhere, a file becomes the remembered
    // source.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class AfterWork { Stay, Close, Exit, DieOfSignal };

    void ShiftChosenFiles(ebo::ShiftDirection direction, const std::optional<QString>& droppedSource = {});
    void ShiftDroppedFiles(ebo::ShiftDirection direction, const QStringList& dropped);
    void SuggestDestination(ebo::ShiftDirection direction);
    bool MayWriteChosenDestination();
    bool MayUnlockWithTheKey(ebo::KeyByte* key);
    void LeaveAfterWork();
    void ShowNote(const char* format, const QString& name);
    void ClearNote();

    AfterWork afterWork_ = AfterWork::Stay;
    int endingSignal_ = 0;  // for AfterWork::DieOfSignal
};

// The application's main window, created first at start-up.
extern TForm1* Form1;

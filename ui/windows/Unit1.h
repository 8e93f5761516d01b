// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The main window on Windows, the Windows API's face of the window's flow:
// the key field, 施錠 and 開錠, the note below them, the menu; the system's
// file dialogs, message boxes and task dialogs for what the flow asks.

#include "flow/WindowFace.h"
#include "flow/WindowFlow.h"
#include "ui/windows/ShiftWork.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/WindowsText.h"

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

class TForm1 : public ebo::WindowFace {
public:
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window_; }
    // Passes the keyboard's messages to the window that takes them (Tab,
    // Enter, Escape, the menu's letters); false when none did.
    bool TakeDialogMessage(MSG* message);
    // Files handed over on the command line, or dropped: each written
    // where ebo-cli would write it.
    void RunOnFiles(ebo::ShiftDirection direction, const std::vector<std::string>& files);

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

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeMenu();
    void Button1Click();
    void Button2Click();
    void FindKey1Click();
    void Close1Click();
    void Tutorial1Click();
    void Drop(HDROP dropped);
    void BeginCommand();
    void ClearNote();
    void Leave(const ebo::Departure& departure);

    HWND window_ = nullptr;
    std::unique_ptr<ebo::FormControls> controls_;
    HWND Label1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Label2 = nullptr;
    std::string openName_;  // the names the file dialogs remember
    std::string saveName_;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<ebo::ShiftWork> ShiftWork1;
    ebo::WindowFlow flow_ {*this};
};

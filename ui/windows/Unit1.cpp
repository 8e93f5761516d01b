// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/windows/Unit1.h"

#include "base/Format.h"
#include "ui/windows/Unit1Layout.h"
#include "ui/windows/WindowsText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <cstring>
#include <imm.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr wchar_t ClassName[] = L"eboMain";
// Control ids and menu ids share one numbering, starting at 1 so none is 0, and all arrive in
// Handle as the low word of WM_COMMAND.
enum CommandId { Button1Id = 1, Button2Id, FindKey1Id, Close1Id, Tutorial1Id };
constexpr UINT_PTR NoteTimer = 1;
// Five seconds, after which the NoteTimer tick in Handle empties the note.
constexpr UINT NoteMilliseconds = 5000;
// Room for the longest path Windows takes.
constexpr std::size_t FileNameRoom = 32768;
// The tests' stand-in for a drag from Explorer, whose HDROP does not cross
// processes: WM_COPYDATA with this tag, the point (two ints, client
// coordinates), then the names, each ended by a zero, in UTF-16. The
// window makes the HDROP Explorer would and posts it to itself.
constexpr ULONG_PTR TestDropTag = 0x65626F44;  // 'eboD'

// An HDROP as Explorer makes one: a DROPFILES, then the names.
HDROP MakeDrop(POINT at, const wchar_t* names, std::size_t size)
{
    // GHND zeroes the block, so the two wide characters past the names are zeros and end the list
    // even when the sender left out the final terminator; for L"a\0" (4 bytes), the block holds
    // the header, those 4 bytes and 4 more zero bytes.
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + size + 2 * sizeof(wchar_t));
    if (!memory)
        return nullptr;
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    // The names start right after the header.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    // fNC stays zero from GHND, so pt is read as client coordinates.
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names, size);
    ::GlobalUnlock(memory);
    // The block passes to whoever receives WM_DROPFILES; Drop frees it with DragFinish.
    return static_cast<HDROP>(memory);
}

}  // namespace

TForm1::TForm1()
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Icon resource 1 goes to the main window.
    ebo::RegisterFormClass(ClassName, Procedure, 1);

    const ebo::FormRect& form = ebo::Unit1::TForm1;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Created at zero size and sized below, once the menu is set and the window's DPI can be read.
    window_ = ::CreateWindowExW(WS_EX_ACCEPTFILES, ClassName, ebo::Wide(ebo::Unit1::TForm1_windowTitle).c_str(), style,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    // The menu goes in before the size is worked out, since AdjustWindowRectEx below is told there
    // is a menu.
    MakeMenu();
    const ebo::FormScale scale(window_);
    // The form's height holds its menu bar, which Windows puts outside the
    // client area.
    RECT frame {0, 0, scale.Pixels(form.width), scale.Pixels(form.height) - ::GetSystemMetrics(SM_CYMENU)};
    ::AdjustWindowRectEx(&frame, style, TRUE, WS_EX_ACCEPTFILES);
    ::SetWindowPos(window_, nullptr, scale.Pixels(form.x), scale.Pixels(form.y), frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER);

    // Made after the window is sized, at the window's own DPI, which the FormControls take from
    // the window.
    controls_ = std::make_unique<ebo::FormControls>(window_);
    Label1 = controls_->Add(L"STATIC", ebo::Unit1::Label1_text, SS_LEFT, ebo::Unit1::Label1);
    Edit1 = controls_->Add(L"EDIT", ebo::Unit1::Edit1_text, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ebo::Unit1::Edit1);
    // A Japanese input method in full-width mode would type "１２" here.
    ::ImmAssociateContext(Edit1, nullptr);
    Button1 = controls_->Add(L"BUTTON", ebo::Unit1::Button1_text, WS_TABSTOP | BS_DEFPUSHBUTTON, ebo::Unit1::Button1,
                             Button1Id);
    Button2 =
        controls_->Add(L"BUTTON", ebo::Unit1::Button2_text, WS_TABSTOP | BS_PUSHBUTTON, ebo::Unit1::Button2, Button2Id);
    // Empty until ShowNote; SS_PATHELLIPSIS shortens a long name in the middle.
    Label2 = controls_->Add(L"STATIC", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, ebo::Unit1::Label2);

    // Made after the main window exists, because the help window and the progress window are owned
    // by it.
    Form2 = std::make_unique<TForm2>(window_);
    ShiftWork1 = std::make_unique<ebo::ShiftWork>(window_);
    ::ShowWindow(window_, SW_SHOW);
    // As the designed platform opens a form: the key's text selected, so
    // that typing replaces the default key.
    ::SetFocus(Edit1);
    ::SendMessageW(Edit1, EM_SETSEL, 0, -1);
}

TForm1::~TForm1()
{
    // The help window is owned by window_, and destroying an owner destroys its owned windows;
    // resetting Form2 first lets TForm2 destroy its own window while the handle is still valid.
    Form2.reset();
    // Null once WM_DESTROY has run, so a window already closed is not destroyed twice.
    if (window_)
        ::DestroyWindow(window_);
}

void TForm1::MakeMenu()
{
    // The menus are attached by SetMenu and go with the window; their items reach Handle through
    // the ids.
    const HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, FindKey1Id, ebo::Wide(ebo::Unit1::FindKey1_text).c_str());
    ::AppendMenuW(file, MF_STRING, Close1Id, ebo::Wide(ebo::Unit1::Close1_text).c_str());
    const HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, Tutorial1Id, ebo::Wide(ebo::Unit1::Tutorial1_text).c_str());
    const HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), ebo::Wide(ebo::Unit1::K1_title).c_str());
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), ebo::Wide(ebo::Unit1::KH1_title).c_str());
    ::SetMenu(window_, bar);
}

bool TForm1::TakeDialogMessage(MSG* message)
{
    // The help window gets the keys first, but only while it is shown.
    if (Form2 && ::IsWindowVisible(Form2->Handle()) && ::IsDialogMessageW(Form2->Handle(), message))
        return true;
    return ::IsDialogMessageW(window_, message) != 0;
}

void TForm1::Button1Click()
{
    BeginCommand();
    // The flow does the command; Leave then acts on where it says to go.
    Leave(flow_.Lock());
}

void TForm1::Button2Click()
{
    BeginCommand();
    Leave(flow_.Unlock());
}

void TForm1::FindKey1Click()
{
    BeginCommand();
    Leave(flow_.FindKey());
}

// No BeginCommand: closing leaves the last note in place.
void TForm1::Close1Click() { Leave(flow_.Exit()); }

void TForm1::Tutorial1Click() { Form2->Show(); }

void TForm1::RunOnFiles(ebo::ShiftDirection direction, const std::vector<std::string>& files)
{
    BeginCommand();
    // Files from the command line count as dropped on the button of their direction.
    Leave(flow_.Drop(files,
                     direction == ebo::ShiftDirection::Lock ? ebo::WindowFlow::DropTarget::LockButton
                                                            : ebo::WindowFlow::DropTarget::UnlockButton));
}

// Files dropped from Explorer, on a button or elsewhere.
void TForm1::Drop(HDROP dropped)
{
    std::vector<std::string> names;
    // An index of 0xFFFFFFFF asks for the number of names.
    const UINT count = ::DragQueryFileW(dropped, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // A first call gives the length without the terminator; the +1 makes room for it, and the
        // resize keeps only what was copied.
        std::wstring name(::DragQueryFileW(dropped, i, nullptr, 0) + 1, L'\0');
        name.resize(::DragQueryFileW(dropped, i, name.data(), static_cast<UINT>(name.size())));
        names.push_back(ebo::Utf8(name));
    }
    // The point is read before DragFinish frees the drop, and the drop is freed before the early
    // return below, so an ignored drop is freed too.
    POINT at {};
    ::DragQueryPoint(dropped, &at);
    ::DragFinish(dropped);
    // A drop while work runs, or a drop with no names, is dropped without a command.
    if (flow_.Busy() || names.empty())
        return;
    // The point is in client coordinates; where no child is hit, ChildWindowFromPoint gives
    // window_ itself, which counts as Elsewhere.
    const HWND target = ::ChildWindowFromPoint(window_, at);
    const auto on = target == Button1 ? ebo::WindowFlow::DropTarget::LockButton
        : target == Button2           ? ebo::WindowFlow::DropTarget::UnlockButton
                                      : ebo::WindowFlow::DropTarget::Elsewhere;
    BeginCommand();
    Leave(flow_.Drop(names, on));
}

// The note of the last command goes as the next one starts.
void TForm1::BeginCommand()
{
    // While the flow is busy, the note and the progress flag of the running command stay.
    if (flow_.Busy())
        return;
    ClearNote();
    // The flag goes, so that the next note gets its timer unless this command shows a progress
    // window.
    ShiftWork1->Forget();
}

void TForm1::ClearNote()
{
    ::KillTimer(window_, NoteTimer);
    ::SetWindowTextW(Label2, L"");
}

void TForm1::Leave(const ebo::Departure& departure)
{
    switch (departure.kind) {
    case ebo::Departure::Stay:
        break;
    case ebo::Departure::CloseWindow:
    // Every kind of leaving destroys the window, and WM_DESTROY in Handle then posts the quit.
    case ebo::Departure::ExitProgram:
    case ebo::Departure::DieOfSignal:
        ::DestroyWindow(window_);
        break;
    }
}

std::string TForm1::KeyText() const { return ebo::Utf8(ebo::TextOf(Edit1)); }

void TForm1::SetKeyText(const std::string& text) { ::SetWindowTextW(Edit1, ebo::Wide(text).c_str()); }

std::string TForm1::RememberedName(ebo::FileDialogKind dialog) const
{
    return dialog == ebo::FileDialogKind::Open ? openName_ : saveName_;
}

void TForm1::SetRememberedName(ebo::FileDialogKind dialog, const std::string& name)
{
    (dialog == ebo::FileDialogKind::Open ? openName_ : saveName_) = name;
}

// The system's dialogs, starting at the remembered name. Replacing a file
// is asked by the flow, not by the dialog.
bool TForm1::ExecuteFileDialog(ebo::FileDialogKind dialog)
{
    // A reference, so the chosen name is what the dialog starts at next time.
    std::string& remembered = dialog == ebo::FileDialogKind::Open ? openName_ : saveName_;
    std::wstring name = ebo::Wide(remembered);
    // The remembered name is the buffer's starting text; the rest, up to FileNameRoom, is zeros
    // for the dialog to write into.
    name.resize(FileNameRoom, L'\0');
    OPENFILENAMEW chooser {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = window_;
    // One display text and one pattern, each ending in a zero; the literal's own zero ends the
    // list.
    chooser.lpstrFilter = L"*.*\0*.*\0";
    chooser.lpstrFile = name.data();
    chooser.nMaxFile = static_cast<DWORD>(name.size());
    chooser.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES;
    // The comma operator adds the kind's flags, then calls its dialog.
    const bool chosen = dialog == ebo::FileDialogKind::Open
        ? (chooser.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, ::GetOpenFileNameW(&chooser))
        : (chooser.Flags |= OFN_PATHMUSTEXIST, ::GetSaveFileNameW(&chooser));
    if (!chosen)
        return false;
    // The dialog leaves the name ended by a zero in the padded buffer; everything from that zero
    // on is cut.
    name.resize(name.find(L'\0'));
    remembered = ebo::Utf8(name);
    return true;
}

bool TForm1::AskYesNo(const std::string& question)
{
    // MB_DEFBUTTON2 makes No the default, so Enter alone does not answer yes.
    return ::MessageBoxW(window_, ebo::Wide(question).c_str(), ebo::ProgramCaption,
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int TForm1::AskChoice(const std::string& question, const std::array<std::string, 3>& answers)
{
    const std::wstring text = ebo::Wide(question);
    const std::array<std::wstring, 3> labels = {ebo::Wide(answers[0]), ebo::Wide(answers[1]), ebo::Wide(answers[2])};
    // The button ids, 100 to 102, map back to the answers by subtracting 100.
    const TASKDIALOG_BUTTON buttons[] = {{100, labels[0].c_str()}, {101, labels[1].c_str()}, {102, labels[2].c_str()}};
    TASKDIALOGCONFIG config {};
    config.cbSize = sizeof config;
    config.hwndParent = window_;
    // Escape and the close box answer as the last, safe answer does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = ebo::ProgramCaption;
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.cButtons = 3;
    config.pButtons = buttons;
    // The third answer is the default as well as what cancelling gives.
    config.nDefaultButton = 102;
    int pressed = 0;
    // On failure the answer is 2, the last one.
    if (FAILED(::TaskDialogIndirect(&config, &pressed, nullptr, nullptr)))
        return 2;
    // Escape and the close box give IDCANCEL, which lies outside 100..102 and so becomes 2;
    // pressing the second button gives 101, which becomes 1.
    return pressed >= 100 && pressed <= 102 ? pressed - 100 : 2;
}

void TForm1::ShowError(const std::string& message)
{
    ::MessageBoxW(window_, ebo::Wide(message + ".").c_str(), ebo::ProgramCaption, MB_OK | MB_ICONERROR);
}

void TForm1::ShowInformation(const std::string& message)
{
    ::MessageBoxW(window_, ebo::Wide(message).c_str(), ebo::ProgramCaption, MB_OK | MB_ICONINFORMATION);
}

// One line below the buttons, the name shortened in the middle to fit
// (SS_PATHELLIPSIS); after a work long enough for a progress window, it
// stays until the next command.
void TForm1::ShowNote(const ebo::Note& note)
{
    ::SetWindowTextW(Label2, ebo::Wide(ebo::Format(note.format, note.name)).c_str());
    // Told to screen readers, whole: the ellipsis is only drawn.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Label2, OBJID_CLIENT, CHILDID_SELF);
    ::KillTimer(window_, NoteTimer);
    // After a work that showed a progress window, the note gets no timer and stays until
    // BeginCommand clears it.
    if (!ShiftWork1->ShowedProgress())
        ::SetTimer(window_, NoteTimer, NoteMilliseconds, nullptr);
}

void TForm1::RunWork(ebo::Work& work) { ShiftWork1->Run(work); }

// Messages that come before the form is bound to the window go straight to DefWindowProcW.
LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = ebo::FormOf<TForm1>(window, message, lParam);
    // window_ is set at WM_NCCREATE, before CreateWindowExW returns, so that Handle can use it for
    // the creation messages that follow.
    if (message == WM_NCCREATE)
        form->window_ = window;
    if (form)
        return form->Handle(message, wParam, lParam);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case Button1Id:
            Button1Click();
            return 0;
        case Button2Id:
            Button2Click();
            return 0;
        case FindKey1Id:
            FindKey1Click();
            return 0;
        case Close1Id:
            Close1Click();
            return 0;
        case Tutorial1Id:
            Tutorial1Click();
            return 0;
        default:
            break;
        }
        break;
    case WM_DROPFILES:
        Drop(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COPYDATA:
        if (const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            data->dwData == TestDropTag && data->cbData > 2 * sizeof(int)) {
            POINT at {};
            std::memcpy(&at.x, data->lpData, sizeof(int));
            std::memcpy(&at.y, static_cast<const char*>(data->lpData) + sizeof(int), sizeof(int));
            const auto* names =
                reinterpret_cast<const wchar_t*>(static_cast<const char*>(data->lpData) + 2 * sizeof(int));
            if (const HDROP drop = MakeDrop(at, names, data->cbData - 2 * sizeof(int)))
                ::PostMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
            // TRUE tells the sender the data was taken; the drop itself is handled later, when the
            // posted WM_DROPFILES arrives.
            return TRUE;
        }
        break;
    case WM_TIMER:
        if (wParam == NoteTimer)
            ClearNote();
        return 0;
    case WM_DPICHANGED:
        // The high word is the new DPI, and lParam points to the window rectangle Windows suggests
        // for it.
        controls_->Rescale(ebo::FormScale(HIWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // While work runs, it is cancelled; the window closes once it is undone.
        if (flow_.MayClose())
            ::DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // Null, so the destructor does not destroy the window a second time; the quit then ends
        // the program's message loop, or Run's if work is running.
        window_ = nullptr;
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/windows/ShiftWork.h"

#include "base/JapaneseTexts.h"
#include "platform/Language.h"
#include "ui/windows/WindowsText.h"

#include <commctrl.h>

namespace ebo {
namespace {

// One class serves both the message-only window made in Run and the progress window made in
// ShowProgress; Procedure handles the timers and commands of either.
constexpr wchar_t ClassName[] = L"eboProgress";
// Posted by the callback handed to Work::Start, which may run on the work's own thread;
// PostMessageW only queues it, and the loop in Run picks it up.
constexpr UINT WorkEnded = WM_APP + 1;
constexpr UINT_PTR DelayTimer = 1;
constexpr UINT_PTR RefreshTimer = 2;
// Work that ends within half a second never shows a progress window, so ShowedProgress stays false
// for it.
constexpr UINT ProgressDelayMilliseconds = 500;
constexpr UINT ProgressRefreshMilliseconds = 100;
// The bar's range is 0 to this count, and the same count goes to Steps, so its answer is used as
// the position as it stands: 500 fills half the bar.
constexpr int ProgressSteps = 1000;
// Distinct from IDCANCEL, which Escape produces, so Procedure checks both.
constexpr int CancelId = 1;

// The progress window's parts, in pixels at 96 dots per inch.
constexpr FormRect ProgressForm {0, 0, 360, 118};
constexpr FormRect LinePlace {12, 10, 336, 40};
constexpr FormRect BarPlace {12, 54, 336, 18};
// Its right edge, 273 + 75 = 348, lines up with the right edge of the text and the bar, 12 + 336.
constexpr FormRect CancelPlace {273, 82, 75, 25};

}  // namespace

// Once the class exists, later registrations under the same name fail, and the result is not
// checked.
ShiftWork::ShiftWork(HWND owner)
    : owner_(owner)
{
    RegisterFormClass(ClassName, Procedure, 0);
}

ShiftWork::~ShiftWork() = default;

void ShiftWork::Run(Work& work)
{
    // A window of its own receives the end of the work and the timers.
    const HWND messages =
        ::CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this);
    // Should Start fail, no WorkEnded will ever come, so the window goes and work_ is never set.
    if (!work.Start([messages] { ::PostMessageW(messages, WorkEnded, 0, 0); })) {
        ::DestroyWindow(messages);
        return;
    }
    // Set only after Start succeeds; the timers and Cancel test it for nullptr.
    work_ = &work;
    if (work.ShowsProgress())
        ::SetTimer(messages, DelayTimer, ProgressDelayMilliseconds, nullptr);
    // A WM_QUIT taken by this nested loop is held back and posted again after the cleanup, so the
    // program's own loop still sees it.
    bool quit = false;
    int quitCode = 0;
    MSG message {};
    // Until the work says it has ended, which it always does once started.
    for (;;) {
        // GetMessageW gives 0 for WM_QUIT and -1 on failure; both leave the loop as a quit.
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            quit = true;
            quitCode = static_cast<int>(message.wParam);
            break;
        }
        // Only the end message on the message-only window stops the loop; every other message, for
        // any window, keeps being dispatched.
        if (message.hwnd == messages && message.message == WorkEnded)
            break;
        // Tab, Enter and Escape go to the progress window while it exists.
        if (!progress_ || !::IsDialogMessageW(progress_, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // After a quit the work may still be running; in either case Wait ends it before the windows
    // and work_ go away.
    if (!work.Finished())
        work.Cancel();
    work.Wait();
    if (progress_)
        ::DestroyWindow(progress_);
    progress_ = nullptr;
    // The controls hold the progress window's font; they go after the window.
    controls_.reset();
    ::DestroyWindow(messages);
    work_ = nullptr;
    if (quit)
        ::PostQuitMessage(quitCode);
}

void ShiftWork::ShowProgress()
{
    // Not modal: the windows stay usable beside it.
    showedProgress_ = true;
    const FormScale scale(owner_);
    RECT frame {0, 0, scale.Pixels(ProgressForm.width), scale.Pixels(ProgressForm.height)};
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT ownerFrame {};
    ::GetWindowRect(owner_, &ownerFrame);
    // The window is placed 24 pixels right of and below the owner's top-left corner; this is
    // passed as the creation parameter so that Procedure can find the object.
    progress_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, ProgramCaption, style, ownerFrame.left + 24,
                                  ownerFrame.top + 24, frame.right - frame.left, frame.bottom - frame.top, owner_,
                                  nullptr, ::GetModuleHandleW(nullptr), this);
    controls_ = std::make_unique<FormControls>(progress_);
    // Empty until UpdateProgress fills it from Text.
    line_ = controls_->Add(L"STATIC", "", SS_LEFT | SS_NOPREFIX, LinePlace);
    // The bar is what a screen reader reads out; its name says what it measures.
    bar_ = controls_->Add(PROGRESS_CLASSW, work_->Line(), 0, BarPlace);
    ::SendMessageW(bar_, PBM_SETRANGE32, 0, ProgressSteps);
    // As the default button, Cancel is also pressed by Enter.
    cancel_ = controls_->Add(L"BUTTON", Japanese(N_("Cancel")), WS_TABSTOP | BS_DEFPUSHBUTTON, CancelPlace, CancelId);
    ::SetFocus(cancel_);
    // Filled in at once, rather than blank until the first refresh 100 ms later.
    UpdateProgress();
}

void ShiftWork::UpdateProgress()
{
    ::SetWindowTextW(line_, Wide(work_->Text()).c_str());
    ::SetWindowTextW(bar_, Wide(work_->Line()).c_str());
    // The style is read once, and the bar switches between a fixed position and a marquee only
    // when the answer from Steps changes kind.
    const LONG_PTR style = ::GetWindowLongPtrW(bar_, GWL_STYLE);
    if (const std::optional<int> steps = work_->Steps(ProgressSteps)) {
        // A marquee must be stopped and its style removed before PBM_SETPOS takes effect.
        if (style & PBS_MARQUEE) {
            ::SendMessageW(bar_, PBM_SETMARQUEE, FALSE, 0);
            ::SetWindowLongPtrW(bar_, GWL_STYLE, style & ~PBS_MARQUEE);
        }
        ::SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(*steps), 0);
    } else if (!(style & PBS_MARQUEE)) {
        // Size unknown: a busy bar, bytes only.
        ::SetWindowLongPtrW(bar_, GWL_STYLE, style | PBS_MARQUEE);
        ::SendMessageW(bar_, PBM_SETMARQUEE, TRUE, 0);
    }
}

void ShiftWork::Cancel()
{
    // The button, Escape and the close box all come here; after the first cancel the rest return
    // at once.
    if (!work_ || work_->Cancelled())
        return;
    work_->Cancel();
    if (progress_) {
        // Shows the work's text after the cancel and disables the button, so the press cannot be
        // repeated.
        UpdateProgress();
        ::EnableWindow(cancel_, FALSE);
    }
}

LRESULT CALLBACK ShiftWork::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* work = FormOf<ShiftWork>(window, message, lParam);
    switch (message) {
    case WM_TIMER:
        // The delay timer is killed on its first tick, so it fires only once.
        if (wParam == DelayTimer) {
            ::KillTimer(window, DelayTimer);
            // The work may have ended with WorkEnded still queued; then no window is shown.
            if (work->work_ && !work->work_->Finished()) {
                work->ShowProgress();
                ::SetTimer(window, RefreshTimer, ProgressRefreshMilliseconds, nullptr);
            }
        } else if (wParam == RefreshTimer && work->progress_) {
            work->UpdateProgress();
        }
        return 0;
    case WM_COMMAND:
        // キャンセル, and Escape, which IsDialogMessage makes IDCANCEL.
        if (LOWORD(wParam) == CancelId || LOWORD(wParam) == IDCANCEL) {
            work->Cancel();
            return 0;
        }
        break;
    case WM_CLOSE:
        work->Cancel();
        return 0;
    case WM_DPICHANGED:
        // Only the progress window has controls; this is null for the message-only window.
        if (work->controls_)
            work->controls_->Rescale(FormScale(HIWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ebo

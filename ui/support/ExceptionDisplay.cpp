// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/support/ExceptionDisplay.h"
#include "base/Format.h"
#include "base/JapaneseTexts.h"
#include "platform/Language.h"

#include <QApplication>
#include <QMainWindow>

namespace ebo {
namespace {

const char* const UnexpectedErrorMessage = Japanese(N_("an unexpected error occurred: %s"));

// A box tells about the main window's work even when a file manager had the
// focus for a drop, so it sits over the main window rather than mid-screen.
QWidget* ShownMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

}  // namespace

// Either box; the stand-in of the tests records it.
void ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& role)
{
    // The title defaults to the executable's name.
    const QString caption = QApplication::applicationDisplayName();
    QWidget* owner = ShownMainWindow();
    if (CapturedExceptionDisplay* capture = SeamRegistration<CapturedExceptionDisplay>::Active()) {
        capture->shown_.push_back({text, caption, icon, owner});
        return;
    }
    CheckRealModalBoxAllowed("message box");
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowRole(role);
    box.exec();
}

void ShowException(const Exception& error)
{
    ShowMessage(QMessageBox::Critical, QString::fromStdString(error.Message()) + QLatin1Char('.'),
                QStringLiteral("Error"));
}

void ShowInformation(const QString& text)
{
    ShowMessage(QMessageBox::Information, text, QStringLiteral("Information"));
}

void RunGuarded(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(Format(UnexpectedErrorMessage, error.what())));
    } catch (...) {
        ShowException(Exception(Format(UnexpectedErrorMessage, "?")));
    }
}

}  // namespace ebo

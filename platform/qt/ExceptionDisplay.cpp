// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/qt/ExceptionDisplay.h"
#include "platform/posix/Format.h"

#include <QGuiApplication>

namespace ebo {
namespace {

// The %s takes the caught exception's text, or "?" when there is none.
constexpr const char* UnexpectedErrorMessage = "予期しないエラーが発生しました: %s";

}  // namespace

void ShowException(const Exception& error)
{
    // A message "X" is shown as "X.".
    const QString text = QString::fromStdString(error.Message()) + QLatin1Char('.');
    // The title defaults to the executable's name.
    const QString caption = QGuiApplication::applicationDisplayName();
    // While a CapturedExceptionDisplay is active, the text, caption and icon are recorded instead
    // and no box appears.
    if (CapturedExceptionDisplay* capture = SeamRegistration<CapturedExceptionDisplay>::Active()) {
        capture->shown_.push_back({text, caption, QMessageBox::Critical});
        return;
    }
    // The check comes before any real box is built.
    CheckRealModalBoxAllowed("message box");
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowRole(QStringLiteral("Error"));
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) noexcept
{
    // Being noexcept, this catches everything: ebo's own Exception as it is, a standard exception
    // with its what() in the generic message, and anything else with "?".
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

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "app/Startup.h"

#include "platform/posix/TemporaryNames.h"
#include "platform/posix/UniqueFd.h"
#include "ui/FormLook.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/support/FileNames.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ebo {
namespace {

int heldSignals = -1;  // a signalfd, once HoldEndingSignals has run

// Qt's own dialogs and buttons in Japanese, like the rest of the program.
void InstallQtJapanese(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// A running command must be cancelled and its file removed before the
// program ends, which only the window's own thread can do, between two
// events; so the held signals are taken there, one at a time.
void HandHeldSignalsToTheMainWindow(QApplication& application)
{
    if (heldSignals < 0)
        return;
    auto* notifier = new QSocketNotifier(heldSignals, QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        signalfd_siginfo taken {};
        while (::read(heldSignals, &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) {
            const int signal = static_cast<int>(taken.ssi_signo);
            if (Form1)
                Form1->EndBySignal(signal);
            else
                DieOfSignal(signal);
        }
    });
}

}  // namespace

void HoldEndingSignals() { heldSignals = HoldEndingSignalsForOneThread(); }

void PrepareApplication(QApplication& application)
{
    // Handlers too, for the signals that are not held: the fallback, and
    // abort(), which lets its own signal through.
    RemoveTemporariesOnExit();
    HandHeldSignalsToTheMainWindow(application);
    InstallQtJapanese(application);
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(MainIconResource)));
    // Ties the windows to the desktop entry (and its icon) under Wayland and
    // in task bars; not setApplicationDisplayName, which Qt would append to
    // every caption.
    QGuiApplication::setDesktopFileName(QStringLiteral(EBO_APP_ID));
}

Windows::Windows(const std::optional<QString>& file)
{
    main_ = std::make_unique<TForm1>();
    Form1 = main_.get();
    help_ = std::make_unique<TForm2>();
    Form2 = help_.get();
    // The file need not exist: the open dialog then simply starts there.
    if (file)
        main_->OpenDialog1.FileName = AbsoluteName(*file);
}

Windows::~Windows()
{
    Form2 = nullptr;
    Form1 = nullptr;
}

}  // namespace ebo

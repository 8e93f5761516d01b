// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "app/Startup.h"

#include "platform/posix/TemporaryNames.h"
#include "platform/posix/UniqueFd.h"
#include "ui/FormLook.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ebo {
namespace {

int terminationRequest = -1;  // an eventfd the SIGTERM handler writes to

void RequestTermination(int)
{
    const int savedErrno = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationRequest, &one, sizeof one);
    errno = savedErrno;
}

// Qt's own dialogs and buttons in Japanese, like the rest of the program.
void InstallQtJapanese(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// A running command must be cancelled and its file removed before the
// program ends, which only the window's own closing does; so SIGTERM, as a
// logout or `kill` sends it, closes the main window.
void CloseMainWindowOnTermination(QApplication& application)
{
    terminationRequest = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (terminationRequest < 0)
        return;
    auto* notifier = new QSocketNotifier(terminationRequest, QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(terminationRequest, &count, sizeof count);
        if (Form1)
            Form1->close();
        else
            QApplication::quit();
    });
    struct sigaction action { };
    action.sa_handler = RequestTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void PrepareApplication(QApplication& application)
{
    RemoveTemporariesOnExit();
    CloseMainWindowOnTermination(application);
    InstallQtJapanese(application);
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(MainIconResource)));
    // Ties the windows to the desktop entry (and its icon) under Wayland and
    // in task bars; not setApplicationDisplayName, which Qt would append to
    // every caption.
    QGuiApplication::setDesktopFileName(QStringLiteral(EBO_APP_ID));
}

Windows::Windows(const QStringList& arguments)
{
    main_ = std::make_unique<TForm1>();
    Form1 = main_.get();
    help_ = std::make_unique<TForm2>();
    Form2 = help_.get();
    // The file need not exist: the open dialog then simply starts there.
    if (arguments.size() > 1)
        main_->OpenDialog1.FileName = QFileInfo(arguments.at(1)).absoluteFilePath();
}

Windows::~Windows()
{
    Form2 = nullptr;
    Form1 = nullptr;
}

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// ebo: locks and unlocks single files with a one-byte key.

#include "app/Startup.h"
#include "platform/qt/ExceptionDisplay.h"
#include "platform/qt/FileNames.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    ebo::HoldEndingSignals();  // before Qt starts any thread, so that every thread holds them
    QApplication application(argc, argv);
    ebo::PrepareApplication(application);

    // argv as given, less Qt's own options, which QApplication has taken
    // out: QApplication::arguments() would lose a name that is not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ebo::NameFromBytes(QByteArray(argv[i]));

    std::unique_ptr<ebo::Windows> windows;
    ebo::RunGuarded([&] {
        windows = std::make_unique<ebo::Windows>(arguments);
        windows->Main().show();
        QApplication::exec();
    });
    return 0;
}

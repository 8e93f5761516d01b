// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// ebo: locks and unlocks single files with a one-byte key.

#include "app/Startup.h"
#include "app/WindowOptions.h"
#include "ui/Unit1.h"
#include "ui/support/ExceptionDisplay.h"
#include "ui/support/FileNames.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // --help and --version need no display.
    if (const ebo::WindowOptions early = ebo::ReadWindowOptions(argc, argv, false);
        early.action != ebo::WindowOptions::Action::Open && early.action != ebo::WindowOptions::Action::UsageError)
        return ebo::Answer(early);
    // Qt would abort with a message of its own.
    if (!ebo::DisplayGiven(argc, argv)) {
        ebo::WindowOptions noDisplay;
        noDisplay.action = ebo::WindowOptions::Action::NoDisplay;
        return ebo::Answer(noDisplay);
    }

    ebo::HoldEndingSignals();  // before Qt starts any thread, so that every thread holds them
    QApplication application(argc, argv);
    // argv as given, less Qt's own options, which QApplication has taken
    // out: QApplication::arguments() would lose a name that is not UTF-8.
    const ebo::WindowOptions options = ebo::ReadWindowOptions(argc, argv, true);
    if (options.action != ebo::WindowOptions::Action::Open)
        return ebo::Answer(options);
    ebo::PrepareApplication(application);

    std::optional<QString> file;
    if (options.file)
        file = ebo::NameFromBytes(QByteArray::fromStdString(*options.file));
    std::vector<std::string> commandFiles;
    for (const std::string& name : options.commandFiles)
        commandFiles.push_back(
            ebo::NameBytes(ebo::AbsoluteName(ebo::NameFromBytes(QByteArray::fromStdString(name)))).toStdString());
    std::unique_ptr<ebo::Windows> windows;
    ebo::RunGuarded([&] {
        windows = std::make_unique<ebo::Windows>(file);
        windows->Main().show();
        // --lock and --unlock: once the window is up, as a drop would.
        if (options.command)
            QTimer::singleShot(0, &windows->Main(),
                               ebo::Guarded([&] { windows->Main().RunOnFiles(*options.command, commandFiles); }));
        QApplication::exec();
    });
    return 0;
}

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "flow/WindowOptions.h"

#include "platform/Language.h"

namespace ebo {

// Reads argv from index 1 on. The first help or version word ends reading at once, so "-V -h"
// gives Version. Until frameworkOptionsTaken is true, unknown options and a second FILE are passed
// over and are not errors.
WindowOptions ReadWindowOptions(int argc, const char* const argv[], bool frameworkOptionsTaken)
{
    WindowOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // After "--", every word is a file name, even "-h" or "--lock".
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (word == "-h" || word == "--help")) {
            options.action = WindowOptions::Action::Help;
            return options;
        } else if (!optionsEnded && (word == "-V" || word == "--version")) {
            options.action = WindowOptions::Action::Version;
            return options;
        } else if (!optionsEnded && (word == "--lock" || word == "--unlock")) {
            // A later --lock or --unlock replaces an earlier one, so "--lock --unlock a" unlocks
            // a.
            options.command = word == "--lock" ? ShiftDirection::Lock : ShiftDirection::Unlock;
        } else if (!optionsEnded && word.size() > 1 && word.front() == '-') {
            if (frameworkOptionsTaken) {
                options.action = WindowOptions::Action::UsageError;
                options.error = N_("unknown option '%s'");
                options.errorWord = word;
                return options;
            }
        } else if (options.command) {
            options.commandFiles.push_back(word);
        } else if (!options.file) {
            options.file = word;
        } else if (frameworkOptionsTaken) {
            options.action = WindowOptions::Action::UsageError;
            options.error = N_("one FILE only; '%s' is one too many");
            options.errorWord = word;
            return options;
        }
    }
    // Files named before --lock are its files too.
    if (options.command && options.file) {
        options.commandFiles.insert(options.commandFiles.begin(), *options.file);
        options.file.reset();
    }
    // A bare "--lock" is an error only on the later reading. Before that, it reads as Open with an
    // empty command list.
    if (frameworkOptionsTaken && options.command && options.commandFiles.empty()) {
        options.action = WindowOptions::Action::UsageError;
        options.error = N_("%s needs the FILEs to work on");
        options.errorWord = options.command == ShiftDirection::Lock ? "--lock" : "--unlock";
    }
    return options;
}

}  // namespace ebo

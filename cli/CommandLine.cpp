// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/CommandLine.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Key.h"
#include "cli/TerminalText.h"
#include "common/Naming.h"
#include "platform/Language.h"
#include "platform/StandardStreams.h"

#include <cstdlib>
#include <getopt.h>
#include <vector>

namespace ebo {
namespace {

enum LongOnlyOption { SyncOption = 256 };

const option LongOptions[] = {
    {"key", required_argument, nullptr, 'k'},    {"force", no_argument, nullptr, 'f'},
    {"output", required_argument, nullptr, 'o'}, {"stdout", no_argument, nullptr, 'c'},
    {"sync", no_argument, nullptr, SyncOption},  {"verbose", no_argument, nullptr, 'v'},
    {"recursive", no_argument, nullptr, 'r'},    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},      {nullptr, 0, nullptr, 0},
};

constexpr const char* ShortOptions = ":k:fo:cvrhV";

// The option getopt_long just refused, as the user typed it: the letter
// within a group of flags, or the long option without its value.
std::string OptionAsTyped(char* const argv[])
{
    const std::string word = argv[::optind - 1];
    if (::optopt == 0 || word.rfind("--", 0) == 0)
        return word.substr(0, word.find('='));
    return std::string("-") + static_cast<char>(::optopt);
}

// getopt_long calls an abbreviation that fits several long options unknown;
// the user is told which ones it could be.
std::string UnknownOptionMessage(const std::string& typed)
{
    std::string choices;
    int count = 0;
    for (const option* known = LongOptions; typed.size() > 2 && typed.rfind("--", 0) == 0 && known->name; ++known) {
        if (std::string(known->name).rfind(typed.substr(2), 0) == 0) {
            choices += std::string(count++ ? " " : "") + "'--" + known->name + "'";
        }
    }
    if (count > 1)
        return Format(_("option '%s' is ambiguous; it may be %s"), {PrintableName(typed), choices});
    return Format(_("unknown option '%s'"), PrintableName(typed));
}

// Takes the options from args (args[0] stands for the program) until
// getopt_long stops, which with inOrder is at the first word that is not an
// option; the index of the first word left is put in next. Returns a usage
// error, or an empty string.
std::string ParseOptions(std::vector<char*>& args, bool inOrder, CommandLine* line, std::string* keyText, int* next)
{
    const std::string shortOptions = (inOrder ? "+" : "") + std::string(ShortOptions);
    const int count = static_cast<int>(args.size());
    ::opterr = 0;  // we word the complaints ourselves
    ::optind = 0;  // a new vector: getopt starts afresh
    for (int option; (option = ::getopt_long(count, args.data(), shortOptions.c_str(), LongOptions, nullptr)) != -1;) {
        switch (option) {
        case 'k':
            *keyText = ::optarg;
            line->keyGiven = true;
            break;
        case 'f':
            line->force = true;
            break;
        case 'o':
            if (*::optarg == '\0')
                return _("-o cannot take an empty name");
            line->output = ::optarg;
            break;
        case 'c':
            line->toStandardOutput = true;
            break;
        case SyncOption:
            line->sync = true;
            break;
        case 'v':
            line->verbose = true;
            break;
        case 'r':
            line->recursive = true;
            break;
        case 'h':
            line->action = CommandLine::Action::Help;
            return {};
        case 'V':
            line->action = CommandLine::Action::Version;
            return {};
        case ':':
            return Format(_("option '%s' needs a value"), PrintableName(OptionAsTyped(args.data())));
        default:
            return UnknownOptionMessage(OptionAsTyped(args.data()));
        }
    }
    *next = ::optind;
    return {};
}

}  // namespace

// The command word is found first, so that under POSIXLY_CORRECT, where
// getopt stops at the first word that is not an option, the options after
// it are still options; only past the first file name do POSIX rules apply.
std::string ParseCommandLine(int argc, char* argv[], CommandLine* line)
{
    std::string keyText = DefaultKeyText;
    int next = 0;
    std::vector<char*> leading(argv, argv + argc);
    if (std::string error = ParseOptions(leading, true, line, &keyText, &next); !error.empty())
        return error;
    if (line->action != CommandLine::Action::Shift)
        return {};
    if (next == argc)
        return _("say lock, unlock or guess");
    const std::string command = leading[static_cast<std::size_t>(next)];
    if (command == "unlock")
        line->direction = ShiftDirection::Unlock;
    else if (command == "guess")
        line->action = CommandLine::Action::Guess;
    else if (command != "lock")
        return Format(_("'%s' is not lock, unlock or guess"), PrintableName(command));

    std::vector<char*> rest {argv[0]};
    rest.insert(rest.end(), leading.begin() + next + 1, leading.end());
    if (std::string error = ParseOptions(rest, false, line, &keyText, &next); !error.empty())
        return error;
    if (line->action == CommandLine::Action::Help || line->action == CommandLine::Action::Version)
        return {};
    line->files.assign(rest.begin() + next, rest.end());
    // Guessing reads and writes nothing but the answer.
    if (line->action == CommandLine::Action::Guess &&
        (line->keyGiven || line->output || line->toStandardOutput || line->force || line->recursive || line->sync))
        return _("guess takes no -k, -o, -c, -f, -r or --sync");

    if (line->output && line->toStandardOutput)
        return _("-c and -o cannot be used together");
    // Each file of a folder goes where its own name says.
    if (line->recursive && line->output)
        return _("-r and -o cannot be used together");
    if (line->recursive && line->toStandardOutput)
        return _("-r and -c cannot be used together");
    if (line->recursive && line->files.empty())
        return _("-r needs a FOLDER to go through");
    if (line->output)
        line->outputStream = *line->output == StandardStreamName ? StandardOutput() : OpenStreamNamed(*line->output);
    if (line->outputStream == StandardOutput()) {
        line->toStandardOutput = true;
        line->output.reset();
        line->outputStream.reset();
    }
    if (line->output && !line->outputStream && line->files.size() > 1)
        return _("-o goes with one FILE only");
    if (keyText == GuessKeyWord) {
        if (line->direction != ShiftDirection::Unlock || line->action != CommandLine::Action::Shift)
            return _("-k guess goes with unlock only");
        line->guessEachKey = true;
        return {};
    }
    try {
        line->key = KeyByteFromText(keyText);
    } catch (const EConvertError&) {
        return Format(_("'%s' is not a whole number"), PrintableName(keyText));
    }
    return {};
}

}  // namespace ebo

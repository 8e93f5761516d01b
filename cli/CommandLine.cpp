// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "cli/CommandLine.h"

#include "common/Key.h"
#include "common/Naming.h"
#include "platform/posix/Exception.h"
#include "platform/posix/Format.h"

#include <cstdlib>
#include <getopt.h>
#include <unistd.h>

namespace ebo {
namespace {

enum LongOnlyOption { SyncOption = 256 };

const option LongOptions[] = {
    {"key", required_argument, nullptr, 'k'},
    {"force", no_argument, nullptr, 'f'},
    {"output", required_argument, nullptr, 'o'},
    {"stdout", no_argument, nullptr, 'c'},
    {"sync", no_argument, nullptr, SyncOption},
    {"verbose", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long just refused, as the user typed it: the letter
// within a group of flags, or the long option without its value.
std::string OptionAsTyped(char* argv[])
{
    const std::string word = argv[::optind - 1];
    if (::optopt == 0 || word.rfind("--", 0) == 0)
        return word.substr(0, word.find('='));
    return std::string("-") + static_cast<char>(::optopt);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The descriptor that an output name stands for when it names one that is
// already open: "-", /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N.
std::optional<int> DescriptorNamed(const std::string& name)
{
    if (name == StandardStreamName || name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.rfind(prefix, 0) == 0 && AllDigits(name.substr(prefix.size())) && name.size() - prefix.size() < 9)
            return std::atoi(name.c_str() + prefix.size());
    }
    return std::nullopt;
}

}  // namespace

std::string ParseCommandLine(int argc, char* argv[], CommandLine* line)
{
    std::string keyText = DefaultKeyText;
    ::opterr = 0;  // we word the complaints ourselves
    ::optind = 1;
    for (int option; (option = ::getopt_long(argc, argv, ":k:fo:cvhV", LongOptions, nullptr)) != -1;) {
        switch (option) {
        case 'k':
            keyText = ::optarg;
            break;
        case 'f':
            line->force = true;
            break;
        case 'o':
            if (*::optarg == '\0')
                return "-o に空の名前は使えません";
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
        case 'h':
            line->action = CommandLine::Action::Help;
            return {};
        case 'V':
            line->action = CommandLine::Action::Version;
            return {};
        case ':':
            return Format("%s には値が必要です", OptionAsTyped(argv));
        default:
            return Format("'%s' という指定はありません", OptionAsTyped(argv));
        }
    }

    if (::optind == argc)
        return "lock か unlock を指定してください";
    const std::string command = argv[::optind];
    if (command == "unlock")
        line->direction = ShiftDirection::Unlock;
    else if (command != "lock")
        return Format("'%s' は lock でも unlock でもありません", command);
    line->files.assign(argv + ::optind + 1, argv + argc);

    if (line->output && line->toStandardOutput)
        return "-c と -o は一緒に使えません";
    if (line->output)
        line->outputDescriptor = DescriptorNamed(*line->output);
    if (line->outputDescriptor == STDOUT_FILENO) {
        line->toStandardOutput = true;
        line->output.reset();
        line->outputDescriptor.reset();
    }
    if (line->output && !line->outputDescriptor && line->files.size() > 1)
        return "-o は 1 つのファイルと一緒に使います";
    try {
        line->key = KeyByteFromText(keyText);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return {};
}

}  // namespace ebo

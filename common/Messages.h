// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include "base/Shift.h"

#include <functional>
#include <string>

namespace ebo {

// The words of the messages that tell what failed, each with one '%s' for
// the file concerned; one set per language.
struct FailureTexts {
    const char* cannotOpen;
    const char* cannotRead;
    const char* cannotWrite;
    const char* sourceChanged;
    const char* sourceReplaced;
    const char* alreadyExists;
    const char* anotherUsersName;
    const char* cancelled;
    const char* untrustedLink;  // the link, then its owner
    const char* leftBehind;  // a temporary file that could not be removed
};

// The texts in English, each translated by translate: gettext's for
// ebo-cli, the built-in Japanese for the window. Another user's name in a
// shared folder is told without ebo-cli's -f.
FailureTexts TranslatedFailureTexts(const char* (*translate)(const char*));

// The message for a failed ShiftFile: the file concerned and, where the
// system gave one, its reason, as reason words it. source and destination
// are as the user sees them; any other name (a link refused) is shown by
// showName.
std::string FailureMessage(const ShiftResult& result, const std::string& source, const std::string& destination,
                           const FailureTexts& texts, const std::function<std::string(int)>& reason,
                           const std::function<std::string(const std::string&)>& showName);

}  // namespace ebo

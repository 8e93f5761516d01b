// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/Messages.h"

#include "base/Format.h"
#include "platform/Language.h"

#include <cassert>

namespace ebo {

// The braces fill FailureTexts member by member, in declaration order. These ten texts must
// therefore stay in the order of its ten fields, from cannotOpen to leftBehind. N_ only marks each
// English text; translate is what turns it into the language shown.
FailureTexts TranslatedFailureTexts(const char* (*translate)(const char*))
{
    return {
        translate(N_("cannot open '%s'")),
        translate(N_("cannot read '%s'")),
        translate(N_("cannot write to '%s'")),
        translate(N_("'%s' changed while it was read")),
        translate(N_("'%s' is no longer the file that was found")),
        translate(N_("'%s' already exists")),
        translate(N_("'%s' is another user's, in a shared folder: it is not replaced")),
        translate(N_("writing '%s' was cancelled")),
        translate(N_("'%s' is a symbolic link of another user (%s); it is not followed")),
        translate(N_("could not remove the temporary file '%s'")),
    };
}

std::string FailureMessage(const ShiftResult& result, const std::string& source, const std::string& destination,
                           const FailureTexts& texts, const std::function<std::string(int)>& reason,
                           const std::function<std::string(const std::string&)>& showName)
{
    // Source failures name the source, and destination failures name the destination. Open, read
    // and write add the system's reason from result.error; the others carry no error number. An
    // untrusted link fills two %s: the link through showName and its owner as given.
    switch (result.failure) {
    case ShiftFailure::OpenSource:
        return Format(texts.cannotOpen, source) + ": " + reason(result.error);
    case ShiftFailure::ReadSource:
        return Format(texts.cannotRead, source) + ": " + reason(result.error);
    case ShiftFailure::SourceChanged:
        return Format(texts.sourceChanged, source);
    case ShiftFailure::SourceReplaced:
        return Format(texts.sourceReplaced, source);
    case ShiftFailure::WriteDestination:
        return Format(texts.cannotWrite, destination) + ": " + reason(result.error);
    case ShiftFailure::DestinationExists:
        return Format(texts.alreadyExists, destination);
    case ShiftFailure::AnotherUsersName:
        return Format(texts.anotherUsersName, destination);
    case ShiftFailure::UntrustedLink:
        return Format(texts.untrustedLink, {showName(result.link), result.linkOwner});
    case ShiftFailure::Cancelled:
        return Format(texts.cancelled, destination);
    case ShiftFailure::None:
        break;
    }
    // ShiftFailure::None has no message, so callers ask only after a failure. With assertions off,
    // the answer is an empty string.
    assert(!"no failure to describe");
    return {};
}

}  // namespace ebo

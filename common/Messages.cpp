// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/Messages.h"

#include "platform/posix/Exception.h"
#include "platform/posix/Format.h"

#include <cassert>
#include <cstring>

namespace ebo {

std::string FailureMessage(const ShiftResult& result, const std::string& source, const std::string& destination)
{
    switch (result.failure) {
    case ShiftFailure::OpenSource:
        return Format(CannotOpenMessage, source) + ": " + std::strerror(result.error);
    case ShiftFailure::ReadSource:
        return Format(CannotReadMessage, source) + ": " + std::strerror(result.error);
    case ShiftFailure::SourceChanged:
        return Format(SourceChangedMessage, source);
    case ShiftFailure::WriteDestination:
        return Format(CannotWriteMessage, destination) + ": " + std::strerror(result.error);
    case ShiftFailure::DestinationExists:
        return Format(AlreadyExistsMessage, destination);
    case ShiftFailure::UntrustedLink:
        return Format(UntrustedLinkMessage, destination);
    case ShiftFailure::Cancelled:
        return Format(CancelledMessage, destination);
    case ShiftFailure::None:
        break;
    }
    assert(!"no failure to describe");
    return {};
}

}  // namespace ebo

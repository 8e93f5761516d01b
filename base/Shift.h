// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What every layer says about the transform: the key, the direction, and
// how a file's shift ended.

#include <cstdint>
#include <string>
#include <utility>

namespace ebo {

using KeyByte = std::uint8_t;

enum class ShiftDirection {
    Lock,  // adds the key
    Unlock,  // subtracts the key
};

enum class ShiftFailure {
    None,
    OpenSource,
    ReadSource,
    SourceChanged,  // a regular file's size or time changed while it was read
    SourceReplaced,  // not the file found when the work was planned
    WriteDestination,  // creating, writing or naming it
    DestinationExists,  // and replacing it was not allowed
    AnotherUsersName,  // what another user put at it in a shared folder: never replaced
    UntrustedLink,  // another user's link, which is not followed: see link
    Cancelled,  // the stop request came before the naming began
};

struct ShiftResult {
    ShiftResult() = default;
    ShiftResult(ShiftFailure failure_, int error_, std::string leftBehind_ = {})
        : failure(failure_)
        , error(error_)
        , leftBehind(std::move(leftBehind_))
    {
    }
    ShiftFailure failure = ShiftFailure::None;
    int error = 0;  // errno of the failed call, where there was one
    // A temporary file that could not be removed, whether the work
    // succeeded or not (a folder that refuses removals); empty when none.
    std::string leftBehind;
    // For UntrustedLink: the link refused, and the user it belongs to.
    std::string link;
    std::string linkOwner;

    bool Succeeded() const { return failure == ShiftFailure::None; }
};

}  // namespace ebo

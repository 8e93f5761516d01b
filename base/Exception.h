// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The error classes of the program's platform layer. Messages are UTF-8 and
// are shown to the user as they stand.

#include <exception>
#include <string>
#include <utility>

namespace ebo {

class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }
    // The whole text, even where it holds a NUL that what() would stop at.
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace ebo

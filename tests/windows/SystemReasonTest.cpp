// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// The system's reason for a Windows error, as a message goes on after it.

#include "platform/FileHandle.h"
#include "platform/Language.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace ebo {
namespace {

TEST(SystemReason, IsTheSystemsTextWithoutItsFullStop)
{
    for (const int error : {int {ERROR_FILE_NOT_FOUND}, int {ERROR_ACCESS_DENIED}, int {ERROR_DISK_FULL}}) {
        const std::string reason = SystemReason(error);
        EXPECT_FALSE(reason.empty()) << error;
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
        EXPECT_NE(reason.back(), '.') << reason;
    }
    // A name ebo refuses is said as the system says an invalid one.
    EXPECT_EQ(SystemReason(SystemError::ReservedName), SystemReason(ERROR_INVALID_NAME));
    // One the system has no text for still says which it was.
    EXPECT_EQ(SystemReason(0x7ffffff0), "system error 2147483632");
}

}  // namespace
}  // namespace ebo

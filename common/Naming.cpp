// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/Naming.h"

#include <cstring>

namespace ebo {

std::string LockedName(const std::string& name) { return name + LockSuffix; }

bool HasLockSuffix(const std::string& name)
{
    // Compares the last three bytes with the suffix: "Readme.txtebo" (13 bytes) is checked from
    // offset 10. A name shorter than the suffix fails before the compare.
    const std::size_t length = std::strlen(LockSuffix);
    return name.size() >= length && name.compare(name.size() - length, length, LockSuffix) == 0;
}

std::optional<std::string> UnlockedName(const std::string& name)
{
    if (!HasLockSuffix(name))
        return std::nullopt;
    std::string unlocked = name.substr(0, name.size() - std::strlen(LockSuffix));
    // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is the last
    // part. "folder/ebo" leaves "folder/" and an empty last part.
    const std::string lastPart = unlocked.substr(unlocked.rfind('/') + 1);
    if (lastPart.empty() || lastPart == "." || lastPart == "..")
        return std::nullopt;
    return unlocked;
}

}  // namespace ebo

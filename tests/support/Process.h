// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Child processes for tests that change process-wide state (limits,
// identity, signal handling) or run the built programs.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ebo::test {

// Runs body in a forked child and returns its exit status (128 + signal
// when a signal ended it).
int RunInChild(const std::function<int()>& body);

// The unprivileged user the tests act as when run by root: nobody, with
// nogroup as its group and users as a supplementary one.
inline constexpr uid_t Nobody = 65534;
inline constexpr gid_t NoGroup = 65534;
inline constexpr gid_t UsersGroup = 100;

// In a child: becomes nobody. False when that is not possible (not root).
bool BecomeNobody();

// The status a child body returns when it could not become nobody.
inline constexpr int CannotDropPrivileges = 77;

}  // namespace ebo::test

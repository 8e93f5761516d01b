// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// For test binaries linked with --wrap=open,--wrap=__open_2,--wrap=openat,
// --wrap=__openat_2,--wrap=pread: a hostile
// user's move made at an exact instant, between a program's looking at a
// name and its opening it, with no sleep; and a read that fails once.

#include <functional>
#include <string>

namespace ebo::test {

// Runs action once, just before the next openat of a name whose last part
// is name; a second call replaces an action not run yet.
void BeforeOpening(const std::string& name, std::function<void()> action);

// The same, just after the open.
void AfterOpening(const std::string& name, std::function<void()> action);

// The next pread fails with error, without reading.
void FailNextPread(int error);

}  // namespace ebo::test

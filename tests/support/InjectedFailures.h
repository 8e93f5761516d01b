// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// For test binaries linked with --wrap=unlinkat,--wrap=renameat2: makes
// the next call of one of them fail with a given errno, without making it.

namespace ebo::test {

enum class InjectedCall { Unlinkat, Renameat2 };

// The next call fails with error; 0 lets it through again.
void FailNextCall(InjectedCall call, int error);

}  // namespace ebo::test

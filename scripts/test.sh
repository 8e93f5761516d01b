#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds, and runs every test: the key-conversion
# fuzzer for a bounded number of inputs, then the tests in the release build
# under umasks 022 and 002, and once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the Windows build, its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "=== fuzzing"
bash scripts/fuzz.sh

# Every test tool is required here: a missing one fails the configuration
# rather than leaving tests out.
for preset in default sanitize; do
    echo "=== $preset build"
    cmake --preset "$preset" -DEBO_REQUIRE_TEST_TOOLS=ON >/dev/null
    cmake --build --preset "$preset"
done

# A umask can hide a wrong mode, so the release build is tested under the
# two that people use.
for mask in 022 002; do
    echo "=== release tests, umask $mask"
    (umask "$mask" && ctest --preset default)
done
echo "=== sanitizer tests"
ctest --preset sanitize
echo "=== Windows build, tests under Wine"
bash scripts/test-windows.sh

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The Windows download built again from another clone of the commit, in
# another folder, later, in another time zone and under the tightest umask,
# must be the same bytes:
#   check_reproducible.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
other=$scratch/elsewhere/again

git clone -q "$source" "$other"
(
    umask 077
    export TZ=Asia/Tokyo
    cmake -S "$other" -B "$other/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$other/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$other/build" >/dev/null
)
status=0
for file in "ebo-$version-win64.zip" "ebo-$version-setup.exe" SHA256SUMS; do
    if cmp -s "$build/$file" "$other/build/$file"; then
        echo "$file: the same when built again"
    else
        echo "problem: $file differs when built again"
        status=1
    fi
done
exit $status

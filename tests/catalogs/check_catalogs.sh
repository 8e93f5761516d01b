#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Every text the programs mark for translation is translated in each .po
# file, and each file is well formed, its formats matching (msgfmt --check).
#   check_catalogs.sh SOURCE_DIR
set -euo pipefail
cd "$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The sources that speak to the user through the catalog.
mapfile -t sources < <(grep -l '\b_(\|N_(' cli/*.cpp app/*.cpp common/*.cpp guess/*.cpp flow/*.cpp ui/*.cpp ui/support/*.cpp ui/windows/*.cpp)
xgettext --language=C++ --from-code=UTF-8 -k_ -kN_ --no-location -o "$scratch/ebo.pot" "${sources[@]}"
status=0
for po in po/*.po; do
    statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || status=1
    echo "$po: $statistics"
    case $statistics in *untranslated* | *fuzzy*) status=1 ;; esac
    msgcmp "$po" "$scratch/ebo.pot" || status=1
done
exit $status

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Runs a Windows program under Wine as the tests need it:
#   wine-run.sh PROGRAM.exe [ARGUMENT...]
# in a prefix of its own, made once in the build (EBO_WINE_PREFIX, default
# wine-prefix beside the program), quiet, with no menu files written into
# the home folder, and a UTF-8 locale (under LANG=C Wine mangles Japanese
# names and arguments). The output goes through files: a pipe from Wine is
# held open by its helpers, and its end comes about 2.5 s late.
set -euo pipefail
program=$1
shift
export WINEPREFIX=${EBO_WINE_PREFIX:-$(dirname "$(realpath "$program")")/wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
case ${LANG:-C} in C | POSIX) export LANG=C.UTF-8 ;; esac
# Made once; tests running side by side wait for the first to make it.
(
    flock 9
    # Without the lock's descriptor: the processes wineboot leaves behind
    # would hold the lock for as long as the prefix is in use.
    [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 9>&-
) 9>"$WINEPREFIX.lock"
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
# Standard input is passed on, unless it is a terminal, which Wine would
# take over.
[ -t 0 ] && exec </dev/null
wine "$program" "$@" >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"

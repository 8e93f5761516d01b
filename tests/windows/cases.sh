# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# What the scripts that drive the Windows programs share; sourced.
# shellcheck shell=bash

failures=0
# Counts a failed case and says which; the script goes on to the next.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Waits, for at most a minute, until the command succeeds.
wait_until() {
    local tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -lt 1200 ] || return 1
        sleep 0.05
    done
}
# Ends the script, failing if a case did.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failed" >&2
        exit 1
    fi
    echo "all passed"
}

# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that show ebo on a virtual display: the end-to-end
# test and the screenshots. Expects $work (a scratch folder) and, for the
# window lookups, $pid (the running ebo).

# Starts Xvfb on a free display (it writes the number to fd 3) and points
# DISPLAY at it; sets $xvfb to its process id.
# shellcheck disable=SC2034  # xvfb is for the sourcing script to stop it
start_virtual_display() {
    # -noreset: the server must not reset when ebo, its last client, exits
    # and the next ebo is about to connect.
    : "${work:?set work to a scratch folder first}"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    timeout 10 bash -c "until [ -s '$work/display' ]; do sleep 0.1; done" || return 1
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

# Waits are bounded by this many seconds; generous, since a loaded machine
# may take long to show a window, and a wait ends as soon as it is met.
wait_seconds=${EBO_E2E_WAIT_SECONDS:-60}

# Polls a command until it succeeds; fails after $wait_seconds.
poll_until() {
    local deadline=$((SECONDS + wait_seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Prints the id of the visible window of ebo whose WM_WINDOW_ROLE is $1
# (each of ebo's windows and boxes sets one). A failed search only means
# that the window has not been seen yet.
find_window_with_role() {
    local window
    for window in $(xdotool search --onlyvisible --pid "${pid:?}" 2>/dev/null); do
        if [ "$(xprop -id "$window" WM_WINDOW_ROLE 2>/dev/null)" = "WM_WINDOW_ROLE(STRING) = \"$1\"" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# The same, waiting for the window to appear.
window_with_role() {
    local window
    # shellcheck disable=SC2317  # called through poll_until
    seen() { window=$(find_window_with_role "$1"); }
    poll_until seen "$1" || return 1
    echo "$window"
}

# Whether window $1 is gone: destroyed or no longer mapped. Anything that
# cannot be told (the server busy, say) counts as "still there".
window_gone() {
    local info
    if info=$(xwininfo -id "$1" 2>&1); then
        grep -q "Map State: IsUnMapped" <<<"$info"
    else
        grep -q "No such window" <<<"$info"
    fi
}

# Whether one of ebo's pull-down menus is open.
menu_open() {
    local window
    for window in $(xdotool search --onlyvisible --pid "${pid:?}" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_\(DROPDOWN\|POPUP\)_MENU" &&
            return 0
    done
    return 1
}

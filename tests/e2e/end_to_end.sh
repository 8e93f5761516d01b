#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Drives the real program in a real X window, as a person would: keyboard and
# mouse through xdotool, on an Xvfb display of its own.
#   end_to_end.sh EBO_BINARY CLOSE_WINDOW_BINARY
set -euo pipefail

ebo=$(realpath "$1")
close_window=$(realpath "$2")
work=$(mktemp -d)
pid=""

cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "${window_manager:-}" ]; then kill "$window_manager" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=tests/e2e/x11-session.sh
source "$(dirname "$0")/x11-session.sh"
start_virtual_display || fail "Xvfb did not start"

# Waits for a condition, never for a time.
wait_until() {
    local what=$1; shift
    poll_until "$@" || fail "timed out waiting for $what"
}

# The window of a role, once it has appeared.
expect_window() {
    local window
    window=$(window_with_role "$1") || fail "no $2"
    echo "$window"
}

focus() { xdotool windowfocus --sync "$1"; }

# start_ebo [FILE]
start_ebo() {
    (cd "$work" && exec "$ebo" "$@") &
    pid=$!
    main=$(expect_window TForm1 "main window")
    focus "$main"
}

# Opens the File menu by its access key and chooses 閉じる.
choose_file_close() {
    focus "$main"
    xdotool key --clearmodifiers alt+f
    wait_until "the File menu" menu_open
    xdotool key x
}

# Points inside the main window (below its menu bar) at the key field and
# at the lock and unlock buttons.
key_field=(110 38)
lock_button=(45 66)
unlock_button=(132 66)

click_at() { xdotool mousemove --window "$main" "$1" "$2" click 1; }

# Types a key into the key field and clicks a button ("lock" or "unlock").
press_command() {
    local key=$1 button=$2
    focus "$main"
    click_at "${key_field[@]}"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$key"
    if [ "$button" = lock ]; then click_at "${lock_button[@]}"; else click_at "${unlock_button[@]}"; fi
}

# In the file dialog of role $1 (OpenDialog or SaveDialog), types $2 as the
# name (or keeps the suggestion when $2 is empty) and confirms.
answer_dialog() {
    local role=$1 name=$2 dialog
    dialog=$(expect_window "$role" "$role")
    focus "$dialog"
    if [ -n "$name" ]; then
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 10 "$name"
    fi
    xdotool key Return
    wait_until "the $role to close" window_gone "$dialog"
}

same_bytes() { [ -f "$2" ] && cmp -s "$1" "$2"; }

# expect_exit_status WHAT [STATUS]: ebo ends, with STATUS (default 0).
expect_exit_status() {
    local status=0
    timeout "$wait_seconds" tail --pid="$pid" -f /dev/null || fail "$1: ebo did not end"
    wait "$pid" || status=$?
    pid=""
    [ "$status" = "${2:-0}" ] || fail "$1: exit status $status"
}

# Every byte value, then some text.
# shellcheck disable=SC2059  # the format is the byte itself, written as an octal escape
for i in $(seq 0 255); do printf "\\$(printf '%03o' "$i")"; done >"$work/source.bin"
printf 'Readme\r\n\032end\n' >>"$work/source.bin"
# The expected lock with key 7: every byte plus 7, modulo 256.
LC_ALL=C tr '\000-\377' '\007-\377\000-\006' <"$work/source.bin" >"$work/expected.locked"

# Whether the strip below the buttons, where the note appears, shows any
# dark pixels (text).
note_shown() {
    import -window "$main" "$work/window.png"
    [ "$(convert "$work/window.png" -crop 177x14+8+82 -colorspace Gray -format '%[fx:minima < 0.5]' info:)" = 1 ]
}

echo "lock with key 7, accepting the suggested destination; a note says so"
start_ebo
note_shown && fail "a note before any command"
press_command 7 lock
answer_dialog OpenDialog "$work/source.bin"
answer_dialog SaveDialog ""
wait_until "the locked file" same_bytes "$work/expected.locked" "$work/source.binebo"
wait_until "the note below the buttons" note_shown

echo "replacing another file is asked first; Escape keeps it"
printf 'keep me' >"$work/other"
press_command 7 lock
answer_dialog OpenDialog "$work/source.bin"
answer_dialog SaveDialog "$work/other"
question=$(expect_window Question "question before replacing another file")
focus "$question"
xdotool key Escape
wait_until "the question to close" window_gone "$question"
[ "$(cat "$work/other")" = "keep me" ] || fail "the other file was replaced"

echo "unlock into another name"
press_command 7 unlock
answer_dialog OpenDialog "$work/source.binebo"
answer_dialog SaveDialog "$work/restored.bin"
wait_until "the unlocked file" same_bytes "$work/source.bin" "$work/restored.bin"

echo "a FIFO nobody writes: the window answers meanwhile, キャンセル leaves nothing"
mkfifo "$work/fifo"
exec 7<>"$work/fifo"  # held open, so the work waits for data that never comes
press_command 7 lock
answer_dialog OpenDialog "$work/fifo"
answer_dialog SaveDialog "$work/from-fifo"
progress=$(expect_window Progress "progress window for long work")
focus "$main"
xdotool key --clearmodifiers alt+h
wait_until "the Help menu" menu_open
xdotool key Return
help=$(expect_window TForm2 "help window: the window did not answer during the work")
focus "$help"
xdotool key Return
wait_until "the help window to close" window_gone "$help"
focus "$progress"
xdotool key Escape
wait_until "the progress window to close" window_gone "$progress"
left_behind() { compgen -G "$work/$1" || compgen -G "$work/.$1*" || true; }
[ -z "$(left_behind from-fifo)" ] || fail "cancelled work left $(left_behind from-fifo)"

echo "an invalid key shows a message box and no file dialog"
press_command abc lock
box=$(expect_window Error "error box")
[ "$(xdotool getwindowname "$box")" = ebo ] || fail "the error box is not captioned 'ebo'"
! find_window_with_role OpenDialog >/dev/null || fail "a file dialog opened for an invalid key"
focus "$box"
xdotool key Return
wait_until "the message box to close" window_gone "$box"

echo "File > 閉じる ends the program with status 0"
choose_file_close
expect_exit_status "File > 閉じる"

echo "closing the main window ends the program with status 0"
start_ebo
"$close_window" "$main"
expect_exit_status "close box"

# Leaving while a command waits on the FIFO: the work is cancelled, what it
# wrote removed, an existing destination kept. The exit status is 0, but
# for a signal other than INT, HUP and TERM, which ends ebo as it would
# have ended it (128 + 10 for SIGUSR1).
for way in "close box" "File > 閉じる" SIGTERM SIGINT SIGHUP SIGUSR1; do
    status=0
    [ "$way" = SIGUSR1 ] && status=138
    echo "$way during the work cancels it and ends with status $status"
    printf 'keep me' >"$work/other"
    start_ebo
    press_command 7 lock
    answer_dialog OpenDialog "$work/fifo"
    answer_dialog SaveDialog "$work/other"
    question=$(expect_window Question "question before replacing another file")
    focus "$question"
    xdotool key Tab Return  # from いいえ, the default, to はい
    wait_until "the question to close" window_gone "$question"
    expect_window Progress "$way: progress window" >/dev/null
    case $way in
        "close box") "$close_window" "$main" ;;
        "File > 閉じる") choose_file_close ;;
        SIG*) kill -s "${way#SIG}" "$pid" ;;
    esac
    expect_exit_status "$way during the work" "$status"
    [ "$(cat "$work/other")" = "keep me" ] || fail "$way: the destination changed"
    [ -z "$(compgen -G "$work/.other*")" ] || fail "$way: a temporary file was left"
done
exec 7>&-

# The note under a window manager's frame, at scale factors 1 and 2, for a
# long name and one with a newline: wholly inside the window. The note is
# what changed since the command began, the focus back where it was: one
# line of text, clear of the window's lower and right edges.
# window_changed_since BEFORE NOW: whether the main window, saved as NOW,
# differs from BEFORE.
window_changed_since() {
    import -window "$main" "$2"
    ! compare -metric AE "$1" "$2" null: 2>/dev/null
}

note_inside_the_window() {
    import -window "$main" "$work/now.png"
    local width height box
    read -r width height < <(identify -format '%w %h' "$work/now.png")
    box=$(convert "$work/before.png" "$work/now.png" -compose difference -composite \
        -colorspace Gray -threshold 20% -format '%@' info: 2>/dev/null)
    local box_width=${box%%x*} rest=${box#*x}
    local box_height=${rest%%+*} box_x=${rest#*+}
    local box_y=${box_x#*+}
    box_x=${box_x%%+*}
    # One line of text, not a button's focus frame.
    [ "$box_width" -gt 0 ] && [ "$box_height" -le $((16 * scale)) ] &&
        [ $((box_x + box_width)) -le $((width - 2 * scale)) ] &&
        [ $((box_y + box_height)) -le $((height - 2 * scale)) ]
}
openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
wait_until "the window manager" window_manager_running
for scale in 1 2; do
    for name in "a long name with descenders, gjpqy, that does not fit.txt" $'two\nlines gjpqy.txt'; do
        echo "under a window manager at scale $scale, the note for '${name//$'\n'/\\n}' is inside the window"
        printf 'x' >"$work/$name"
        QT_SCALE_FACTOR=$scale start_ebo "$work/$name"
        import -window "$main" "$work/start.png"
        xdotool key --clearmodifiers Tab  # from the key field to 施錠
        wait_until "the focus on 施錠" window_changed_since "$work/start.png" "$work/before.png"
        xdotool key Return
        answer_dialog OpenDialog ""
        answer_dialog SaveDialog ""
        wait_until "the locked file" test -f "$work/${name}ebo"
        wait_until "the note inside the window" note_inside_the_window
        choose_file_close
        expect_exit_status "File > 閉じる at scale $scale"
        rm "$work/${name}ebo"
    done
done
kill "$window_manager"

echo "end-to-end: all passed"

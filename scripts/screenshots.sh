#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Takes the README's screenshots of both windows, and of the questions and
# the summary of a batch, on a virtual display.
#   screenshots.sh [EBO_BINARY]    (default: the release build)
set -euo pipefail
# A path given by the user is taken from where the user is.
if [ $# -ge 1 ]; then ebo=$(realpath "$1"); fi
cd "$(dirname "$0")/.."
ebo=${ebo:-$(realpath build/release/app/ebo)}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill ${pid:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tests/e2e/x11-session.sh
source tests/e2e/x11-session.sh
start_virtual_display

"$ebo" &
pid=$!

main=$(window_with_role TForm1)
sleep 0.5  # painted
import -window "$main" "$out/main-window.png"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+h
poll_until menu_open
xdotool key Return
help=$(window_with_role TForm2)
sleep 0.5  # painted
import -window "$help" "$out/help-window.png"
kill "$pid"
wait "$pid" || true

# Three texts unlocked at once with the window's key 59: one was locked with
# 60, and one's name is taken.
batch=$work/batch
mkdir "$batch"
head -c 3000 README.md >"$batch/a.txt"
sed -n '40,140p' README.md >"$batch/notes.txt"
sed -n '140,240p' README.md >"$batch/report.txt"
for name in a report; do ./build/release/cli/ebo-cli lock -k 59 "$batch/$name.txt"; done
./build/release/cli/ebo-cli lock -k 60 "$batch/notes.txt"
rm "$batch/notes.txt" "$batch/report.txt"
(cd "$batch" && exec "$ebo" --unlock a.txtebo report.txtebo notes.txtebo) &
pid=$!
# Each box: photographed, then its first answer taken (Space presses the
# button that has the focus).
answer_first() {
    local box
    box=$(window_with_role "$1")
    sleep 0.5  # painted
    import -window "$box" "$out/$2"
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers shift+Tab shift+Tab space
    poll_until window_gone "$box"
}
answer_first Question batch-keys-question.png
answer_first Question batch-conflicts-question.png
summary=$(window_with_role Information)
sleep 0.5  # painted
import -window "$summary" "$out/batch-summary.png"
kill "$pid"
wait "$pid" || true
echo "wrote $out/main-window.png, $out/help-window.png and the batch's boxes"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Takes the README's screenshots of both windows on a virtual display.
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
echo "wrote $out/main-window.png and $out/help-window.png"

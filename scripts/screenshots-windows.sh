#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Takes the README's screenshots of ebo.exe under Wine, framed by openbox,
# in a Japanese locale: the main
# window, the help window, the replace question and the progress window.
#   screenshots-windows.sh      (after bash scripts/test-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath build/windows)
ebo=$build/ui/windows/ebo.exe
driver=$build/tests/windows/window-driver.exe
out=docs/screenshots
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; pkill -P $$ openbox 2>/dev/null || true; kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck source=tests/e2e/x11-session.sh
source tests/e2e/x11-session.sh
start_virtual_display
# A window manager for the frames; the shared test prefix of the build.
openbox >/dev/null 2>&1 &
export EBO_WINE_PREFIX=${EBO_WINE_PREFIX:-$build/tests/windows/wine-prefix-display}
export WINEPREFIX=$EBO_WINE_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# Its processes started on this display: one started without a display
# would leave ebo.exe no windows.
wineserver -k 2>/dev/null || true
wineserver -w

mkdir "$work/locales"
# localedef warns, and fails, over what does not keep it from making the locale.
localedef -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" 2>/dev/null || true
export LANG=ja_JP.UTF-8 LOCPATH=$work/locales

drive() { tests/windows/wine-run.sh "$driver" "$@"; }
windows_name() {
    local name="Z:$work/$1"
    printf '%s' "${name//\//\\}"
}
# The X window of a window so titled, painted.
shoot() {
    local window
    drive wait "$1"
    window=$(xdotool search --name "^$1\$" | tail -1)
    sleep 0.5  # painted
    import -frame -window "$window" "$out/$2"
}

printf 'A letter.\n' >"$work/a.txt"
printf 'Its locked copy, made before.\n' >"$work/a.txtebo"
truncate -s 3G "$work/big.bin"
(cd "$work" && exec wine "$ebo") >/dev/null 2>&1 &

main='ebo暗号化'
shoot "$main" windows-main-window.png
xdotool search --name "^$main\$" windowfocus --sync
xdotool key --delay 100 alt+h Return
shoot 'ebo暗号化ヘルプ' windows-help-window.png
drive escape 'ebo暗号化ヘルプ'

drive press "$main" 施錠
drive choose '開く' "$(windows_name a.txt)"
drive choose '名前を付けて保存'
shoot ebo windows-replace-question.png
drive press ebo いいえ
drive gone ebo

drive press "$main" 施錠
drive choose '開く' "$(windows_name big.bin)"
drive choose '名前を付けて保存'
shoot ebo windows-progress-window.png
drive press ebo キャンセル
drive gone ebo

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# ebo.exe through its real windows and the system's dialogs, under Wine on
# an Xvfb display of its own, driven by window-driver.exe:
#   window_cases.sh EBO.EXE WINDOW-DRIVER.EXE EBO-CLI.EXE
# Lock and unlock through the open and save dialogs, the replace question
# both ways, a bad key's message, the help window closed with Escape, a
# three-choice question each way, the progress window and a cancel during a
# long file, closing the window during one, files dropped on 施錠, --lock
# with several files, the menu by its letters. Wine's prefix is
# EBO_WINE_PREFIX, as for wine-run.sh, but one for this script alone: its
# processes are ended first.
set -euo pipefail
ebo=$(realpath "$1")
driver=$(realpath "$2")
cli=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/windows/cases.sh
source "$here/cases.sh"
# A display of its own, and poll_until.
# shellcheck source=tests/e2e/x11-session.sh
source "$here/../e2e/x11-session.sh"
start_virtual_display || { echo "no display" >&2; exit 1; }
# The prefix is made, or its processes started, on this display; one made
# without a display keeps a desktop process that can show no window.
export WINEPREFIX=$EBO_WINE_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
wineserver -k 2>/dev/null || true
wineserver -w
# Made whole (the registry on the disk, which wine-run.sh looks for) before
# anything runs in it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

# Japanese, as people who use ebo have Windows: the system's dialogs and
# buttons are then titled 開く, 名前を付けて保存, はい, いいえ. The locale is
# made here; it need not be installed.
mkdir locales
# localedef warns, and fails, over what does not keep it from making the locale.
localedef -i ja_JP -f UTF-8 locales/ja_JP.UTF-8 2>/dev/null || true
export LANG=ja_JP.UTF-8 LOCPATH=$work/locales

drive() { "$here/wine-run.sh" "$driver" "$@"; }
cli() { "$here/wine-run.sh" "$cli" "$@"; }
# A name here as the dialogs take it.
windows_name() {
    local name="Z:$work/$1"
    printf '%s' "${name//\//\\}"
}
main='ebo暗号化'

# Run as the download has it, with its README beside it.
mkdir program
cp "$ebo" program/ebo.exe
echo 問題の報告 >program/README-ja.txt
ebo=$work/program/ebo.exe
wine "$ebo" \
    >ebo-out.txt 2>&1 </dev/null &
ebo_pid=$!
drive wait "$main" || { echo "ebo.exe shows no window: $(cat ebo-out.txt)" >&2; exit 1; }

# Locks or unlocks source into the name the save dialog is given (empty:
# the one it suggests), through the real dialogs.
through_dialogs() {
    local button=$1 source=$2 destination=$3
    drive press "$main" "$button"
    drive choose '開く' "$(windows_name "$source")"
    if [ -n "$destination" ]; then
        drive choose '名前を付けて保存' "$(windows_name "$destination")"
    else
        drive choose '名前を付けて保存'
    fi
}
# Keys typed on the main window, through the display as a person types
# them: Wine keeps a program's menus to itself, so the menu is used by its
# letters.
keys() {
    xdotool search --name "^$main\$" windowfocus --sync
    xdotool key --delay 100 "$@"
}
# Whether locked is source locked with key 59.
locks() { cli unlock -c "$1" 2>/dev/null | cmp -s - "$2"; }

echo "lock and unlock through the dialogs"
printf 'The first line of a letter.\nThe second line.\n' >a.txt
through_dialogs 施錠 a.txt ''
poll_until locks a.txtebo a.txt || fail "lock through the dialogs"
through_dialogs 開錠 a.txtebo back.txt
poll_until cmp -s back.txt a.txt || fail "unlock through the dialogs"

echo "the replace question, both ways"
printf 'Another letter, with other words in it.\n' >b.txt
# The second question shows once the first answer's command has ended.
for answer in いいえ はい; do
    through_dialogs 施錠 b.txt a.txtebo
    drive text ebo | grep -q "は既にあります。置き換えますか" || fail "no replace question"
    locks a.txtebo a.txt || fail "replaced before the answer, or after いいえ"
    drive press ebo "$answer"
    drive gone ebo || fail "the question stays"
done
poll_until locks a.txtebo b.txt || fail "はい did not replace the file"

echo "a bad key"
drive type "$main" abc
drive press "$main" 施錠
drive text ebo | grep -q "'abc' は整数ではありません" || fail "no word of the bad key"
drive press ebo OK
drive gone ebo || fail "the bad key's message stays"
drive type "$main" 59

echo "the help window, closed with Escape"
keys alt+h Return
drive wait 'ebo暗号化ヘルプ' || fail "no help window"
drive text 'ebo暗号化ヘルプ' | grep -q "ご愛用有り難うございます" || fail "the help window's lines"
drive text 'ebo暗号化ヘルプ' | grep -qF "連絡先：$(windows_name program/README-ja.txt) の「問題の報告」" ||
    fail "the help window does not name the README beside ebo.exe"
drive escape 'ebo暗号化ヘルプ'
drive gone 'ebo暗号化ヘルプ' || fail "Escape does not close the help window"

echo "a three-choice question, each way"
# a.txtebo is b.txt locked with 59: key 60 gives nothing known, 59 a text.
drive type "$main" 60
through_dialogs 開錠 a.txtebo c.txt
drive text ebo | grep -q "鍵 59 で開錠" || fail "no three-choice question"
drive press ebo キャンセル
drive gone ebo || fail "the question stays"
through_dialogs 開錠 a.txtebo c.txt
drive text ebo | grep -q "鍵 59 で開錠" || fail "no three-choice question the second time"
[ ! -e c.txt ] || fail "キャンセル wrote the file"
drive press ebo '鍵 59 で開錠'
poll_until cmp -s c.txt b.txt || fail "the key found did not unlock"
drive type "$main" 59

echo "the progress window, and a cancel during a long file"
truncate -s 3G big.bin
through_dialogs 施錠 big.bin ''
drive text ebo | grep -q "big.bin を施錠しています" || fail "no progress window"
drive press ebo キャンセル
drive gone ebo || fail "the progress window stays"
poll_until test -z "$(find . -name '~*.tmp')" || fail "a cancel left $(find . -name '~*.tmp')"
[ ! -e big.binebo ] || fail "a cancel left big.binebo"

echo "files dropped on 施錠"
# At 96 dots per inch, as under Wine: 施錠 spans 8 to 83 across, 34 to 59 down.
printf 'A file to drop.\n' >e.txt
drive drop "$main" 20 40 "$(windows_name e.txt)"
drive choose '名前を付けて保存'
poll_until locks e.txtebo e.txt || fail "one file dropped on 施錠"
printf 'Another.\n' >f.txt
printf 'And one more.\n' >g.txt
drive drop "$main" 20 40 "$(windows_name f.txt)" "$(windows_name g.txt)"
drive text ebo | grep -q "施錠したファイル" || fail "no word of the files dropped"
drive press ebo OK
for file in f.txt g.txt; do locks "${file}ebo" "$file" || fail "$file dropped on 施錠 with another"; done

keys alt+f x
wait "$ebo_pid" || fail "ebo.exe ended with $?"

echo "closing the window during a long file"
wine "$ebo" \
    >ebo-out.txt 2>&1 </dev/null &
ebo_pid=$!
through_dialogs 施錠 big.bin ''
drive text ebo | grep -q "big.bin を施錠しています" || fail "no progress window"
drive close "$main"
wait "$ebo_pid" || fail "ebo.exe ended with $?"
poll_until test -z "$(find . -name '~*.tmp')" || fail "closing left $(find . -name '~*.tmp')"
[ ! -e big.binebo ] || fail "closing during the work left big.binebo"

echo "ebo.exe --lock with several files"
rm f.txtebo g.txtebo
wine "$ebo" --lock f.txt g.txt \
    >ebo-out.txt 2>&1 </dev/null &
ebo_pid=$!
drive text ebo | grep -q "施錠したファイル" || fail "no word of the files handed over"
drive press ebo OK
for file in f.txt g.txt; do locks "${file}ebo" "$file" || fail "$file handed to ebo.exe --lock"; done
keys alt+f x
wait "$ebo_pid" || fail "ebo.exe ended with $?"

finish

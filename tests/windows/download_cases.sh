#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The Windows download as a user gets it, under Wine in a prefix of its own:
#   download_cases.sh VERSION BUILD_DIR
# The installer, run silently, in Japanese or English as the user's
# language is, makes the Start menu entry, the Send to entries, the
# uninstall entry and the installed programs, which work; its uninstaller
# refuses while ebo-cli.exe runs, keeps what the user put in its folder,
# and otherwise leaves no file, shortcut or registry value behind. The zip
# unpacks into a folder from which ebo-cli.exe runs. The texts are as
# Notepad reads them.
set -euo pipefail
version=$1
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
setup=$build/ebo-$version-setup.exe
zip=$build/ebo-$version-win64.zip
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d LANG=C.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/windows/cases.sh
source "$here/cases.sh"

wineboot -i >/dev/null 2>&1
wineserver -w
# Where Windows has the user's folders, as Linux paths.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }
local_data=$(windows_folder LOCALAPPDATA)
roaming=$(windows_folder APPDATA)
installed=$local_data/Programs/ebo
start_menu=$roaming/Microsoft/Windows/Start\ Menu/Programs
send_to=$roaming/Microsoft/Windows/SendTo
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ebo'

# Every file under C:\ but the temporary folder, and the registry of the
# user and of the machine's software.
snapshot() {
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . -path "./users/*/Temp" -prune -o -print | LC_ALL=C sort) >"$1.files"
    wine reg export HKCU "$1.user.utf16" /y >/dev/null
    wine reg export 'HKLM\Software' "$1.machine.utf16" /y >/dev/null
    iconv -f UTF-16 -t UTF-8 "$1.user.utf16" >"$1.user"
    iconv -f UTF-16 -t UTF-8 "$1.machine.utf16" >"$1.machine"
}
# The value NAME of the uninstall entry.
uninstall_value() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
# The names in a folder, and below it.
listing() { find "$1" -mindepth 1 -printf '%P\n' 2>/dev/null | LC_ALL=C sort; }
# What a shortcut holds: its target (in the system's code page) and its
# arguments (in UTF-16).
shortcut_says() { { strings "$1" && strings -e l "$1"; } | tr '\n' ' '; }

# Japanese, made here; it need not be installed. localedef warns, and
# fails, over what does not keep it from making the locale.
mkdir locales
localedef -i ja_JP -f UTF-8 locales/ja_JP.UTF-8 2>/dev/null || true
# Whether the Start menu entry is described with TEXT (in UTF-16, as hexadecimal).
hexadecimal() { od -An -tx1 -v | tr -d ' \n'; }
described_as() {
    [[ "$(hexadecimal <"$start_menu/ebo.lnk")" == *"$(printf '%s' "$1" | iconv -t UTF-16LE | hexadecimal)"* ]]
}

snapshot before
echo "installed silently, in the user's language"
LANG=ja_JP.UTF-8 LOCPATH=$work/locales wine "$setup" /S || fail "the installer failed"
wineserver -w
described_as '1 バイトの鍵でファイルを施錠・開錠します' || fail "the installer did not speak Japanese"
# Once more, as an upgrade in place does, in English.
wine "$setup" /S || fail "the installer failed over an installed ebo"
wineserver -w
described_as 'Lock and unlock files with a one-byte key' || fail "the installer did not speak English"
expected=$(printf '%s\n' LICENSE.txt NOTICES.txt README-en.txt README-ja.txt ebo-cli.exe ebo.exe uninstall.exe)
[ "$(listing "$installed")" = "$expected" ] || fail "the installed folder holds: $(listing "$installed")"
[[ "$(shortcut_says "$start_menu/ebo.lnk" 2>/dev/null)" == *'Programs\ebo\ebo.exe'* ]] ||
    fail "no Start menu entry for ebo.exe"
for entry in 'ebo で施錠:--lock' 'ebo で開錠:--unlock'; do
    says=$(shortcut_says "$send_to/${entry%%:*}.lnk" 2>/dev/null || true)
    [[ "$says" == *'ebo.exe'*"${entry#*:}"* ]] || fail "Send to has no '${entry%%:*}' running ebo.exe ${entry#*:}: $says"
done
[ "$(uninstall_value DisplayName)" = ebo ] || fail "the uninstall entry has no name"
[ "$(uninstall_value DisplayVersion)" = "$version" ] || fail "the uninstall entry is not of version $version"
[ "$(uninstall_value Publisher)" = "The ebo developers" ] || fail "the uninstall entry names no publisher"
[[ "$(uninstall_value DisplayIcon)" == *'\ebo.exe,0' ]] || fail "the uninstall entry has no icon"
[[ "$(uninstall_value UninstallString)" == *'\uninstall.exe"' ]] || fail "the uninstall entry runs no uninstaller"
size=$(uninstall_value EstimatedSize)
# In KiB: about the programs' size.
if [ $((size)) -lt 1000 ] || [ $((size)) -gt 5000 ]; then fail "the uninstall entry's size is $size KiB"; fi

echo "the installed programs work"
printf 'a text to lock, with a line end\r\n' >text.txt
wine "$installed/ebo-cli.exe" lock -k 7 text.txt || fail "the installed ebo-cli.exe does not lock"
wine "$installed/ebo-cli.exe" unlock -k 7 -o back.txt text.txtebo || fail "the installed ebo-cli.exe does not unlock"
cmp -s text.txt back.txt || fail "the installed ebo-cli.exe does not give the file back"
cmp -s text.txt text.txtebo && fail "the installed ebo-cli.exe did not lock"
[ "$(wine "$installed/ebo-cli.exe" --version | tr -d '\r' | head -1)" = "ebo-cli $version" ] ||
    fail "the installed ebo-cli.exe is not version $version"
for program in ebo.exe ebo-cli.exe; do
    strings -e l "$installed/$program" | grep -qx "$version" || fail "$program has no version resource of $version"
done

echo "the uninstaller waits for ebo-cli.exe to end"
mkfifo input
# ebo-cli.exe reads until this shell closes the FIFO; no other process may
# hold it open.
exec 8<>input
wine "$installed/ebo-cli.exe" lock -c <input >/dev/null 8>&- &
running=$!
wait_until grep -qs 'ebo-cli\.exe' "/proc/$running/maps" || fail "ebo-cli.exe never started"
# In place (_?=), so that it ends before wine does.
wine "$installed/uninstall.exe" /S "_?=$(winepath -w "$installed")" 8>&- && fail "the uninstaller ended well while ebo-cli.exe ran"
[ "$(listing "$installed")" = "$expected" ] || fail "the uninstaller removed files while ebo-cli.exe ran"
[ -n "$(uninstall_value DisplayName)" ] || fail "the uninstaller removed its entry while ebo-cli.exe ran"
exec 8>&-
wait "$running" || fail "ebo-cli.exe failed while the uninstaller ran"

echo "what the user put in the folder stays"
echo mine >"$installed/mine.txt"
wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wineserver -w
[ "$(listing "$local_data/Programs")" = "$(printf '%s\n' ebo ebo/mine.txt)" ] ||
    fail "the uninstaller removed what it did not make, or left what it made: $(listing "$local_data/Programs")"
rm -r "$local_data/Programs"

echo "uninstalled silently, nothing left"
wine "$setup" /S || fail "the installer failed"
wineserver -w
wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
snapshot after
diff before.files after.files || fail "files differ after uninstalling"
diff before.user after.user || fail "the user's registry differs after uninstalling"
diff before.machine after.machine || fail "the machine's registry differs after uninstalling"

echo "the zip, unpacked into a fresh folder"
mkdir unpacked
(cd unpacked && unzip -q "$zip") || fail "the zip does not unpack"
[ "$(listing unpacked)" = "$(grep -vx uninstall.exe <<<"$expected")" ] || fail "the zip holds: $(listing unpacked)"
wine unpacked/ebo-cli.exe lock -k 200 -o from-zip.bin text.txt || fail "ebo-cli.exe from the zip does not lock"
wine unpacked/ebo-cli.exe unlock -k 200 -c from-zip.bin >from-zip.txt || fail "ebo-cli.exe from the zip does not unlock"
cmp -s text.txt from-zip.txt || fail "ebo-cli.exe from the zip does not give the file back"
[ "$(listing unpacked)" = "$(grep -vx uninstall.exe <<<"$expected")" ] ||
    fail "ebo-cli.exe wrote beside itself: $(listing unpacked)"
# Notepad's kind of text: a byte-order mark, CRLF on every line.
for text in unpacked/*.txt; do
    [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text has no byte-order mark"
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$text has lines without CRLF"
done
grep -q "ebo-$version-setup.exe" unpacked/README-en.txt || fail "README-en.txt does not name this version's files"

finish

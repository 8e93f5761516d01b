#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# ebo-cli.exe as people run it, under Wine, driven from here:
#   cli_cases.sh EBO-CLI.EXE HOLD-FILE.EXE
# Byte-for-byte round trips, no clobbering, -f, -r past a link, Ctrl+C and
# a killed process during a long file, Japanese names, files that another
# program holds, messages in the user's language to files and consoles.
# Wine's prefix is EBO_WINE_PREFIX, as for wine-run.sh.
set -euo pipefail
exe=$(realpath "$1")
holder=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
run() { "$here/wine-run.sh" "$exe" "$@"; }
# Wine as wine-run.sh sets it up, for what runs in the background or on a
# pseudo-terminal.
wine_env=(env WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d "WINEPREFIX=$EBO_WINE_PREFIX")
work=$(mktemp -d)
small="$work/small"
trap 'mountpoint -q "$small" && umount "$small"; rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/windows/cases.sh
source "$here/cases.sh"
# What ebo leaves while it works: ~NAME.XXXXXX.tmp
leftovers() { find . -name '~*.tmp' | sort; }
some_left() { [ -n "$(leftovers)" ]; }
none_left() { [ -z "$(leftovers)" ]; }
# STATUS_CONTROL_C_EXIT, as Wine hands its low byte to Linux.
readonly StoppedStatus=58

echo "round trips, byte for byte"
mkdir trips && cd trips
for byte in $(seq 0 255); do printf %b "\\0$(printf %03o "$byte")"; done >all-bytes.bin
head -c 300000 /dev/urandom >random.bin
printf 'line one\nline two\r\nthree\x1a\n' >notepad.txt
: >empty.txt
# shellcheck disable=SC2016  # a literal $, the hexadecimal prefix
for key in 59 0 255 -1 '$3B'; do
    for file in all-bytes.bin random.bin notepad.txt empty.txt; do
        rm -f "$file"ebo back
        run lock -k "$key" "$file" || fail "lock -k $key $file"
        run unlock -k "$key" -o back "$file"ebo || fail "unlock -k $key $file"
        cmp -s "$file" back || fail "$file with key $key does not come back"
        [ "$(stat -c %s "$file")" = "$(stat -c %s "$file"ebo)" ] || fail "$file's locked size differs"
    done
done
# Standard input and output carry bytes, not text: no \r added, nothing cut at ^Z.
run lock <notepad.txt >piped.bin || fail "lock from standard input"
cmp -s piped.bin notepad.txtebo || fail "standard output is not the locked bytes"
run unlock -c notepad.txtebo >piped.txt || fail "unlock -c"
cmp -s piped.txt notepad.txt || fail "unlock -c does not give the bytes back"
none_left || fail "left behind: $(leftovers)"
cd ..

echo "no clobbering; -f replaces"
mkdir clobber && cd clobber
echo original >f.txt
echo theirs >f.txtebo
if run lock f.txt 2>err.txt; then fail "an existing output was replaced without -f"; fi
grep -q "already exists" err.txt || fail "no word of the existing output: $(cat err.txt)"
[ "$(cat f.txtebo)" = theirs ] || fail "the existing output was touched"
run lock -f f.txt || fail "lock -f"
run unlock -c f.txtebo >back.txt || fail "unlock -c after -f"
cmp -s back.txt f.txt || fail "-f did not replace the output"
none_left || fail "left behind: $(leftovers)"
cd ..

echo "long paths, and NUL"
mkdir paths && cd paths
deep=$(printf 'a-folder-with-a-name-of-fifty-characters-in-all-00/%.0s' 1 2 3 4 5 6)
mkdir -p "$deep"
echo deep >"${deep}file.txt"
run lock "${deep}file.txt" || fail "lock a file $((${#PWD} + ${#deep})) characters deep"
run unlock -o "${deep}back.txt" "${deep}file.txtebo" || fail "unlock a file deep down"
cmp -s "${deep}file.txt" "${deep}back.txt" || fail "the deep file does not come back"
run lock -o NUL "${deep}file.txt" || fail "lock -o NUL"
[ -z "$(find . -iname nul)" ] || fail "-o NUL made a file"
cd ..

echo "patterns, as Command Prompt hands them over"
mkdir patterns && cd patterns
echo one >one.txt
echo two >two.txt
echo other >other.dat
run lock '*.txt' || fail "lock *.txt"
[ "$(ls)" = "$(printf '%s\n' one.txt one.txtebo other.dat two.txt two.txtebo)" ] || fail "*.txt was not each .txt: $(ls)"
if run lock '*.none' 2>err.txt; then fail "a pattern that matches nothing succeeded"; fi
grep -q "cannot open '\*.none': File not found" err.txt || fail "a pattern that matches nothing: $(cat err.txt)"
cd ..

echo "-r follows no link"
mkdir -p walk/tree/real walk/outside && cd walk
echo inside >tree/real/a.txt
echo outside >outside/s.txt
# Wine 8 cannot make a junction; a Unix symbolic link to a folder is what
# it shows as a reparse point standing for another name.
ln -s ../outside tree/link
run lock -r tree || fail "lock -r"
[ -f tree/real/a.txtebo ] || fail "-r missed a file"
[ ! -e outside/s.txtebo ] || fail "-r followed a link out of the tree"
cd ..

echo "Japanese names"
mkdir names && cd names
name='日本語 ファイル.txt'
echo 中身 >"$name"
run lock "$name" || fail "lock a Japanese name"
[ -f "${name}ebo" ] || fail "the locked file's name is not ${name}ebo: $(ls)"
rm "$name"
run unlock "${name}ebo" || fail "unlock a Japanese name"
[ "$(cat "$name")" = 中身 ] || fail "the Japanese name does not come back whole"
cd ..

# A long file: a sparse one, read fast, written slowly enough to be caught.
end_during_a_long_file() {
    local signal=$1 expected=$2
    rm -rf long && mkdir long && cd long
    truncate -s 3G big.bin
    "${wine_env[@]}" wine "$exe" lock big.bin >out.txt 2>err.txt </dev/null &
    local pid=$!
    wait_until some_left || fail "kill -$signal: the work never began"
    kill "-$signal" "$pid"
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" = "$expected" ] || fail "kill -$signal: exit status $status, not $expected"
    # The system removes the file of a killed process once it notices.
    wait_until none_left || fail "kill -$signal left behind: $(leftovers)"
    [ ! -e big.binebo ] || fail "kill -$signal left a partial big.binebo"
    cd ..
}
echo "Ctrl+C during a long file"
end_during_a_long_file INT "$StoppedStatus"
echo "killed during a long file"
end_during_a_long_file KILL 137

echo "files another program holds"
mkdir held && cd held
# Runs ebo-cli.exe with ARGUMENT... while another program holds FILE with SHARE.
while_held() {
    local file=$1 share=$2
    shift 2
    rm -f ready release
    "${wine_env[@]}" wine "$holder" "$file" "$share" ready release </dev/null &
    local pid=$!
    wait_until test -e ready || fail "the holder never held $file"
    local status=0
    run "$@" 2>err.txt || status=$?
    touch release
    wait "$pid" || true
    return "$status"
}
echo mine >source.txt
if while_held source.txt none lock source.txt; then fail "a file held without sharing was read"; fi
grep -q "another program is using it" err.txt || fail "no word of the file in use: $(cat err.txt)"
[ ! -e source.txtebo ] || fail "a file was written from a source that could not be read"
echo theirs >source.txtebo
if while_held source.txtebo read lock -f source.txt; then fail "a file held against deletion was replaced"; fi
grep -q "another program is using it" err.txt || fail "no word of the output in use: $(cat err.txt)"
[ "$(cat source.txtebo)" = theirs ] || fail "the file held was touched"
none_left || fail "left behind: $(leftovers)"
cd ..

echo "messages in the user's language"
mkdir messages && cd messages
# Wine speaks Japanese under a Japanese locale, which need not be installed.
mkdir locales
# localedef warns, and fails, over what does not keep it from making the locale.
localedef -i ja_JP -f UTF-8 locales/ja_JP.UTF-8 2>/dev/null || true
japanese=(env LANG=ja_JP.UTF-8 "LOCPATH=$PWD/locales")
missing='missing 日本.txt'
# To a file or a pipe, in the code page Windows gives it: an English one
# lacks the name's characters, which are escaped; Japanese Windows' is CP932.
run lock "$missing" 2>err.txt || true
grep -qF "ebo-cli: cannot open 'missing \u65e5\u672c.txt'" err.txt || fail "English to a file: $(cat err.txt)"
"${japanese[@]}" "$here/wine-run.sh" "$exe" lock "$missing" 2>err.txt || true
iconv -f CP932 -t UTF-8 err.txt | grep -qF "ebo-cli: 'missing 日本.txt' を開けません" ||
    fail "Japanese to a file: $(iconv -f CP932 -t UTF-8 err.txt)"
# Through a pipe as through a file (Wine reports the end late there).
"${japanese[@]}" "${wine_env[@]}" wine "$exe" lock "$missing" 2>&1 </dev/null | iconv -f CP932 -t UTF-8 >err.txt || true
grep -qF "ebo-cli: 'missing 日本.txt' を開けません" err.txt || fail "Japanese to a pipe: $(cat err.txt)"
run --help | grep -q '^Usage: ebo-cli lock' || fail "--help in English"
"${japanese[@]}" "$here/wine-run.sh" "$exe" --help | iconv -f CP932 -t UTF-8 | grep -q '^使い方: ebo-cli lock' ||
    fail "--help in Japanese"
# To a console (a pseudo-terminal, which Wine takes for one): every
# character as it is, whatever the code page.
console() { script -qec "$(printf '%q ' "$@")" /dev/null </dev/null; }
console "${wine_env[@]}" LANG=C.UTF-8 wine "$exe" lock "$missing" >console.txt || true
grep -qF "ebo-cli: cannot open 'missing 日本.txt'" console.txt || fail "English to a console: $(cat console.txt)"
console "${wine_env[@]}" "${japanese[@]:1}" wine "$exe" lock "$missing" >console.txt || true
grep -qF "ebo-cli: 'missing 日本.txt' を開けません" console.txt || fail "Japanese to a console: $(cat console.txt)"
cd ..

echo "names Windows keeps"
mkdir reserved && cd reserved
echo x >auxebo
for name in aux.txt 'ends in a dot.'; do
    if run lock "$name" 2>err.txt; then fail "$name was taken"; fi
    grep -q "Windows keeps CON, PRN, AUX, NUL" err.txt || fail "no word of why $name is refused: $(cat err.txt)"
done
# A name the system refuses for its characters is no device's.
if run lock 'a|b' 2>err.txt; then fail "a name with | was taken"; fi
grep -q "cannot open 'a|b'" err.txt || fail "no word of the name with |: $(cat err.txt)"
grep -q "Windows keeps" err.txt && fail "a name with | is said to be a device's: $(cat err.txt)"
if run unlock auxebo 2>err.txt; then fail "unlock made a file named aux"; fi
[ "$(ls -A)" = "$(printf 'auxebo\nerr.txt')" ] || fail "a reserved name was made: $(ls -A)"
cd ..

echo "a full disk"
# A filesystem of 1 MiB, where root may mount one.
mkdir "$small"
if mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
    cd "$small"
    head -c 700000 /dev/urandom >big.bin
    if run lock big.bin 2>err.txt; then fail "a full disk went unnoticed"; fi
    grep -q "cannot write to 'big.binebo'" err.txt || fail "no word of the full disk: $(cat err.txt)"
    [ "$(ls -A)" = "$(printf 'big.bin\nerr.txt')" ] || fail "a full disk left: $(ls -A)"
    cd "$work"
    umount "$small"
else
    echo "skipped: only root can mount a small filesystem"
fi

finish

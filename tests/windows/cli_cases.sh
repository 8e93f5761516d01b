#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# ebo-cli.exe as people run it, under Wine, driven from here:
#   cli_cases.sh EBO-CLI.EXE
# Byte-for-byte round trips, no clobbering, -f, -r past a link, Ctrl+C and
# a killed process during a long file, Japanese names. Wine's prefix is
# EBO_WINE_PREFIX, as for wine-run.sh.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
run() { "$here/wine-run.sh" "$exe" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# What ebo leaves while it works: ~NAME.XXXXXX.tmp
leftovers() { find . -name '~*.tmp' | sort; }
some_left() { [ -n "$(leftovers)" ]; }
none_left() { [ -z "$(leftovers)" ]; }
# Waits, for at most a minute, until the command succeeds.
wait_until() {
    local tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -lt 1200 ] || return 1
        sleep 0.05
    done
}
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
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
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
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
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
    WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d WINEPREFIX=$EBO_WINE_PREFIX \
        wine "$exe" lock big.bin >out.txt 2>err.txt </dev/null &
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

if [ "$failures" -gt 0 ]; then
    echo "$failures failed" >&2
    exit 1
fi
echo "all passed"

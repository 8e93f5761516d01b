#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Checks that a desktop, man and bash find ebo where it was installed.
#   check_install.sh BUILD_DIR              cmake --install into a scratch prefix
#   check_install.sh --package BUILD_DIR    build the Debian package, install it
#                                           with apt-get, check /usr and lintian
set -euo pipefail

package=false
if [ "${1:-}" = --package ]; then
    package=true
    shift
fi
build=$(realpath "$1")
app_id=org.example.ebo
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if $package; then
    cmake --build "$build" --target package >/dev/null
    deb=$(ls "$build"/ebo_*_*.deb)
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    dpkg-deb -f "$deb" Depends Recommends
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
    prefix=/usr
else
    prefix=$scratch/prefix
    cmake --install "$build" --prefix "$prefix" >/dev/null
fi

status=0
problem() { echo "problem: $*"; status=1; }

for file in bin/ebo bin/ebo-cli share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$app_id.svg share/bash-completion/completions/ebo-cli \
    share/doc/ebo/README.md share/doc/ebo/copyright share/doc/ebo/changelog.gz \
    share/man/man1/ebo.1.gz share/man/man1/ebo-cli.1.gz share/man/ja/man1/ebo.1.gz share/man/ja/man1/ebo-cli.1.gz; do
    [ -s "$prefix/$file" ] || problem "missing $file"
done
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || problem "icon $size is not ${size}x$size"
done
# The SVG draws the window icon's own pixels: rendered at 32, they are equal.
[ "$(compare -metric AE "$prefix/share/icons/hicolor/32x32/apps/$app_id.png" \
    "$(dirname "$0")/../../resources/icons/MAINICON.xpm" null: 2>&1)" = 0 ] || problem "the icons differ from the window's"

desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || problem "desktop entry"
grep -qx 'Exec=ebo %f' "$desktop" || problem "Exec is not 'ebo %f'"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null || problem "AppStream file"
grep -q "<id>$app_id</id>" "$prefix/share/metainfo/$app_id.metainfo.xml" || problem "AppStream ID"

for page in ebo ebo-cli; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 | grep -q "^NAME" || problem "man $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/ja/man1/$page.1.gz" 2>&1 | grep -q "^名前" || problem "ja man $page"
done

# What bash offers after what is typed so far.
completions() {
    bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && shift &&
             COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} &&
             _ebo_cli && echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/ebo-cli" "$@"
}
[ "$(completions ebo-cli '')" = "lock unlock" ] || problem "completion: commands"
[ "$(completions ebo-cli lock --s)" = "--stdout --sync" ] || problem "completion: options"
[ "$(cd "$prefix" && completions ebo-cli lock -k 7 bi)" = "bin" ] || problem "completion: files"

"$prefix/bin/ebo-cli" --version | grep -qx "ebo-cli 1.0.0" || problem "ebo-cli --version"
printf 'abc' | "$prefix/bin/ebo-cli" lock -k 1 | grep -qx 'bcd' || problem "ebo-cli does not lock"

if $package; then
    [ "$(command -v ebo-cli)" = /usr/bin/ebo-cli ] || problem "ebo-cli is not on the PATH from /usr/bin"
    file /usr/bin/ebo /usr/bin/ebo-cli | grep -q "not stripped" && problem "binaries not stripped"
    # QT_QPA_PLATFORM=offscreen: CI has no display; the window starts and closes on SIGTERM.
    QT_QPA_PLATFORM=offscreen timeout 10 /usr/bin/ebo & window=$!
    # Once it catches SIGTERM (bit 15 of SigCgt), it is up.
    for _ in $(seq 100); do
        mask=$(awk '/^SigCgt/ { print $2 }' "/proc/$(pgrep -P "$window" -x ebo)/status" 2>/dev/null || echo 0)
        (((0x$mask >> 14) & 1)) && break
        sleep 0.1
    done
    pkill -TERM -P "$window" -x ebo
    wait "$window" || problem "ebo from the package did not start and end with status 0"
    lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 || true
    cat "$scratch/lintian"
    grep -q '^E: ' "$scratch/lintian" && problem "lintian reports errors"
fi

[ $status = 0 ] && echo "install layout$($package && echo ' (package)'): ok"
exit $status

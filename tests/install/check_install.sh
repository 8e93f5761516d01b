#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Checks that a desktop, man and bash find ebo where it was installed.
#   check_install.sh BUILD_DIR              cmake --install into a scratch prefix
#   check_install.sh --package BUILD_DIR    build the Debian packages, install
#                                           them with apt-get over the 1.0.0
#                                           package, check /usr and lintian,
#                                           build them again elsewhere to
#                                           compare, remove them
set -euo pipefail

package=false
if [ "${1:-}" = --package ]; then
    package=true
    shift
fi
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
app_id=org.example.ebo
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
problem() { echo "problem: $*"; status=1; }
apt_install() { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null; }

# The single package of 1.0.0, built from the last commit of that version.
build_old_package() {
    local commit
    for commit in $(git -C "$source" log --format=%H -- CMakeLists.txt); do
        git -C "$source" show "$commit:CMakeLists.txt" | grep -q 'project(ebo VERSION 1.0.0' && break
    done
    git clone -q "$source" "$scratch/old" && git -C "$scratch/old" checkout -q "$commit" &&
        cmake -S "$scratch/old" -B "$scratch/old/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
            -DEBO_BUILD_BENCHMARKS=OFF >/dev/null &&
        cmake --build "$scratch/old/build" --target package >/dev/null &&
        ls "$scratch"/old/build/ebo_1.0.0_*.deb
}

# The same packages from another clone of the commit, in another folder,
# later, under the tightest umask: the same bytes, and every folder 0755.
check_reproducible() {
    local other=$scratch/elsewhere/again deb
    if ! git clone -q "$source" "$other" ||
        ! (umask 077 && cmake -S "$other" -B "$other/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
            -DEBO_BUILD_BENCHMARKS=OFF >/dev/null && cmake --build "$other/build" --target package >/dev/null); then
        problem "cannot build the packages a second time"
        return
    fi
    for deb in "$cli_deb" "$gui_deb"; do
        cmp -s "$deb" "$other/build/$(basename "$deb")" || problem "$(basename "$deb") differs when built again"
        if dpkg-deb -c "$other/build/$(basename "$deb")" | grep '^d' | grep -v '^drwxr-xr-x'; then
            problem "$(basename "$deb") built under umask 077 has folders that others cannot read"
        fi
    done
}

if $package; then
    cmake --build "$build" --target package >/dev/null
    cli_deb=$(ls "$build"/ebo-cli_"$version"_*.deb)
    gui_deb=$(ls "$build"/ebo_"$version"_*.deb)
    for deb in "$cli_deb" "$gui_deb"; do
        echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
        dpkg-deb -f "$deb" Depends Recommends Breaks Replaces
    done
    # ebo-cli takes its files over from the 1.0.0 package that held both.
    old_deb=$(build_old_package) || problem "cannot build the 1.0.0 package"
    if [ -n "$old_deb" ]; then
        apt_install "$old_deb" || problem "the 1.0.0 package does not install"
        [ "$(dpkg-query -S /usr/bin/ebo-cli)" = "ebo: /usr/bin/ebo-cli" ] || problem "1.0.0 did not hold ebo-cli"
    fi
    apt_install "$cli_deb" "$gui_deb" || problem "the packages do not install over 1.0.0"
    [ "$(dpkg-query -S /usr/bin/ebo-cli)" = "ebo-cli: /usr/bin/ebo-cli" ] || problem "ebo-cli did not take its files"
    check_reproducible
    # ebo-cli alone needs nothing of the desktop.
    dpkg-deb -f "$cli_deb" Depends | grep -qi 'qt\|font' && problem "ebo-cli depends on the desktop"
    prefix=/usr
else
    prefix=$scratch/prefix
    cmake --install "$build" --prefix "$prefix" >/dev/null
fi

for file in bin/ebo bin/ebo-cli share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$app_id.svg share/bash-completion/completions/ebo-cli \
    share/doc/ebo/README.md share/doc/ebo/copyright share/doc/ebo/changelog.gz \
    share/doc/ebo-cli/copyright share/doc/ebo-cli/changelog.gz \
    share/man/man1/ebo.1.gz share/man/man1/ebo-cli.1.gz share/man/ja/man1/ebo.1.gz share/man/ja/man1/ebo-cli.1.gz; do
    [ -s "$prefix/$file" ] || problem "missing $file"
done
# Sharp at every size: each pixel wholly one of the drawing's colours or
# wholly transparent, nothing mixed at the edges.
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || problem "icon $size is not ${size}x$size"
    [ "$(convert "$icon" -alpha extract -format %c histogram:info: | wc -l)" -le 2 ] ||
        problem "icon $size has half-transparent pixels"
    [ "$(identify -format %k "$icon")" -le 6 ] || problem "icon $size has colours the drawing does not"
done
# Debian's machine-readable copyright, naming each licence it uses.
for copyright in "$prefix"/share/doc/ebo*/copyright; do
    head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        problem "$copyright is not machine-readable"
    # Named by a Files paragraph and given in a paragraph of its own.
    while read -r count licence; do
        [ "$count" -ge 2 ] || problem "$copyright names $licence without its text"
    done < <(sed -n 's/^License: //p' "$copyright" | sort | uniq -c)
    # Each Files pattern names files that are there.
    while read -r pattern; do
        [ "$pattern" = '*' ] || (cd "$source" && compgen -G "$pattern" >/dev/null) ||
            problem "$copyright names $pattern, which is not in the tree"
    done < <(sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n')
done
# The SVG draws the window icon's own pixels: rendered at 32, they are equal.
[ "$(compare -metric AE "$prefix/share/icons/hicolor/32x32/apps/$app_id.png" \
    "$(dirname "$0")/../../resources/icons/MAINICON.xpm" null: 2>&1)" = 0 ] || problem "the icons differ from the window's"

desktop=$prefix/share/applications/$app_id.desktop
# Linters, which a distribution's build may leave out (EBO_LINTERS=OFF).
linters=${EBO_LINTERS:-ON}
if [ "$linters" = ON ]; then desktop-file-validate "$desktop" || problem "desktop entry"; fi
grep -qx 'Exec=ebo %f' "$desktop" || problem "Exec is not 'ebo %f'"
if [ "$linters" = ON ]; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null || problem "AppStream file"
fi
grep -q "<id>$app_id</id>" "$prefix/share/metainfo/$app_id.metainfo.xml" || problem "AppStream ID"
# It names the program of its own package only; ebo-cli is another's.
[ "$(grep -c '<binary>' "$prefix/share/metainfo/$app_id.metainfo.xml")" = 1 ] ||
    problem "the AppStream file names a program of another package"

# The pages in their own locale: no warnings from groff, and in Japanese no
# space where a source line breaks between two Japanese characters.
mkdir -p "$scratch/locales"
localedef -i ja_JP -f UTF-8 "$scratch/locales/ja_JP.UTF-8" 2>/dev/null || [ -d "$scratch/locales/ja_JP.UTF-8" ] ||
    problem "cannot make the ja_JP.UTF-8 locale to read the Japanese pages in"
groff_warnings() { zcat "$2" | { LOCPATH=$scratch/locales LC_ALL=$1 groff -ww -man -Tutf8 -Kutf8 >/dev/null; } 2>&1; }
japanese='[\p{Han}\p{Hiragana}\p{Katakana}ー]'
for page in ebo ebo-cli; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 | grep -q "^NAME" || problem "man $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/ja/man1/$page.1.gz" 2>&1 | grep -q "^名前" || problem "ja man $page"
    [ -z "$(groff_warnings C.UTF-8 "$prefix/share/man/man1/$page.1.gz")" ] || problem "groff warns on $page(1)"
    [ -z "$(groff_warnings ja_JP.UTF-8 "$prefix/share/man/ja/man1/$page.1.gz")" ] || problem "groff warns on ja $page(1)"
    LOCPATH=$scratch/locales LC_ALL=ja_JP.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/ja/man1/$page.1.gz" 2>/dev/null |
        grep -P "$japanese $japanese" && problem "ja $page(1) has spaces between Japanese words"
done

# What bash offers after what is typed so far.
completions() {
    bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && shift &&
             COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} &&
             _ebo_cli && echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/ebo-cli" "$@"
}
[ "$(completions ebo-cli '')" = "lock unlock guess" ] || problem "completion: commands"
[ "$(completions ebo-cli lock --s)" = "--stdout --sync" ] || problem "completion: options"
[ "$(cd "$prefix" && completions ebo-cli lock -k 7 bi)" = "bin" ] || problem "completion: files"

# One version everywhere.
"$prefix/bin/ebo-cli" --version | grep -qx "ebo-cli $version" || problem "ebo-cli --version"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/ebo" --version | grep -qx "ebo $version" || problem "ebo --version"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/ebo" --help | grep -q "^Usage: ebo " || problem "ebo --help"
for page in "$prefix"/share/man/man1/ebo*.1.gz "$prefix"/share/man/ja/man1/ebo*.1.gz; do
    zcat "$page" | grep -q "^\.TH .* \"ebo $version\"" || problem "$page is not of version $version"
done
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" || problem "AppStream release"
zcat "$prefix/share/doc/ebo/changelog.gz" | head -1 | grep -q "^ebo ($version) " || problem "changelog"
printf 'abc' | "$prefix/bin/ebo-cli" lock -k 1 | grep -qx 'bcd' || problem "ebo-cli does not lock"

if $package; then
    [ "$(command -v ebo-cli)" = /usr/bin/ebo-cli ] || problem "ebo-cli is not on the PATH from /usr/bin"
    file /usr/bin/ebo /usr/bin/ebo-cli | grep -q "not stripped" && problem "binaries not stripped"
    for deb in "$cli_deb" "$gui_deb"; do
        [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "$(basename "$deb") is not of version $version"
    done
    # Hardened as Debian's own: PIE, full RELRO, stack protector, fortified calls.
    for program in /usr/bin/ebo /usr/bin/ebo-cli; do
        elf=$(readelf -h -l -d --dyn-syms -W "$program")
        grep -q 'Type: *DYN' <<<"$elf" || problem "$program is not PIE"
        grep -q GNU_RELRO <<<"$elf" || problem "$program has no RELRO"
        grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$elf" || problem "$program is not bound now"
        grep -q __stack_chk_fail <<<"$elf" || problem "$program has no stack protector"
        grep -q '__[a-z]*_chk@' <<<"$elf" || problem "$program has no fortified calls"
    done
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
    lintian --tag-display-limit 0 "$cli_deb" "$gui_deb" >"$scratch/lintian" 2>&1 || true
    cat "$scratch/lintian"
    grep -q '^[EW]: ' "$scratch/lintian" && problem "lintian reports errors or warnings"

    # Removal leaves nothing behind.
    dpkg-query -L ebo ebo-cli | sort -u >"$scratch/files"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq ebo ebo-cli >/dev/null || problem "removal"
    while read -r file; do
        [ -f "$file" ] && problem "$file is left after removal"
    done <"$scratch/files"
fi

[ $status = 0 ] && echo "install layout$($package && echo ' (package)'): ok"
exit $status

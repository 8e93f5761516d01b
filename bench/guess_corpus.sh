#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Measures ebo-cli guess on real files: assembles a corpus from Debian
# packages (downloaded once into CACHE), locks each file with a random key,
# and prints the corpus's make-up, how often the right key comes first, how
# often random data and compressed streams without a header are given a key
# (they should not be), and the median time of a whole ebo-cli guess.
#   guess_corpus.sh EBO_CLI [CACHE]
set -euo pipefail

ebo_cli=$(realpath "$1")
cache=${2:-${XDG_CACHE_HOME:-$HOME/.cache}/ebo-guess-corpus}
per_kind=40
packages=(python-matplotlib-data debian-faq doc-debian manpages manpages-ja fonts-dejavu-core fonts-ipafont-gothic
    sound-theme-freedesktop libcommons-lang3-java node-semver qpdf coreutils adwaita-icon-theme desktop-base
    libreoffice-common)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=1  # the same corpus and keys every run

mkdir -p "$cache/debs"
(cd "$cache/debs" && for package in "${packages[@]}"; do
    compgen -G "${package}_*.deb" >/dev/null || apt-get download -q "$package" >/dev/null 2>&1 || echo "cannot get $package" >&2
done)
for deb in "$cache"/debs/*.deb; do dpkg-deb -x "$deb" "$work/tree"; done

# Each file with a size worth guessing, uncompressed, sorted into its kind.
mkdir -p "$work/corpus"
# kind_of MEDIA_TYPE FILE PACKAGED_NAME
kind_of() {
    case $1 in
        text/plain | text/troff) if [[ $3 == */ja/* || $3 == */ja.* ]]; then echo japanese-utf8
        elif [ "$1" = text/troff ]; then echo man-page
        elif LC_ALL=C grep -q $'[\x80-\xff]' "$2"; then echo text-utf8
        else echo english; fi ;;
        text/html | text/xml | application/json) echo html-xml-json ;;
        image/svg+xml) echo svg ;;
        image/png) echo png ;;
        image/jpeg) echo jpeg ;;
        application/pdf) echo pdf ;;
        application/zip | application/java-archive | application/vnd.oasis.*) echo zip-jar-odf ;;
        font/* | application/vnd.ms-opentype) echo font ;;
        audio/ogg | audio/x-vorbis+ogg) echo ogg ;;
        application/x-pie-executable | application/x-sharedlib | application/x-executable) echo program ;;
    esac
}
find "$work/tree" -type f -size +200c | sort | while read -r file; do
    source=$file
    if [[ $file == *.gz ]]; then
        gzip -dc "$file" >"$work/unpacked" 2>/dev/null || continue
        source=$work/unpacked
    fi
    kind=$(kind_of "$(file --brief --mime-type "$source")" "$source" "$file")
    [ -n "$kind" ] || continue
    mkdir -p "$work/corpus/$kind"
    cp "$source" "$work/corpus/$kind/$(printf '%s' "$file" | md5sum | cut -c1-12)"
done
# Japanese in the older encodings, from the same texts.
for encoding in SHIFT_JIS:japanese-shift-jis EUC-JP:japanese-euc-jp; do
    mkdir -p "$work/corpus/${encoding#*:}"
    for file in "$work"/corpus/japanese-utf8/*; do
        iconv -f UTF-8 -t "${encoding%%:*}" "$file" >"$work/corpus/${encoding#*:}/$(basename "$file")" 2>/dev/null ||
            rm -f "$work/corpus/${encoding#*:}/$(basename "$file")"
    done
done

# Up to per_kind files of each kind, picked by the fixed random order.
milliseconds() { echo $(($(date +%s%N) / 1000000)); }
: >"$work/times"
total=0 right=0
printf '%-20s %6s %8s\n' kind files "right"
for folder in "$work"/corpus/*/; do
    kind=$(basename "$folder")
    mapfile -t files < <(find "$folder" -type f | sort | shuf --random-source=<(yes) | head -n "$per_kind")
    kind_right=0
    for file in "${files[@]}"; do
        key=$((RANDOM % 255 + 1))
        "$ebo_cli" lock -k "$key" -c "$file" >"$work/locked"
        start=$(milliseconds)
        answer=$("$ebo_cli" guess "$work/locked" || true)
        echo $(($(milliseconds) - start)) >>"$work/times"
        if [ "${answer#*: }" != "${answer#*: "$key" (}" ]; then
            kind_right=$((kind_right + 1))
        else
            echo "  miss: $kind $(basename "$file") key $key: ${answer#*: }" >>"$work/misses"
        fi
    done
    printf '%-20s %6d %7d%%\n' "$kind" "${#files[@]}" $((100 * kind_right / ${#files[@]}))
    total=$((total + ${#files[@]})) right=$((right + kind_right))
done
echo "right key first: $right of $total ($((1000 * right / total / 10)).$((1000 * right / total % 10)) %)"
[ -s "$work/misses" ] && cat "$work/misses"

# What must not be given a key.
told() { "$ebo_cli" guess "$1" >/dev/null && echo 1 || echo 0; }
random_told=0 compressed_told=0
for i in $(seq 50); do
    head -c $((RANDOM % 65000 + 100)) /dev/urandom >"$work/random"
    random_told=$((random_told + $(told "$work/random")))
    file=$(find "$work/corpus" -type f | shuf -n 1 --random-source=<(yes "$i"))
    gzip -9c "$file" | tail -c +11 >"$work/compressed"  # raw deflate, no header
    compressed_told=$((compressed_told + $(told "$work/compressed")))
done
echo "random data given a key: $random_told of 50"
echo "compressed streams without a header given a key: $compressed_told of 50"
echo "median time of ebo-cli guess: $(sort -n "$work/times" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }') ms"

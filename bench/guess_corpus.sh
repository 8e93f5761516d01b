#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Measures ebo-cli guess on real files: assembles a corpus from Debian
# packages (downloaded once into CACHE) and from conversions of their files
# into the forms Windows users have (UTF-16 with a byte order mark and CRLF,
# Shift_JIS CSV with CRLF, ISO-2022-JP, upper-case text, BMP, TIFF, icons,
# WAVE, AVI, MP3, MIDI, 7z, CAB, LZH, bzip2, zstd, SQLite, XLS ...), locks each file
# with a random key, and prints for each kind how often the right key is
# told, how often no key is, and how often a wrong one is (it never should
# be). Each file carries the source package it comes from; the packages are
# split in two halves by their name's checksum, one to tune the finder on
# and one to report (HALF=tune or HALF=report, the default). Then random
# data, compressed streams without a header and encrypted files, which must
# be given no key; the warning of an unlock with a key one to three off;
# and the time of a whole ebo-cli guess beside file --mime-type.
#   guess_corpus.sh EBO_CLI [CACHE]
# Needs the tools of the conversions: imagemagick sox lame webp sqlite3 zstd
# p7zip-full gcab jlha-utils dos2unix abcmidi openssl ffmpeg zip groff
# libtiff-tools.
# The conversions run through sh -c with their file as "$1".
# shellcheck disable=SC2016
set -euo pipefail

ebo_cli=$(realpath "$1")
cache=${2:-${XDG_CACHE_HOME:-$HOME/.cache}/ebo-guess-corpus}
half=${HALF:-report}
per_kind=${PER_KIND:-60}
packages=(debian-faq doc-debian manpages manpages-ja manpages-ja-dev debian-reference-ja skkdic mecab-ipadic
    kakasi-dic edict manpages-zh manpages-ru manpages-de manpages-fr fonts-dejavu-core fonts-ipafont-gothic
    sound-theme-freedesktop sound-icons libcommons-lang3-java node-semver qpdf coreutils adwaita-icon-theme
    desktop-base libreoffice-common python-matplotlib-data nsis libwine shim-signed grub-efi-amd64-signed syslinux-efi
    ipxe libspreadsheet-parseexcel-perl python3-olefile libole-storage-lite-perl libspreadsheet-writeexcel-perl
    abcmidi alsa-utils debian-faq-ko hunspell-ko libhangul-data nabi lv nkf w3m ddskk naist-jdic apt dpkg maint-guide-ja
    tuxpaint-data mate-backgrounds gimp-help-ja debian-refcard gnuplot-doc asymptote-doc ghostscript-doc r-cran-readxl
    libmono-system4.0-cil mono-mcs gcc-mingw-w64-x86-64-win32-runtime win32-loader systemd-boot-efi memtest86+
    libcommons-io-java libcommons-cli-java junit4 libhamcrest-java libslf4j-java libparse-recdescent-perl
    aptitude-doc-ja mlterm-common uim-data im-config plymouth-themes tango-icon-theme
    abcm2ps lbreakout2-data pingus-data oxygen-sounds gnome-audio fonts-liberation fonts-vlgothic fonts-noto-mono
    fonts-freefont-ttf fonts-takao-gothic breeze-icon-theme elementary-xfce-icon-theme gnome-icon-theme solfege
    anthy-common mecab-jumandic-utf8 skkdic-extra ibus-skk kanadic libkkc-data)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=1  # the same corpus and keys every run

mkdir -p "$cache/debs"
(cd "$cache/debs" && for package in "${packages[@]}"; do
    compgen -G "${package}_*.deb" >/dev/null || apt-get download -q "$package" >/dev/null 2>&1 || echo "cannot get $package" >&2
done)
mkdir -p "$work/tree"
for deb in "$cache"/debs/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -x "$deb" "$work/tree/$package"
done

# The half a source package belongs to.
half_of() { if (($(printf '%s' "$1" | cksum | cut -d' ' -f1) % 2)); then echo tune; else echo report; fi; }
# add KIND SOURCE FILE NAME: one file of the corpus, under a name made from
# NAME, if its source is in the half measured.
add() {
    [ "$(half_of "$2")" = "$half" ] || return 0
    [ -s "$3" ] || return 0
    mkdir -p "$work/corpus/$1"
    cp "$3" "$work/corpus/$1/$2__$(printf '%s' "$4" | md5sum | cut -c1-10)"
}

kind_of() {
    case $1 in
        text/plain | text/troff | text/x-*) echo text ;;
        text/html | text/xml | application/json) echo html-xml-json ;;
        image/svg+xml) echo svg ;;
        image/png) echo png ;;
        image/jpeg) echo jpeg ;;
        image/x-ms-bmp | image/bmp) echo bmp ;;
        image/vnd.microsoft.icon) echo ico ;;
        audio/x-wav) echo wav ;;
        audio/midi) echo midi ;;
        application/pdf) echo pdf ;;
        application/zip | application/java-archive | application/vnd.oasis.*) echo zip-jar-odf ;;
        application/x-ole-storage | application/vnd.ms-excel | application/msword | application/x-msi) echo ole2 ;;
        application/vnd.microsoft.portable-executable | application/x-dosexec) echo windows-program ;;
        font/* | application/vnd.ms-opentype) echo font ;;
        audio/ogg | audio/x-vorbis+ogg) echo ogg ;;
        application/x-pie-executable | application/x-sharedlib | application/x-executable) echo program ;;
    esac
}
# Each package's files, uncompressed, sorted into their kinds; texts by
# their encoding and language.
for root in "$work"/tree/*/; do
    package=$(basename "$root")
    find "$root" -type f -size +200c | sort | awk "NR <= 400" | while read -r file; do
        source=$file
        if [[ $file == *.gz ]]; then
            gzip -dc "$file" >"$work/unpacked" 2>/dev/null || continue
            source=$work/unpacked
        fi
        kind=$(kind_of "$(file --brief --mime-type "$source")")
        if [ "$kind" = text ]; then
            case $(file --brief --mime-encoding "$source") in
                us-ascii) kind=english ;;
                utf-8)
                    if LC_ALL=C.UTF-8 grep -qP '[\x{3040}-\x{30ff}]' "$source"; then
                        kind=japanese-utf8
                    elif LC_ALL=C.UTF-8 grep -qP '[\x{ac00}-\x{d7a3}]' "$source"; then
                        kind=korean-utf8
                    else
                        kind=text-utf8
                    fi
                    ;;
                *) iconv -f EUC-JP -t UTF-8 "$source" >/dev/null 2>&1 && kind=japanese-euc-jp || kind= ;;
            esac
        fi
        if [ -n "$kind" ]; then add "$kind" "$package" "$source" "$file"; fi
    done
done

# The forms of the same texts that Windows users have.
convert_each() {  # FROM TO COMMAND...: files of FROM through COMMAND into TO, 80 at most
    local from=$1 to=$2
    shift 2
    local file
    for file in $(find "$work/corpus/$from" -type f 2>/dev/null | sort | shuf -n 80 --random-source=<(yes)); do
        local name source
        name=$(basename "$file") source=${name%%__*}
        "$@" "$file" >"$work/converted" 2>/dev/null || continue
        add "$to" "$source" "$work/converted" "$file $*"
    done
}
shift_jis_crlf() { iconv -f UTF-8 -t CP932 "$1" | unix2dos; }
iso_2022_jp() { iconv -f UTF-8 -t ISO-2022-JP "$1"; }
euc_jp() { iconv -f UTF-8 -t EUC-JP "$1"; }
utf16le_bom_crlf() { printf '\xff\xfe'; unix2dos <"$1" | iconv -f UTF-8 -t UTF-16LE; }
utf16be_bom() { printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$1"; }
# shellcheck disable=SC2018,SC2019  # English letters only, as a typewriter has them
upper_case() { tr 'a-z' 'A-Z' <"$1"; }
gbk() { iconv -f UTF-8 -t GBK "$1"; }
big5() { iconv -f UTF-8 -t BIG5 "$1"; }
convert_each japanese-utf8 japanese-shift-jis-crlf shift_jis_crlf
convert_each japanese-utf8 japanese-iso-2022-jp iso_2022_jp
convert_each japanese-utf8 japanese-euc-jp euc_jp
convert_each japanese-euc-jp csv-cp932-crlf sh -c 'iconv -f EUC-JP -t CP932 "$1" | unix2dos' _
convert_each english utf16le-bom-crlf utf16le_bom_crlf
convert_each japanese-utf8 utf16le-bom-crlf utf16le_bom_crlf
convert_each english utf16be-bom utf16be_bom
convert_each english upper-case upper_case
convert_each text-utf8 gbk-or-big5-never-wrong gbk
convert_each text-utf8 gbk-or-big5-never-wrong big5
convert_each korean-utf8 euc-kr-never-wrong iconv -f UTF-8 -t EUC-KR

# Images, sounds and archives made from the packages' own.
image() { convert "$2" "$1:-"; }
convert_each png bmp image BMP3
convert_each png bmp image BMP
convert_each png tiff image TIFF
convert_each png tiff sh -c 'convert "$1" -define tiff:endian=msb TIFF:-' _
convert_each png jpeg image JPEG
convert_each tiff pdf sh -c 'tiff2pdf -o "$0/a.pdf" "$1" && cat "$0/a.pdf"' "$work"
convert_each english pdf groff -Tpdf -man
convert_each png ico sh -c 'convert "$1" -resize 32x32 ICO:-' _
convert_each png webp sh -c 'cwebp -quiet "$1" -o -' _
convert_each ogg wav sh -c 'sox "$1" -t wav -' _
convert_each wav mp3 sh -c 'lame --quiet "$1" -' _
convert_each png avi sh -c 'ffmpeg -v quiet -y -loop 1 -i "$1" -t 1 -r 5 -vf scale=64:-2 "$0/a.avi" && cat "$0/a.avi"' "$work"
convert_each wav avi sh -c 'ffmpeg -v quiet -y -i "$1" -t 3 -c:a pcm_s16le "$0/a.avi" && cat "$0/a.avi"' "$work"
# Tunes in ABC notation, wherever a package has them, played into MIDI.
find "$work/tree" -type f \( -name '*.abc' -o -name '*.abc.gz' \) | sort | while read -r abc; do
    package=${abc#"$work/tree/"} package=${package%%/*}
    if [[ $abc == *.gz ]]; then gzip -dc "$abc" >"$work/tune.abc"; else cp "$abc" "$work/tune.abc"; fi
    if (cd "$work" && abc2midi tune.abc -o tune.mid >/dev/null 2>&1); then add midi "$package" "$work/tune.mid" "$abc"; fi
done
convert_each english bzip2 bzip2 -c
convert_each english zstd zstd -q -c
convert_each text-utf8 xz xz -c
convert_each english seven-zip sh -c 'rm -f "$0/a.7z" && 7z a -bd "$0/a.7z" "$1" >/dev/null && cat "$0/a.7z"' "$work"
convert_each japanese-utf8 cab sh -c 'rm -f "$0/a.cab" && gcab -c "$0/a.cab" "$1" && cat "$0/a.cab"' "$work"
convert_each english lzh sh -c 'rm -f "$0/a.lzh" && jlha a "$0/a.lzh" "$1" >/dev/null && cat "$0/a.lzh"' "$work"
convert_each english zip-jar-odf sh -c 'rm -f "$0/a.zip" && zip -qj "$0/a.zip" "$1" && cat "$0/a.zip"' "$work"
# Spreadsheets of the texts' lines, written by the packages' own Perl modules.
excel() {
    local lib
    for lib in libspreadsheet-writeexcel-perl libole-storage-lite-perl libparse-recdescent-perl; do
        set -- "$@" -I "$work/tree/$lib/usr/share/perl5"
    done
    perl "${@:2}" -e 'use Spreadsheet::WriteExcel; binmode STDOUT; my $book = Spreadsheet::WriteExcel->new(\*STDOUT);
        my $sheet = $book->add_worksheet(); open my $in, "<:encoding(UTF-8)", $ARGV[0] or die;
        while (<$in>) { chomp; last if $. > 60000; $sheet->write_string($. - 1, 0, substr($_, 0, 200)) } $book->close()' "$1"
}
convert_each japanese-utf8 ole2 excel
convert_each english ole2 excel
convert_each japanese-euc-jp sqlite sh -c 'rm -f "$0/a.db" && printf "create table t(line text);\n.import %s t\n" "$1" | sqlite3 "$0/a.db" && cat "$0/a.db"' "$work"

# What must never be given a key, in both halves.
for i in $(seq 1000); do
    head -c $((RANDOM % 65000 + 100)) /dev/urandom >"$work/random"
    for source in random-a random-b; do
        if [ "$(half_of "$source")" = "$half" ]; then add random "$source" "$work/random" "$i"; fi
    done
done
convert_each english compressed-without-header sh -c 'gzip -9c "$1" | tail -c +11' _
convert_each text-utf8 compressed-without-header sh -c 'gzip -9c "$1" | tail -c +11' _
convert_each wav pcm-or-pixels-without-header-never-wrong sh -c 'sox "$1" -t raw -' _
convert_each png pcm-or-pixels-without-header-never-wrong image RGB
convert_each png encrypted openssl enc -aes-256-cbc -pbkdf2 -pass pass:ebo -nosalt -in

# Up to per_kind files of each kind, picked by the fixed random order; the
# never-told kinds whole.
: >"$work/times"
: >"$work/wrong"
: >"$work/warnings"
printf '%-28s %6s %8s %8s %8s %8s\n' kind files sources right untold wrong
for folder in "$work"/corpus/*/; do
    kind=$(basename "$folder")
    limit=$per_kind
    case $kind in random | compressed-without-header | encrypted | *-never-wrong) limit=100000 ;; esac
    mapfile -t files < <(find "$folder" -type f | sort | shuf -n "$limit" --random-source=<(yes))
    right=0 untold=0 wrong=0
    for file in "${files[@]}"; do
        key=$((RANDOM % 255 + 1))
        "$ebo_cli" lock -k "$key" -c "$file" >"$work/locked"
        start=$(date +%s%N)
        answer=$("$ebo_cli" guess "$work/locked" || true)
        echo $((($(date +%s%N) - start) / 1000)) >>"$work/times"
        case ${answer#*: } in
            "$key ("*) right=$((right + 1)) ;;
            "the key cannot be told") untold=$((untold + 1)) ;;
            *) wrong=$((wrong + 1)); echo "  wrong: $kind $(basename "$file") key $key: ${answer#*: }" >>"$work/wrong" ;;
        esac
        # A key one to three off is warned about, the right one never.
        if [[ $kind != random && $kind != compressed* && $kind != encrypted && ${answer#*: } == "$key ("* ]] &&
            ((RANDOM % 4 == 0)); then
            for offset in -3 -2 -1 0 1 2 3; do
                said=$("$ebo_cli" unlock -k $(((key + offset + 256) % 256)) -c "$work/locked" 2>&1 >/dev/null || true)
                if { [ "$offset" = 0 ] && [ -n "$said" ]; } || { [ "$offset" != 0 ] && [[ $said != *warning* ]]; }; then
                    echo "  $kind $(basename "$file") key $key, unlocked with $((key + offset)): '${said}'" >>"$work/warnings"
                fi
            done
        fi
    done
    sources=$(printf '%s\n' "${files[@]}" | sed 's|.*/||; s|__.*||' | sort -u | wc -l)
    n=${#files[@]}
    printf '%-28s %6d %8d %7d%% %7d%% %8d\n' "$kind" "$n" "$sources" $((100 * right / n)) $((100 * untold / n)) "$wrong"
done
cat "$work/wrong"
echo "warnings missing or given with the right key: $(wc -l <"$work/warnings")"
head -n 20 "$work/warnings"

# A whole ebo-cli guess beside file --mime-type, per file, median in ms.
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
file_times=$work/file-times
for file in $(find "$work/corpus" -type f | shuf -n 200 --random-source=<(yes)); do
    start=$(date +%s%N)
    file --mime-type "$file" >/dev/null
    echo $((($(date +%s%N) - start) / 1000)) >>"$file_times"
done
awk -v ebo="$(median <"$work/times")" -v file="$(median <"$file_times")" 'BEGIN {
    printf "median time of a whole process: ebo-cli guess %.1f ms, file --mime-type %.1f ms (%.2f x)\n", ebo / 1000, file / 1000, ebo / file }'

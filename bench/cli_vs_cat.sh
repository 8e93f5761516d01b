#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Times ebo-cli against plain copies of the same file: cat, dd with the
# window's 100000-byte chunks and with 1 MiB, and tr doing the same byte
# rotation; in memory (/dev/shm) and on the disk that holds the build. Then
# 10,000 small files in one call against cp of the same files.
#   bench/cli_vs_cat.sh [EBO_CLI]    (default: the release build)
# Prints medians of interleaved rounds; a figure, not a pass or fail.
set -euo pipefail
# A path given by the user is taken from where the user is.
if [ $# -ge 1 ]; then cli=$(realpath "$1"); fi
cd "$(dirname "$0")/.."
cli=${cli:-$(realpath build/release/cli/ebo-cli)}
size_mib=${EBO_BENCH_MIB:-512}
rounds=${EBO_BENCH_ROUNDS:-7}
disk_dir=$(mktemp -d "$PWD/build/bench-XXXXXX")
trap 'rm -rf "$disk_dir" /dev/shm/ebo-cli-bench.*' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Times each command in turn, round after round, so that the machine's slow
# spells fall on all of them alike; prints each one's median in seconds.
compare() {
    local dir=$1 in=$1/ebo-cli-bench.in out=$1/ebo-cli-bench.out
    head -c "${size_mib}M" /dev/urandom >"$in"
    cat "$in" >/dev/null
    local -A times=()
    local names=(cat "dd bs=100000" "dd bs=1M" "ebo-cli lock -o" "tr rotation")
    for _ in $(seq "$rounds"); do
        for name in "${names[@]}"; do
            rm -f "$out"
            local start end
            start=$(date +%s%N)
            case $name in
                cat) cat "$in" >"$out" ;;
                "dd bs=100000") dd if="$in" of="$out" bs=100000 status=none ;;
                "dd bs=1M") dd if="$in" of="$out" bs=1M status=none ;;
                "ebo-cli lock -o") "$cli" lock -o "$out" "$in" ;;
                "tr rotation") LC_ALL=C tr '\000-\377' '\073-\377\000-\072' <"$in" >"$out" ;;
            esac
            end=$(date +%s%N)
            times[$name]+="$(((end - start) / 1000)) "
            if [ "$name" = "tr rotation" ]; then cmp -s "$out" "$out.cli" || { echo "ebo-cli and tr disagree" >&2; exit 1; }; fi
            if [ "$name" = "ebo-cli lock -o" ]; then mv "$out" "$out.cli"; fi
        done
    done
    rm -f "$in" "$out" "$out.cli"

    echo "$size_mib MiB in $dir ($(df --output=fstype "$dir" | tail -1)), median of $rounds interleaved rounds:"
    local dd cat_us
    cat_us=$(echo "${times[cat]}" | tr ' ' '\n' | grep . | median)
    dd=$(echo "${times[dd bs=100000]}" | tr ' ' '\n' | grep . | median)
    for name in "${names[@]}"; do
        local us
        us=$(echo "${times[$name]}" | tr ' ' '\n' | grep . | median)
        awk -v name="$name" -v us="$us" -v dd="$dd" -v cat="$cat_us" \
            'BEGIN { printf "  %-18s %7.3f s   %5.2f x dd bs=100000   %5.2f x cat\n", name, us / 1e6, us / dd, us / cat }'
    done
}

compare /dev/shm
compare "$disk_dir"

# Many small files: what one call costs per file beside cp.
small=$disk_dir/small
mkdir -p "$small/in" "$small/cp"
for i in $(seq 10000); do printf 'file %d\n' "$i" >"$small/in/$i.txt"; done
start=$(date +%s%N)
cp "$small"/in/*.txt "$small/cp/"
cp_us=$((($(date +%s%N) - start) / 1000))
start=$(date +%s%N)
"$cli" lock "$small"/in/*.txt
cli_us=$((($(date +%s%N) - start) / 1000))
awk -v cp="$cp_us" -v cli="$cli_us" 'BEGIN {
    printf "10,000 files of 10 bytes on the disk, one call each:\n"
    printf "  cp            %7.3f s\n  ebo-cli lock  %7.3f s   %.2f x cp\n", cp / 1e6, cli / 1e6, cli / cp }'

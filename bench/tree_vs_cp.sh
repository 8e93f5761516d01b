#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Going through a tree: ebo-cli lock -r against cp -r of the same 10,000
# small files (100 folders of 100 texts of about 700 bytes), and ebo-cli
# unlock -r against lock -r of the same, the unlock's look at each key
# included; medians of interleaved rounds. Once in /dev/shm, where nothing
# but the system calls costs anything, once on a disk's filesystem
# (EBO_BENCH_DISK_FOLDER, default /var/tmp), as people keep their files. Then the peak memory of lock -r on a chain
# of folders 20,000 deep.
#   bench/tree_vs_cp.sh [EBO_CLI]    (default: the release build)
# Prints figures, not a pass or fail.
set -euo pipefail
if [ $# -ge 1 ]; then cli=$(realpath "$1"); fi
cd "$(dirname "$0")/.."
cli=${cli:-$(realpath build/release/cli/ebo-cli)}
rounds=${EBO_BENCH_ROUNDS:-7}
work=$(mktemp -d /dev/shm/ebo-tree-bench.XXXXXX)
disk=$(mktemp -d "${EBO_BENCH_DISK_FOLDER:-/var/tmp}/ebo-tree-bench.XXXXXX")
trap 'rm -rf "$work" "$disk"' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
microseconds() { local start=$1; echo $((($(date +%s%N) - start) / 1000)); }

# tree_figures FOLDER WHERE: the three timings in FOLDER, which is on WHERE.
tree_figures() {
    local folder=$1 where=$2
    mkdir "$folder/tree"
    local line="This is one of ten thousand small files that the benchmark goes through, a few lines of plain text."
    for subfolder in $(seq 100); do
        mkdir "$folder/tree/d$subfolder"
        for file in $(seq 100); do
            printf 'File %d of folder %d.\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n' "$file" "$subfolder" \
                "$line" "$line" "$line" "$line" "$line" "$line" "$line" >"$folder/tree/d$subfolder/f$file"
        done
    done
    # Locked copies for the unlocks, beside their originals' names.
    cp -r "$folder/tree" "$folder/locked"
    "$cli" lock -k 7 -r "$folder/locked"
    find "$folder/locked" -type f ! -name '*ebo' -delete

    local cp_times=() lock_times=() unlock_times=() start
    for _ in $(seq "$rounds"); do
        rm -rf "$folder/copy"
        start=$(date +%s%N)
        cp -r "$folder/tree" "$folder/copy"
        cp_times+=("$(microseconds "$start")")

        start=$(date +%s%N)
        "$cli" lock -r "$folder/tree"
        lock_times+=("$(microseconds "$start")")
        find "$folder/tree" -name '*ebo' -delete

        start=$(date +%s%N)
        "$cli" unlock -k 7 -r "$folder/locked"
        unlock_times+=("$(microseconds "$start")")
        find "$folder/locked" -type f ! -name '*ebo' -delete
    done
    awk -v cp="$(printf '%s\n' "${cp_times[@]}" | median)" -v lock="$(printf '%s\n' "${lock_times[@]}" | median)" \
        -v unlock="$(printf '%s\n' "${unlock_times[@]}" | median)" -v rounds="$rounds" -v where="$where" 'BEGIN {
        printf "10,000 files of about 700 bytes in 100 folders, %s, median of %d interleaved rounds:\n", where, rounds
        printf "  cp -r             %7.3f s\n", cp / 1e6
        printf "  ebo-cli lock -r   %7.3f s   %.2f x cp -r\n", lock / 1e6, lock / cp
        printf "  ebo-cli unlock -r %7.3f s   %.2f x lock -r\n", unlock / 1e6, unlock / lock }'
}
tree_figures "$work" "/dev/shm (a tmpfs: nothing but the system calls and the key checks cost)"
tree_figures "$disk" "$(df --output=fstype "$disk" | tail -1) in $(dirname "$disk") (a disk's filesystem, its page cache)"

# A chain of folders deeper than any descriptor limit: what it costs in memory.
python3 - "$work/deep" <<'PYTHON'
import os, sys
top = sys.argv[1]
os.mkdir(top)
folder = os.open(top, os.O_RDONLY)
for level in range(20000):
    os.mkdir("d", dir_fd=folder)
    inner = os.open("d", os.O_RDONLY, dir_fd=folder)
    os.close(folder)
    folder = inner
with open(os.open("f", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=folder), "w") as f:
    f.write("deep\n")
PYTHON
peak=$(python3 - "$cli" "$work/deep" <<'PYTHON'
import resource, subprocess, sys
subprocess.run([sys.argv[1], "lock", "-r", sys.argv[2]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PYTHON
)
echo "a chain of 20,000 folders, ebo-cli lock -r: peak resident memory $((peak / 1024)) MiB (ulimit -n $(ulimit -n))"

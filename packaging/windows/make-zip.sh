#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# A zip with the same bytes from every build of one commit:
#   make-zip.sh ZIP EPOCH FOLDER NAME...
# the NAMEs in FOLDER, in sorted order, each stamped with EPOCH (seconds),
# with fixed modes and no extra fields (owners, Unix times), by Info-ZIP's
# zip (EBO_ZIP, or the one on the PATH).
set -euo pipefail
zip=$(realpath -m "$1")
epoch=$2
folder=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in "$@"; do
    cp "$folder/$name" "$scratch/$name"
    case $name in *.exe) chmod 0755 "$scratch/$name" ;; *) chmod 0644 "$scratch/$name" ;; esac
    touch -d "@$epoch" "$scratch/$name"
done
rm -f "$zip"
# A zip keeps local times; UTC makes them the same everywhere.
cd "$scratch" && printf '%s\n' "$@" | LC_ALL=C sort | TZ=UTC "${EBO_ZIP:-zip}" -q -X -D -@ "$zip"

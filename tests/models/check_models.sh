#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# The key finder's tables are exactly what their script makes from the
# frozen training texts: made again elsewhere, they are the same bytes.
#   check_models.sh SOURCE_DIR
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/guess/models"
cp "$1"/guess/models/* "$scratch/guess/models/"
(cd "$scratch" && python3 guess/models/make_models.py)
cmp "$scratch/guess/TextModels.inc" "$1/guess/TextModels.inc"

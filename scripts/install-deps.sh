#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Installs the Debian 12 packages needed to build, test and run ebo; with
# "windows", those that build it for Windows and run its tests under Wine.
# Installs only what is missing, so it is cheap to run again.
#   install-deps.sh [windows]
set -euo pipefail

windows_packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools  # static Windows executables
    g++                                         # the icon tool, run while building
    wine64 wine                                 # the tests run under Wine
    googletest cmake ninja-build                # GoogleTest's sources, built for Windows
    locales                                     # a Japanese locale for Wine, made in the tests
    xvfb xdotool                                # ebo.exe's windows, on a display of their own
    nsis zip unzip                              # the installer and the zip, and their tests
)
linux_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n       # Qt Widgets, uic and Qt's own Japanese texts
    qt6-svg-dev                              # the 1.0.0 package, built for the upgrade check
    fonts-ipafont-gothic                     # Japanese glyphs
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev                 # libFuzzer
    shellcheck                               # the scripts, checked as a test
    xvfb xauth xdotool x11-utils libx11-dev imagemagick  # end-to-end tests and screenshots
    openbox                                  # a window manager's frames in the end-to-end test
    desktop-file-utils appstream lintian dpkg-dev file procps  # the package and its checks
    acl attr bindfs btrfs-progs e2fsprogs    # ACLs, extended attributes, FUSE and btrfs folders, chattr
    strace                                   # system calls made to fail once in the tests
    gettext                                  # ebo-cli's message catalogs (msgfmt builds them)
    python3                                  # the key finder's tables, made again in a test
    locales libc-l10n bash-completion        # Japanese system messages; ebo-cli's completion
)

packages=("${linux_packages[@]}")
[ "${1:-}" = windows ] && packages=("${windows_packages[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

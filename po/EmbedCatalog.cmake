# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# Writes a compiled message catalog as the bytes of a C++ array, for a
# program that speaks its language whatever the locale.
#   cmake -DCATALOG=ja.mo -DOUTPUT=JapaneseCatalog.inc -P EmbedCatalog.cmake
file(READ "${CATALOG}" bytes HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from po/ja.po; do not edit.\n${bytes}\n")

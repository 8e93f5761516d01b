# SPDX-FileCopyrightText: 2026 The ebo developers
# SPDX-License-Identifier: MIT
#
# A text as every Notepad reads it: UTF-8 with a byte-order mark, CRLF line
# ends, the project's version put in.
#   cmake -DINPUT=TEXT -DOUTPUT=FILE -DPROJECT_VERSION=X.Y.Z -P NotepadText.cmake
file(READ ${INPUT} text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUTPUT} "${byte_order_mark}${text}")

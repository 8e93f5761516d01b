// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What a file's bytes are, as the key finder tells them apart.

namespace ebo {

enum class DataKind {
    Unknown,
    // Texts, by their encoding and, where it is known, their language.
    EnglishText,  // ASCII
    WesternText,  // ASCII with Latin-1 or Windows-1252 letters
    TextUtf8,  // any language but Japanese
    JapaneseTextUtf8,
    JapaneseTextShiftJis,
    JapaneseTextEucJp,
    JapaneseTextIso2022Jp,
    TextUtf16,
    JapaneseTextUtf16,
    Html,
    Xml,  // also SVG
    // Formats, by their headers.
    Png,
    Jpeg,
    Gif,
    Bmp,
    Tiff,
    Icon,  // Windows icons and cursors
    WebP,
    Wave,
    Avi,
    Midi,
    Mp3,
    Ogg,
    Pdf,
    Zip,  // also JAR, ODF and the Office documents of 2007 and later
    Ole2,  // the Office documents before 2007 (XLS, DOC, PPT) and MSI
    Sqlite,
    Gzip,
    Xz,
    Bzip2,
    Zstd,
    SevenZip,
    Cab,
    Lzh,
    Elf,  // programs and libraries
    WindowsProgram,  // .exe and .dll
    Font,
};

// The kind in English words, marked for the message catalog; each program
// shows it in its own language.
const char* EnglishKindName(DataKind kind);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "guess/DataKind.h"

#include "platform/Language.h"

namespace ebo {

// Each enumerator maps to its own fixed English phrase. The pointers are to string literals, so a
// caller may keep them for the program's whole run and must not free them. N_ leaves each literal
// as it is; translating it is left to whoever shows it.
const char* EnglishKindName(DataKind kind)
{
    switch (kind) {
    // Like every other name here, Unknown is a noun phrase, so each name fits the same place in a
    // sentence.
    case DataKind::Unknown:
        return N_("data of an unknown kind");
    case DataKind::EnglishText:
        return N_("English text");
    case DataKind::WesternText:
        return N_("Western European text (Windows-1252)");
    case DataKind::TextUtf8:
        return N_("text in UTF-8");
    case DataKind::JapaneseTextUtf8:
        return N_("Japanese text in UTF-8");
    case DataKind::JapaneseTextShiftJis:
        return N_("Japanese text in Shift_JIS");
    case DataKind::JapaneseTextEucJp:
        return N_("Japanese text in EUC-JP");
    case DataKind::JapaneseTextIso2022Jp:
        return N_("Japanese text in ISO-2022-JP (JIS)");
    case DataKind::TextUtf16:
        return N_("text in UTF-16 (Unicode)");
    case DataKind::JapaneseTextUtf16:
        return N_("Japanese text in UTF-16 (Unicode)");
    case DataKind::Html:
        return N_("HTML");
    case DataKind::Xml:
        // Kinds that cover several formats, such as this one, Icon, Ogg and Zip, name them with
        // "or" instead of naming a single format.
        return N_("XML or SVG");
    case DataKind::Png:
        return N_("PNG image");
    case DataKind::Jpeg:
        return N_("JPEG image");
    case DataKind::Gif:
        return N_("GIF image");
    case DataKind::Bmp:
        return N_("BMP image");
    case DataKind::Tiff:
        return N_("TIFF image");
    case DataKind::Icon:
        return N_("Windows icon or cursor");
    case DataKind::WebP:
        return N_("WebP image");
    case DataKind::Wave:
        return N_("WAVE sound");
    case DataKind::Avi:
        return N_("AVI video");
    case DataKind::Midi:
        return N_("MIDI music");
    case DataKind::Mp3:
        return N_("MP3 sound");
    case DataKind::Ogg:
        return N_("Ogg sound or video");
    case DataKind::Pdf:
        return N_("PDF document");
    case DataKind::Zip:
        return N_("ZIP archive or document");
    case DataKind::Ole2:
        return N_("Office document (OLE2)");
    case DataKind::Sqlite:
        return N_("SQLite database");
    case DataKind::Gzip:
        return N_("gzip stream");
    case DataKind::Xz:
        return N_("xz stream");
    case DataKind::Bzip2:
        return N_("bzip2 stream");
    case DataKind::Zstd:
        return N_("Zstandard stream");
    case DataKind::SevenZip:
        return N_("7-Zip archive");
    case DataKind::Cab:
        return N_("Windows cabinet (CAB)");
    case DataKind::Lzh:
        return N_("LZH archive");
    // Elf is named by what such a file holds, not by the name of its header format as most of the
    // other kinds are.
    case DataKind::Elf:
        return N_("program or library");
    case DataKind::WindowsProgram:
        return N_("Windows program");
    case DataKind::Font:
        return N_("font");
    }
    // Every enumerator returns above, so this is reached only for a DataKind cast from a number
    // that names none. The caller then gets an empty string, not a null pointer.
    return "";
}

}  // namespace ebo

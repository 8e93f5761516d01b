// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// File names in the window. A name is bytes to the system; names unpacked
// from old Windows archives are often Shift_JIS, not valid UTF-8, and Qt's
// own conversions would turn those bytes into U+FFFD for good. Here a name
// keeps its bytes inside a QString, and is shown in a form a person reads.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ebo {

// Valid UTF-8 is decoded; any other byte b is kept as the lone surrogate
// U+DC00 + b, as Python's "surrogateescape" does. NameBytes undoes it
// exactly, so that a name goes back to the system as it came.
QString NameFromBytes(const QByteArray& bytes);
QByteArray NameBytes(const QString& name);

// The name as it is when it is valid UTF-8 (the desktop's encoding);
// otherwise decoded as Shift_JIS (CP932) where that is valid; otherwise
// with \xNN for each byte that is not valid UTF-8, as ebo-cli shows it.
// Control characters are escaped as ebo-cli escapes them (\n, \x1b), so
// that the name is shown on one line.
QString ShownName(const QString& name);

// The last part of a path, after its last slash.
QString BaseName(const QString& path);

// A name made absolute against the current folder, without a look at the
// filesystem.
QString AbsoluteName(const QString& name);

// The local files of a text/uri-list (RFC 2483), their percent-encoded
// bytes taken as bytes: a dropped Shift_JIS name stays what it is.
QStringList LocalFilesOfUriList(const QByteArray& uriList);

}  // namespace ebo

// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "ui/support/FileNames.h"

#include "base/Utf8.h"
#include "common/ShownName.h"

#include <QList>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace ebo {
namespace {

// A raw byte b from 0x80 to 0xFF becomes the lone low surrogate U+DC00 + b; for example, byte 0xFF
// becomes U+DCFF.
constexpr char16_t EscapeBase = 0xDC00;  // + the byte, for 0x80 to 0xFF

// Whether name[i] holds a byte that was not UTF-8 (and is not the second
// half of a real character beyond the BMP).
bool IsEscapedByteAt(const QString& name, qsizetype i)
{
    // A unit in U+DC80 to U+DCFF right after a high surrogate is the second half of a real
    // character, so it is left for toUtf8 to encode.
    const char16_t unit = name[i].unicode();
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF &&
        !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()));
}

}  // namespace

QString NameFromBytes(const QByteArray& bytes)
{
    const std::string text = bytes.toStdString();
    QString name;
    // Utf8SequenceAt gives the length of a valid sequence at i, or 0. A failing byte is escaped on
    // its own, and decoding starts again at the next byte, so "a", 0xFF, "b" gives "a", U+DCFF,
    // "b".
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        if (const std::size_t length = Utf8SequenceAt(text, i, &codePoint)) {
            const char32_t one[] = {codePoint};
            name += QString::fromUcs4(one, 1);
            i += length;
        } else {
            name += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(text[i])));
            ++i;
        }
    }
    return name;
}

QByteArray NameBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    // The ordinary characters between two escapes are encoded in one piece, so the two halves of a
    // surrogate pair are never split.
    const auto flushRun = [&](qsizetype end) { bytes += name.mid(runStart, end - runStart).toUtf8(); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapedByteAt(name, i)) {
            flushRun(i);
            // Subtracting the base gives the byte back: U+DCFF minus 0xDC00 is 0xFF.
            bytes += static_cast<char>(name[i].unicode() - EscapeBase);
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

QString ShownName(const QString& name) { return QString::fromStdString(ShownName(NameBytes(name).toStdString())); }

QString BaseName(const QString& path) { return path.section(QLatin1Char('/'), -1); }

QString AbsoluteName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    char folder[PATH_MAX];
    // If the current folder can't be read, the name is returned as it came, still relative.
    if (!::getcwd(folder, sizeof folder))
        return name;
    const QString here = NameFromBytes(QByteArray(folder));
    // A current folder of "/" already ends in a slash, so "a" becomes "/a" and not "//a".
    return (here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')) + name;
}

QStringList LocalFilesOfUriList(const QByteArray& uriList)
{
    QStringList files;
    for (QByteArray line : uriList.split('\n')) {
        // Trimming drops the '\r' of a CRLF line. Lines starting with '#' are comments in a
        // uri-list.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file://"))
            continue;
        QByteArray path = line.mid(7);
        // file://host/path: only this machine's files are local.
        const qsizetype slash = path.indexOf('/');
        const QByteArray host = path.left(slash);
        if (slash < 0 || !(host.isEmpty() || host == "localhost"))
            continue;
        // Percent-decoding gives bytes before any text decoding, so an escape such as %82 stays
        // the raw byte 0x82.
        files << NameFromBytes(QByteArray::fromPercentEncoding(path.mid(slash)));
    }
    return files;
}

}  // namespace ebo

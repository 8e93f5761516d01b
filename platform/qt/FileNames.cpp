// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/qt/FileNames.h"

#include "common/ControlCharacters.h"

#include <QList>

#include <optional>

#include <cerrno>
#include <climits>
#include <iconv.h>
#include <unistd.h>

namespace ebo {
namespace {

constexpr char16_t EscapeBase = 0xDC00;  // + the byte, for 0x80 to 0xFF

// Whether name[i] holds a byte that was not UTF-8 (and is not the second
// half of a real character beyond the BMP).
bool IsEscapedByteAt(const QString& name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF &&
        !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()));
}

// The length of the valid UTF-8 sequence at bytes[i], or 0.
int Utf8SequenceAt(const QByteArray& bytes, qsizetype i, char32_t* codePoint)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and what lies beyond Unicode are not UTF-8.
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *codePoint = value;
    return length;
}

// bytes decoded from CP932, or nothing when they are not valid there.
std::optional<QString> FromShiftJis(const QByteArray& bytes)
{
    const iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 3 + 4, '\0');  // a CP932 character is at most 3 bytes of UTF-8
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    const std::size_t converted = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    ::iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return QString::fromUtf8(out);
}

}  // namespace

QString NameFromBytes(const QByteArray& bytes)
{
    QString name;
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        if (const int length = Utf8SequenceAt(bytes, i, &codePoint)) {
            const char32_t one[] = {codePoint};
            name += QString::fromUcs4(one, 1);
            i += length;
        } else {
            name += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return name;
}

QByteArray NameBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) { bytes += name.mid(runStart, end - runStart).toUtf8(); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapedByteAt(name, i)) {
            flushRun(i);
            bytes += static_cast<char>(name[i].unicode() - EscapeBase);
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

namespace {

// The characters of a name: UTF-8 as it is, else Shift_JIS, else with \xNN
// for the bytes that are not UTF-8.
QString DecodedName(const QString& name)
{
    bool valid = true;
    for (qsizetype i = 0; i < name.size() && valid; ++i)
        valid = !IsEscapedByteAt(name, i);
    if (valid)
        return name;
    if (const std::optional<QString> shiftJis = FromShiftJis(NameBytes(name)))
        return *shiftJis;
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapedByteAt(name, i))
            shown += QStringLiteral("\\x%1").arg(name[i].unicode() - EscapeBase, 2, 16, QLatin1Char('0'));
        else
            shown += name[i];
    }
    return shown;
}

}  // namespace

QString ShownName(const QString& name)
{
    QString shown;
    for (const QChar character : DecodedName(name)) {
        const std::string escaped = EscapedControl(character.unicode());
        if (escaped.empty())
            shown += character;
        else
            shown += QString::fromLatin1(escaped.c_str());
    }
    return shown;
}

QString BaseName(const QString& path) { return path.section(QLatin1Char('/'), -1); }

QString AbsoluteName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder))
        return name;
    const QString here = NameFromBytes(QByteArray(folder));
    return (here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')) + name;
}

QStringList LocalFilesOfUriList(const QByteArray& uriList)
{
    QStringList files;
    for (QByteArray line : uriList.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file://"))
            continue;
        QByteArray path = line.mid(7);
        // file://host/path: only this machine's files are local.
        const qsizetype slash = path.indexOf('/');
        const QByteArray host = path.left(slash);
        if (slash < 0 || !(host.isEmpty() || host == "localhost"))
            continue;
        files << NameFromBytes(QByteArray::fromPercentEncoding(path.mid(slash)));
    }
    return files;
}

}  // namespace ebo

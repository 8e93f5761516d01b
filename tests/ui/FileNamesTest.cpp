// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// File names that are not UTF-8: kept byte for byte, shown readable.

#include "ui/support/FileNames.h"

#include <QtTest>

// Each row goes through NameFromBytes and back, and ShownName gives the readable form. Dropped URI
// lists are checked to keep the bytes of local paths.
class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void bytesSurviveTheRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("テスト.txt");
        // Byte runs given as separate literals keep a hex escape from swallowing the letter that
        // follows it.
        QTest::newRow("Shift_JIS") << QByteArray("\x83"
                                                 "e\x83X\x83g.txt");
        QTest::newRow("EUC-JP") << QByteArray("\xa5\xc6\xa5\xb9\xa5\xc8");
        // These rows are byte runs that are not valid UTF-8, so a decoder that replaced bad
        // sequences would fail the round trip.
        QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf"
                                                         "b");
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb2\x80");
        QTest::newRow("beyond the BMP, then a stray byte") << QByteArray("\xf0\x9f\x98\x80\x80");
        // The "every byte" row covers 1 through 255. The loop starts at 1, so a zero byte is never
        // part of a name here.
        QByteArray every;
        for (int byte = 1; byte < 256; ++byte)
            every += static_cast<char>(byte);
        QTest::newRow("every byte") << every;
    }

    void bytesSurviveTheRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        // The bytes are compared, not the QString, so how NameFromBytes holds an undecodable byte
        // inside the string does not matter here, only that NameBytes undoes it exactly.
        QCOMPARE(ebo::NameBytes(ebo::NameFromBytes(bytes)), bytes);
    }

    void shownReadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8 as it is") << QByteArray("/d/テスト.txt") << QStringLiteral("/d/テスト.txt");
        QTest::newRow("Shift_JIS decoded") << QByteArray("/d/\x83"
                                                         "e\x83X\x83g.txt")
                                           << QStringLiteral("/d/テスト.txt");
        // Bytes that are neither UTF-8 nor Shift_JIS come out as \xNN with lowercase hex, one
        // escape per byte.
        QTest::newRow("neither: escaped") << QByteArray("/d/\xff\xfe.bin") << QStringLiteral("/d/\\xff\\xfe.bin");
        // One line whatever the name holds, nothing a terminal would act on.
        QTest::newRow("controls") << QByteArray("/d/a\nb\tc\rd\x1b[2J\x7f")
                                  << QStringLiteral("/d/a\\nb\\tc\\rd\\x1b[2J\\x7f");
        QTest::newRow("a C1 control") << QByteArray("/d/a\xc2\x85z") << QStringLiteral("/d/a\\u0085z");
        QTest::newRow("a direction mark")
            << QByteArray("/d/a\xe2\x80\xaetxt.exe") << QStringLiteral("/d/a\\u202etxt.exe");
        // Decoding and escaping combine: the Shift_JIS part is decoded, and the newline between
        // its bytes is still escaped.
        QTest::newRow("Shift_JIS with a newline") << QByteArray("/d/\x83"
                                                                "e\n.txt")
                                                  << QStringLiteral("/d/テ\\n.txt");
    }

    void shownReadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(ebo::ShownName(ebo::NameFromBytes(bytes)), shown);
    }

    void droppedNamesKeepTheirBytes()
    {
        // The list has CRLF line ends. The comment, the URI with another host and the http URI are
        // left out, so two of the five lines give files. %XX escapes become raw bytes, not UTF-8
        // text.
        const QByteArray list = "# a comment\r\nfile:///d/%83e%83X%83g.txt\r\nfile://localhost/d/b\r\n"
                                "file://elsewhere/d/c\r\nhttp://example.org/x\r\n";
        const QStringList files = ebo::LocalFilesOfUriList(list);
        QCOMPARE(files.size(), 2);
        QCOMPARE(ebo::NameBytes(files[0]),
                 QByteArray("/d/\x83"
                            "e\x83X\x83g.txt"));
        QCOMPARE(ebo::NameBytes(files[1]), QByteArray("/d/b"));
    }
};

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"

/*
 * Checks applyRenamePattern, usesCaptureDate and sanitize against tables of inputs and expected
 * text. One table varies the inputs of a rename and leaves the capture date unset; another fixes
 * the moment of renaming and varies the capture date. Titles and metadata values reach a name in
 * the cleaned form that the sanitize rows pin down, so a change to the cleaning can show in all
 * three tables. Metadata rows depend on the order of their entries, which metadataFrom takes from
 * a flat list of strings.
 */
#include "support/test_registry.h"
#include "utils/rename_pattern.h"

#include <QTest>

namespace {

// Metadata given as alternating keys and values, kept in that order.
TextMap metadataFrom(const QStringList& keysAndValues)
{
    // A QStringList carries the pairs because QTest can hold it as a column without further
    // set-up. The order counts: where several keys match equally well, the rows below expect the
    // first one.
    TextMap map;
    // The bound i + 1 < size skips a last key that has no value, and an empty list gives an empty
    // map.
    for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2)
        map[keysAndValues[i]] = keysAndValues[i + 1];
    return map;
}

// Month, day, hour, minute and second are all single digits, so a token that fails to pad its
// value shows at once: 09h04m02s, not 9h4m2s.
const QDateTime fifthOfMarch(QDate(2026, 3, 5), QTime(9, 4, 2));

} // namespace

class RenamePatternTest : public QObject {
    Q_OBJECT

private slots:
    void applyRenamePattern_data()
    {
        // Each row must stream its seven values in the order of these columns, and the QFETCH
        // calls in applyRenamePattern repeat their names and types.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("metadata");
        QTest::addColumn<QString>("expected");

        const QDateTime d = fifthOfMarch;
        QTest::newRow("date and padded sequence")
            << "{year}-{month}-{day}_{sequence:3}" << d << 7 << "" << "jpg" << QStringList{}
            << "2026-03-05_007.jpg";
        // The extension may come with or without its dot: ".JPG" here and "jpg" in the row before
        // both give a name with a single dot.
        QTest::newRow("extension keeps its letter case")
            << "{year}-{month}-{day}_{sequence:3}" << d << 7 << "" << ".JPG" << QStringList{}
            << "2026-03-05_007.JPG";
        QTest::newRow("time tokens") << "{hour}h{minute}m{second}s" << d << 1 << "" << "" << QStringList{}
                                     << "09h04m02s";
        QTest::newRow("year padded to four digits")
            << "{year}" << QDateTime(QDate(987, 1, 2), QTime(0, 0)) << 1 << "" << "" << QStringList{}
            << "0987";
        QTest::newRow("plain sequence") << "{sequence}" << d << 12 << "" << "" << QStringList{} << "12";
        QTest::newRow("width 1 does not pad") << "{sequence:1}" << d << 12 << "" << "" << QStringList{} << "12";
        // Widths 0 and 1 are valid and act like a plain {sequence}; 0 is not treated as an
        // unreadable width, which would fall back to 3.
        QTest::newRow("width 0 does not pad") << "{sequence:0}" << d << 12 << "" << "" << QStringList{} << "12";
        QTest::newRow("width 4 pads") << "{sequence:4}" << d << 12 << "" << "" << QStringList{} << "0012";
        QTest::newRow("leading zeros in the width") << "{sequence:004}" << d << 12 << "" << "" << QStringList{} << "0012";
        // The width is a minimum: 1234 has four digits and stays whole at width 3.
        QTest::newRow("padding never truncates") << "{sequence:3}" << d << 1234 << "" << "" << QStringList{} << "1234";
        // A width made only of digits is still a counter, even when it is too large for an
        // integer, unlike {sequence:abc}, which stays as written.
        QTest::newRow("unreadable width falls back to 3")
            << "{sequence:99999999999999999999999}" << d << 7 << "" << "" << QStringList{} << "007";
        // The number 7 fills one place, so maxSequenceWidth - 1 zeros stand before it. Without the
        // cap, this short pattern would ask for a name of 100 million characters.
        QTest::newRow("huge width is capped")
            << "{sequence:100000000}" << d << 7 << "" << "" << QStringList{}
            << QString(maxSequenceWidth - 1, QLatin1Char('0')) + "7";
        // The key comes back in its lower-cased form, author, and not as typed in the pattern.
        QTest::newRow("missing metadata gives the token key")
            << "{metadata:Author}" << d << 1 << "" << "" << QStringList{"XMP-dc:Title", "Sea"} << "author";
        // AuthorsPosition comes first and contains "author", so a search that stops at the first
        // containing key would give Editor here.
        QTest::newRow("exact key wins over an earlier containing key")
            << "{metadata:author}" << d << 1 << "" << ""
            << QStringList{"XMP-photoshop:AuthorsPosition", "Editor", "author", "Jane"} << "Jane";
        // The exact name is the part after the group: XMP-pdf:Author counts as "author", and
        // AuthorsPosition does not.
        QTest::newRow("exact tag name, group and letter case ignored")
            << "{metadata:AUTHOR}" << d << 1 << "" << ""
            << QStringList{"XMP-photoshop:AuthorsPosition", "Editor", "XMP-pdf:Author", "Jane"} << "Jane";
        // In these keys a space, not a colon, parts the group from the tag, so Artist is the exact
        // name within "Image Artist", while ArtistNote only contains it.
        QTest::newRow("exact tag name of the EXIF reader's keys")
            << "{metadata:artist}" << d << 1 << "" << ""
            << QStringList{"Image ArtistNote", "x", "Image Artist", "Ada"} << "Ada";
        QTest::newRow("first of several exact names")
            << "{metadata:title}" << d << 1 << "" << ""
            << QStringList{"XMP-dc:Title", "Sea", "IPTC:Title", "Lake"} << "Sea";
        // IFD0:Artist does not contain "author" anywhere, so the only containing key is
        // AuthorsPosition, whatever the values say.
        QTest::newRow("containing key when no name is exact")
            << "{metadata:author}" << d << 1 << "" << ""
            << QStringList{"XMP-photoshop:AuthorsPosition", "Editor", "IFD0:Artist", "Jane"} << "Editor";
        QTest::newRow("metadata word in any letter case")
            << "{METADATA:iso}" << d << 1 << "" << "" << QStringList{"EXIF:ISO", "200"} << "200";
        QTest::newRow("metadata key trimmed and lower-cased")
            << "{metadata: ISO }" << d << 1 << "" << "" << QStringList{"EXIF:ISO", "400"} << "400";
        // A key of spaces is trimmed to nothing and the token vanishes, whereas {metadata:} with
        // no key text at all counts as malformed and stays as written.
        QTest::newRow("blank metadata key gives nothing")
            << "a{metadata:  }b" << d << 1 << "" << "" << QStringList{"EXIF:ISO", "400"} << "ab";
        // The outer spaces are trimmed; then the space, the slash and the second space each give
        // one underscore, three in all.
        QTest::newRow("metadata value sanitised")
            << "{metadata:creator}" << d << 1 << "" << "" << QStringList{"XMP-dc:Creator", " Jane / Doe "}
            << "Jane___Doe";
        // A metadata value is final once it is put in. A title is different: the rows below expect
        // {sequence}, and only that token, to be replaced inside it.
        QTest::newRow("tokens inside a metadata value stay")
            << "{metadata:title}" << d << 4 << "" << "" << QStringList{"XMP-dc:Title", "{sequence}"}
            << "{sequence}";
        QTest::newRow("title sanitised") << "{title}" << d << 1 << "Harbour: at  dusk" << "jpg"
                                         << QStringList{} << "Harbour__at_dusk.jpg";
        QTest::newRow("sequence inside a title is replaced")
            << "{title}" << d << 5 << "shot {sequence}" << "" << QStringList{} << "shot_5";
        QTest::newRow("date tokens inside a title stay")
            << "{title}" << d << 5 << "{year}" << "" << QStringList{} << "{year}";
        QTest::newRow("empty pattern gives the extension") << "" << d << 1 << "" << "jpg" << QStringList{} << ".jpg";
        QTest::newRow("empty pattern and extension") << "" << d << 1 << "" << "" << QStringList{} << "";
        QTest::newRow("literal separators pass unchanged")
            << "a/b:c_{sequence}" << d << 2 << "" << "" << QStringList{} << "a/b:c_2";
        QTest::newRow("malformed tokens stay")
            << "{sequence:}{sequence:abc}{metadata:}{Year}{other}" << d << 1 << "" << "" << QStringList{}
            << "{sequence:}{sequence:abc}{metadata:}{Year}{other}";
        QTest::newRow("every occurrence is replaced")
            << "{day}{day}_{sequence:2}{sequence:2}" << d << 3 << "" << "" << QStringList{} << "0505_0303";
        // Control characters never reach a name through a title or a metadata value; literal
        // pattern text is left to the rename, which refuses such a name.
        QTest::newRow("NUL in a title dropped")
            << "{title}" << d << 1 << QString("Sea") + QChar(0) + "side" << "jpg" << QStringList{}
            << "Seaside.jpg";
        QTest::newRow("control characters in a metadata value dropped")
            << "{metadata:title}_{sequence}" << d << 2 << "" << ""
            << QStringList{"XMP-dc:Title", QString("a") + QChar(0) + "b" + QChar(0x1B) + "[2Jc" + QChar(0x7F)}
            << "ab[2Jc_2";
        // The NUL is added as a QChar because a QString built from a char literal ends at the
        // first NUL, which would cut the pattern short.
        QTest::newRow("control characters in the pattern left for the rename")
            << QString("x") + QChar(0) + "{sequence}" << d << 1 << "" << "jpg" << QStringList{}
            << QString("x") + QChar(0) + "1.jpg";
    }

    void applyRenamePattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, date);
        QFETCH(int, sequence);
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QStringList, metadata);
        QFETCH(QString, expected);

        // The leading :: is needed, as this slot has the same name and would hide the free
        // function. No captureDate is given, so the member keeps its default; no row of this table
        // uses a {taken:...} token.
        const QString name = ::applyRenamePattern({
            .date = date,
            .extension = extension,
            .metadata = metadataFrom(metadata),
            .pattern = pattern,
            .sequence = sequence,
            .title = title,
        });
        QCOMPARE(name, expected);
    }

    void captureDateTokens_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("taken"); // invalid: the photo has no date
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");

        const QDateTime taken(QDate(2003, 12, 4), QTime(6, 46, 52));
        QTest::newRow("every field, padded")
            << "{taken:year}{taken:month}{taken:day}_{taken:hour}{taken:minute}{taken:second}" << taken << ""
            << "20031204_064652.jpg";
        // The date being renamed on is fifthOfMarch, in 2026, and the photo is from 2003, so the
        // two year tokens cannot be mixed up unnoticed.
        QTest::newRow("apart from the moment of renaming")
            << "{year}_{taken:year}" << taken << "" << "2026_2003.jpg";
        QTest::newRow("every occurrence") << "{taken:day}-{taken:day}" << taken << "" << "04-04.jpg";
        QTest::newRow("no date keeps the tokens as written")
            << "{taken:year}_{sequence}" << QDateTime() << "" << "{taken:year}_1.jpg";
        QTest::newRow("letter case matters") << "{Taken:year}_{taken:Year}" << taken << "" << "{Taken:year}_{taken:Year}.jpg";
        QTest::newRow("unknown field stays") << "{taken:week}" << taken << "" << "{taken:week}.jpg";
        // The title is cleaned as a value, so its colon becomes an underscore while the braces
        // stay, and what is left is no longer a date token.
        QTest::newRow("inside a title they stay") << "{title}" << taken << "at {taken:year}" << "at_{taken_year}.jpg";
        // Everything after the first colon is the metadata key, here "taken:year". No metadata is
        // given, so the key itself is written, with its colon cleaned.
        QTest::newRow("not a metadata key") << "{metadata:taken:year}" << taken << "" << "taken_year.jpg";
    }

    void captureDateTokens()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, taken);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QCOMPARE(::applyRenamePattern({.date = fifthOfMarch,
                                       .extension = "jpg",
                                       .pattern = pattern,
                                       .sequence = 1,
                                       .title = title,
                                       .captureDate = taken}),
                 expected);
        // Letter case counts and the opening brace is part of the search, so {taken:Year} and
        // {metadata:taken:year} both expect false. The search covers the year and day tokens only;
        // a new row that uses another valid field without either of them needs its own term here.
        QCOMPARE(usesCaptureDate(pattern), pattern.contains("{taken:year}") || pattern.contains("{taken:day}"));
    }

    void sanitize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Nine forbidden characters give nine underscores: each is replaced on its own, not joined
        // with its neighbours.
        QTest::newRow("forbidden characters one for one") << "a\\b/c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
        QTest::newRow("date and time value") << "2026:03:05 10:20:30" << "2026_03_05_10_20_30";
        QTest::newRow("spaces and tabs between words") << "Harbour \t \tat\tdusk" << "Harbour_at_dusk";
        QTest::newRow("surrounding white space trimmed") << " \t\n Sea \r\n" << "Sea";
        QTest::newRow("no-break and wide spaces") << QString::fromUtf8("Ice\u00A0field\u2003\u3000north")
                                                  << "Ice_field_north";
        // Only white space is joined into one underscore; the colon adds its own, so the result
        // has two.
        QTest::newRow("colon next to a space") << "Title: sub" << "Title__sub";
        QTest::newRow("non-Latin letters kept") << QString::fromUtf8("Zürich 東京") << QString::fromUtf8("Zürich_東京");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("white space only") << QString::fromUtf8(" \t\u00A0") << "";
        // Dropped characters leave nothing behind, not even an underscore, so the two halves of
        // the word close up.
        QTest::newRow("NUL dropped") << QString("Sea") + QChar(0) + "side" << "Seaside";
        QTest::newRow("NUL alone") << QString(QChar(0)) << "";
        QTest::newRow("DEL and escape dropped")
            << QString("a") + QChar(0x7F) + "b" + QChar(0x1B) + "c" << "abc";
        // The control characters enclose the spaces, so trimming only before they are dropped
        // would leave "_Sea_". The spaces have to count as outer white space all the same.
        QTest::newRow("control characters at the ends do not keep white space")
            << QString(QChar(1)) + " Sea " + QChar(0x1F) << "Sea";
        // These are control characters too, but they count as white space first: dropping them
        // would run the words together. The pair \r\n gives one underscore, and the final \f is
        // trimmed.
        QTest::newRow("line breaks and tabs are white space")
            << "Sea\r\nside\tnorth\vsouth\f" << "Sea_side_north_south";
    }

    void sanitize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::sanitize(text), expected);
    }

    // No control character survives, whatever surrounds it.
    void sanitizeLeavesNoControlCharacter()
    {
        // Covers 0x00 to 0x1F and 0x7F, 33 codes in all; the continue skips the printable ones
        // between.
        for (char16_t code = 0; code <= 0x7F; ++code) {
            if (code > 0x1F && code != 0x7F)
                continue;
            // Puts the character between two letters and again at the end after a space, so both
            // the inner and the trimming case are met in one call.
            const QString sanitized = ::sanitize(QString("a") + QChar(code) + "b " + QChar(code));
            for (const QChar c : sanitized)
                QVERIFY2(c.unicode() > 0x1F && c.unicode() != 0x7F,
                         qPrintable(QString::number(code, 16) + ": " + sanitized.toUtf8().toHex()));
            // White space such as a tab gives "a_b" and a dropped character gives "ab"; the space
            // before the last character must go in both cases. The failure message shows the code
            // in hex, as the character itself may not be printable.
            QVERIFY2(sanitized == "ab" || sanitized == "a_b", qPrintable(QString::number(code, 16)));
        }
    }
};

QUILLMAR_TEST(RenamePatternTest);
#include "rename_pattern_test.moc"

/*
 * Pins the file names applyRenamePattern gives for a fixed set of patterns, and fails when one of
 * them changes. A static table pairs a pattern and a flag with the expected name; the data slot
 * turns each entry into a QTest row, and the test slot builds the full request around it. All rows
 * share one renaming date, sequence number 7, title, extension and metadata, so a change to any of
 * these inputs can alter the expected names of many entries at once.
 */
#include "support/test_registry.h"
#include "utils/rename_pattern.h"

#include <QTest>

// The names rename patterns gave before the token language was parsed into parts. Stored rules
// depend on them, so every row must keep its name. Each pattern is tried with and without a date
// taken; the title holds "{sequence}", which names have always replaced inside a title.
namespace {

// Holds plain pointers to string literals, which live as long as the program, so the table owns
// nothing. UTF-16 literals keep text such as 東京 independent of the encoding of narrow strings.
struct FrozenName {
    const char16_t* pattern;
    // False passes an invalid QDateTime, and {taken:...} tokens then stay in the name as written.
    bool hasCaptureDate;
    // Includes the extension, which is added even when the pattern itself comes to nothing:
    // "{metadata:  }" gives just ".jpg".
    const char16_t* expected;
};

// A width with too many digits to read falls back to 3, hence 007, while {sequence:3d} is no
// counter at all and stays as written. A slash or colon in the pattern's own text passes through,
// but inside a value it becomes an underscore: "Harbour: dusk" gives Harbour__dusk, one underscore
// for the colon and one for the space. A metadata key that matches nothing gives its own text, as
// in nothere.jpg.
const FrozenName frozenNames[] = {
    {u"{year}-{month}-{day}_{sequence:3}", false, u"2026-05-01_007.jpg"},
    {u"{year}-{month}-{day}_{sequence:3}", true, u"2026-05-01_007.jpg"},
    {u"{year}{month}{day}_{title}_{sequence:4}", false, u"20260501_Harbour_at_7_dusk_0007.jpg"},
    {u"{year}{month}{day}_{title}_{sequence:4}", true, u"20260501_Harbour_at_7_dusk_0007.jpg"},
    {u"{title}_{sequence:3}", false, u"Harbour_at_7_dusk_007.jpg"},
    {u"{title}_{sequence:3}", true, u"Harbour_at_7_dusk_007.jpg"},
    {u"photo_{sequence:2}", false, u"photo_07.jpg"},
    {u"photo_{sequence:2}", true, u"photo_07.jpg"},
    {u"{year}_{sequence:3}", false, u"2026_007.jpg"},
    {u"{year}_{sequence:3}", true, u"2026_007.jpg"},
    {u"{taken:year}-{taken:month}-{taken:day}_{sequence:3}", false, u"{taken:year}-{taken:month}-{taken:day}_007.jpg"},
    {u"{taken:year}-{taken:month}-{taken:day}_{sequence:3}", true, u"2003-12-04_007.jpg"},
    {u"{taken:year}{taken:month}{taken:day}_{taken:hour}{taken:minute}{taken:second}", false, u"{taken:year}{taken:month}{taken:day}_{taken:hour}{taken:minute}{taken:second}.jpg"},
    {u"{taken:year}{taken:month}{taken:day}_{taken:hour}{taken:minute}{taken:second}", true, u"20031204_064652.jpg"},
    {u"{taken:year}/{taken:month}", false, u"{taken:year}/{taken:month}.jpg"},
    {u"{taken:year}/{taken:month}", true, u"2003/12.jpg"},
    {u"{hour}h{minute}m{second}s", false, u"10h30m00s.jpg"},
    {u"{hour}h{minute}m{second}s", true, u"10h30m00s.jpg"},
    {u"{sequence}", false, u"7.jpg"},
    {u"{sequence}", true, u"7.jpg"},
    {u"{sequence:0}", false, u"7.jpg"},
    {u"{sequence:0}", true, u"7.jpg"},
    {u"{sequence:1}", false, u"7.jpg"},
    {u"{sequence:1}", true, u"7.jpg"},
    {u"{sequence:004}", false, u"0007.jpg"},
    {u"{sequence:004}", true, u"0007.jpg"},
    {u"{sequence:10}", false, u"0000000007.jpg"},
    {u"{sequence:10}", true, u"0000000007.jpg"},
    {u"{sequence:99999999999999999999999}", false, u"007.jpg"},
    {u"{sequence:99999999999999999999999}", true, u"007.jpg"},
    {u"{sequence:3d}", false, u"{sequence:3d}.jpg"},
    {u"{sequence:3d}", true, u"{sequence:3d}.jpg"},
    {u"{sequence:04d}", false, u"{sequence:04d}.jpg"},
    {u"{sequence:04d}", true, u"{sequence:04d}.jpg"},
    {u"{Sequence:004D}", false, u"{Sequence:004D}.jpg"},
    {u"{Sequence:004D}", true, u"{Sequence:004D}.jpg"},
    {u"{date}_{sequence:3}", false, u"{date}_007.jpg"},
    {u"{date}_{sequence:3}", true, u"{date}_007.jpg"},
    {u"{metadata:author}", false, u"ann.jpg"},
    {u"{metadata:author}", true, u"ann.jpg"},
    {u"{metadata:Author}_{sequence:2}", false, u"ann_07.jpg"},
    {u"{metadata:Author}_{sequence:2}", true, u"ann_07.jpg"},
    {u"{METADATA:iso}", false, u"400.jpg"},
    {u"{METADATA:iso}", true, u"400.jpg"},
    {u"{Metadata:Make}-{metadata:model}", false, u"Canon-Canon_EOS_5D.jpg"},
    {u"{Metadata:Make}-{metadata:model}", true, u"Canon-Canon_EOS_5D.jpg"},
    {u"{metadata: ISO }", false, u"400.jpg"},
    {u"{metadata: ISO }", true, u"400.jpg"},
    {u"{metadata:  }", false, u".jpg"},
    {u"{metadata:  }", true, u".jpg"},
    {u"{metadata:}", false, u"{metadata:}.jpg"},
    {u"{metadata:}", true, u"{metadata:}.jpg"},
    {u"{metadata:city}", false, u"Oslo.jpg"},
    {u"{metadata:city}", true, u"Oslo.jpg"},
    {u"{metadata:nothere}", false, u"nothere.jpg"},
    {u"{metadata:nothere}", true, u"nothere.jpg"},
    {u"{metadata:camera model}", false, u"camera_model.jpg"},
    {u"{metadata:camera model}", true, u"camera_model.jpg"},
    {u"{metadata:XMP-dc:Creator}", false, u"Ann_Example.jpg"},
    {u"{metadata:XMP-dc:Creator}", true, u"Ann_Example.jpg"},
    {u"{metadata:title}_{title}", false, u"Harbour__dusk_Harbour_at_7_dusk.jpg"},
    {u"{metadata:title}_{title}", true, u"Harbour__dusk_Harbour_at_7_dusk.jpg"},
    {u"{metadata:taken:year}", false, u"taken_year.jpg"},
    {u"{metadata:taken:year}", true, u"taken_year.jpg"},
    {u"{taken:week}", false, u"{taken:week}.jpg"},
    {u"{taken:week}", true, u"{taken:week}.jpg"},
    {u"{Taken:year}_{taken:Year}", false, u"{Taken:year}_{taken:Year}.jpg"},
    {u"{Taken:year}_{taken:Year}", true, u"{Taken:year}_{taken:Year}.jpg"},
    {u"{Year}{other}", false, u"{Year}{other}.jpg"},
    {u"{Year}{other}", true, u"{Year}{other}.jpg"},
    {u"{title}", false, u"Harbour_at_7_dusk.jpg"},
    {u"{title}", true, u"Harbour_at_7_dusk.jpg"},
    {u"{title}{title}", false, u"Harbour_at_7_duskHarbour_at_7_dusk.jpg"},
    {u"{title}{title}", true, u"Harbour_at_7_duskHarbour_at_7_dusk.jpg"},
    {u"{year}{year}_{day}{day}", false, u"20262026_0101.jpg"},
    {u"{year}{year}_{day}{day}", true, u"20262026_0101.jpg"},
    {u"a/b:c_{sequence}", false, u"a/b:c_7.jpg"},
    {u"a/b:c_{sequence}", true, u"a/b:c_7.jpg"},
    {u"IMG {sequence:3} copy", false, u"IMG 007 copy.jpg"},
    {u"IMG {sequence:3} copy", true, u"IMG 007 copy.jpg"},
    {u"  spaced  {sequence}  ", false, u"  spaced  7  .jpg"},
    {u"  spaced  {sequence}  ", true, u"  spaced  7  .jpg"},
    {u"{", false, u"{.jpg"},
    {u"{", true, u"{.jpg"},
    {u"}", false, u"}.jpg"},
    {u"}", true, u"}.jpg"},
    {u"{sequence", false, u"{sequence.jpg"},
    {u"{sequence", true, u"{sequence.jpg"},
    {u"sequence}", false, u"sequence}.jpg"},
    {u"sequence}", true, u"sequence}.jpg"},
    {u"{}", false, u"{}.jpg"},
    {u"{}", true, u"{}.jpg"},
    {u"{year", false, u"{year.jpg"},
    {u"{year", true, u"{year.jpg"},
    {u"x{year}}y", false, u"x2026}y.jpg"},
    {u"x{year}}y", true, u"x2026}y.jpg"},
    {u"{year}}", false, u"2026}.jpg"},
    {u"{year}}", true, u"2026}.jpg"},
    {u"{day}_{metadata:iso}_{sequence:3}_{title}_{taken:second}", false, u"01_400_007_Harbour_at_7_dusk_{taken:second}.jpg"},
    {u"{day}_{metadata:iso}_{sequence:3}_{title}_{taken:second}", true, u"01_400_007_Harbour_at_7_dusk_52.jpg"},
    {u"ÜBER_{metadata:city}_東京", false, u"ÜBER_Oslo_東京.jpg"},
    {u"ÜBER_{metadata:city}_東京", true, u"ÜBER_Oslo_東京.jpg"},
};

// The keys are chosen to compete: AuthorsPosition contains the text "author", yet
// {metadata:author} must give ann, from the entry whose whole key matches.
TextMap frozenMetadata()
{
    TextMap metadata;
    metadata["EXIF:Make"] = "Canon";
    metadata["EXIF:Model"] = "Canon EOS 5D";
    metadata["XMP-photoshop:AuthorsPosition"] = "Editor";
    // Reached by its full key, group included, in {metadata:XMP-dc:Creator}; the key runs from the
    // first colon to the closing brace, so it may hold a colon itself.
    metadata["XMP-dc:Creator"] = "Ann Example";
    metadata["XMP-dc:Title"] = "Harbour: dusk";
    // Also found by "{metadata: ISO }" and {METADATA:iso}, since the key is trimmed and letter
    // case does not count.
    metadata["EXIF:ISO"] = "400";
    metadata["IPTC:City"] = "Oslo";
    metadata["author"] = "ann";
    return metadata;
}

} // namespace

// QTest finds the private slots through the meta-object that Q_OBJECT asks for. As the class is
// defined in a source file, its moc file has to be included after it, which is why that include
// comes last.
class RenameFrozenNamesTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before namesStayAsTheyWere and pairs the two by name, so renaming one slot
    // means renaming the other too.
    void namesStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("hasCaptureDate");
        QTest::addColumn<QString>("expected");
        // Keeps the row names unique, since a pattern appears once with and once without a date,
        // and gives the entry's index in frozenNames, counted from 0.
        int row = 0;
        for (const FrozenName& frozen : frozenNames) {
            const QString pattern = QString::fromUtf16(frozen.pattern);
            // addRow formats like printf, so the pattern goes in as an argument; used as the
            // format itself, a percent sign in it would be read as a conversion.
            QTest::addRow("%d %s%s", row++, qPrintable(pattern), frozen.hasCaptureDate ? " (taken)" : "")
                << pattern << frozen.hasCaptureDate << QString::fromUtf16(frozen.expected);
        }
    }

    void namesStayAsTheyWere()
    {
        // QFETCH looks a column up by the variable's name and type, so these three must match the
        // addColumn calls.
        QFETCH(QString, pattern);
        QFETCH(bool, hasCaptureDate);
        QFETCH(QString, expected);
        // Designated initialisers must follow the order in which the struct declares its members,
        // so these cannot be shuffled. The two dates differ in every field, so a {taken:...} token
        // filled from the wrong one shows in the name: {taken:month} must give 12, never 05. The
        // title's own {sequence} becomes 7, which gives Harbour_at_7_dusk.
        const QString name = applyRenamePattern({
            .date = QDateTime(QDate(2026, 5, 1), QTime(10, 30, 0)),
            .extension = ".jpg",
            .metadata = frozenMetadata(),
            .pattern = pattern,
            .sequence = 7,
            .title = "Harbour at {sequence} dusk",
            .captureDate = hasCaptureDate ? QDateTime(QDate(2003, 12, 4), QTime(6, 46, 52)) : QDateTime(),
        });
        // Compares the whole name exactly, so a change in letter case, spacing or extension fails
        // the row as well.
        QCOMPARE(name, expected);
    }
};

QUILLMAR_TEST(RenameFrozenNamesTest);
#include "rename_frozen_names_test.moc"

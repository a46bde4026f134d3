/*
 * Writes template fields whose keys carry a mode in brackets, such as append or remove, and checks
 * what the photo's tags hold afterwards. The photo tests share one path: a new JPEG is seeded with
 * plain ExifTool assignments, a TextMap goes through writeMetadata, and the tags are read back by
 * a direct ExifTool run, independent of the service's own reading. The planning and comparison
 * tests need no photo and call plannedFieldWrites or sameKeyword themselves. The service is
 * rebuilt before each test and row, while the temporary platform and the photo counter last as
 * long as the test object.
 */
#include "services/exiftool_service.h"
#include "services/field_write_plan.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QTest>

using namespace testing_support;

namespace {

// Both homes are read back after a keyword write and compared with the same text, so the order of
// this list does not matter to the checks.
const QStringList keywordHomes{"XMP-dc:Subject", "IPTC:Keywords"};
const QStringList descriptionHomes{"XMP-dc:Description", "EXIF:ImageDescription", "IPTC:Caption-Abstract"};
const QStringList copyrightHomes{"XMP-dc:Rights", "IPTC:CopyrightNotice", "EXIF:Copyright"};

// A tag as exiftool prints it, list items joined by "|".
QString printed(const QString& path, const QString& tag)
{
    // -s3 prints the bare value without the tag name, and trimming drops the line end. A tag the
    // photo lacks prints nothing, so absent and empty both read as an empty string, which is what
    // the remove rows expect.
    return runExifTool({"-s3", "-sep", "|", "-" + tag, path}).standardOutput.trimmed();
}

} // namespace

class FieldWriteModesTest : public QObject {
    Q_OBJECT

    TestPlatform test;
    std::unique_ptr<ExifToolService> service;
    // Counts up across the rows of everyModeOnRealPhotos and is not reset by init, so the rows use
    // p1.jpg, p2.jpg and so on in one folder and each starts on a photo of its own.
    int photoNumber = 0;

private slots:
    void init() { service = std::make_unique<ExifToolService>(MetadataTagMapper(), test.platform()); }

    // Every mode on lists and texts, on photos that hold the field and photos that do not: what
    // every home of the field holds afterwards.
    void everyModeOnRealPhotos_data()
    {
        QTest::addColumn<QStringList>("prepare"); // exiftool assignments before the write
        // The mode is part of the key, in brackets after the field name. A key without brackets
        // replaces what the homes hold.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("homes");
        QTest::addColumn<QString>("expected"); // what each home prints afterwards

        // Two assignments to one list tag in a single command give it two items, so both homes
        // start as boat, Sea. The mixed letter case lets the rows below show whose spelling
        // survives.
        const QStringList keywords{"-XMP-dc:Subject=boat", "-XMP-dc:Subject=Sea", "-IPTC:Keywords=boat",
                                   "-IPTC:Keywords=Sea"};
        QTest::newRow("list replace") << keywords << "XMP.Keywords" << "Boat, harbour" << keywordHomes
                                      << "Boat|harbour";
        // " BOAT " is trimmed and matches the boat already there, so it is not added again and the
        // photo's spelling stays. Only harbour goes to the end.
        QTest::newRow("list append, present: letter case aside")
            << keywords << "XMP.Keywords (append)" << " BOAT , harbour" << keywordHomes << "boat|Sea|harbour";
        QTest::newRow("list append, absent") << QStringList{} << "XMP.Keywords (append)" << "Boat, harbour"
                                             << keywordHomes << "Boat|harbour";
        // XMP starts with boat and IPTC with Sea. The existing items of both homes are joined
        // before harbour is added, and both homes receive the joined list, so a write also brings
        // homes that differed back together.
        QTest::newRow("list append, homes differ")
            << QStringList{"-XMP-dc:Subject=boat", "-IPTC:Keywords=Sea"} << "IPTC.Keywords (append)"
            << "harbour" << keywordHomes << "Sea|boat|harbour"; // the key's first home leads
        // sea matches the Sea in the photo, so it is neither repeated nor moved to the front. Only
        // harbour is put before the existing items.
        QTest::newRow("list prepend, present") << keywords << "XMP.Keywords (prepend)" << "harbour, sea"
                                               << keywordHomes << "harbour|boat|Sea";
        QTest::newRow("list fill if empty, present") << keywords << "XMP.Keywords (fill if empty)" << "harbour"
                                                     << keywordHomes << "boat|Sea";
        QTest::newRow("list fill if empty, absent") << QStringList{} << "XMP.Keywords (fill if empty)"
                                                    << "harbour" << keywordHomes << "harbour";
        // Elsewhere a blank value means that the field is skipped. With remove the blank value
        // must still reach the photo and empty both homes.
        QTest::newRow("list remove, present") << keywords << "XMP.Keywords (remove)" << "" << keywordHomes << "";
        // The value plays no part in a removal: the text must not turn up in a home, and removing
        // what is not there must not be reported as an error.
        QTest::newRow("list remove, absent") << QStringList{} << "XMP.Keywords (remove)" << "ignored"
                                             << keywordHomes << "";
        // Persons are a list without being keywords, yet appending compares them the same way: ann
        // is taken for the Ann already there and only Bob is added.
        QTest::newRow("persons shown append") << QStringList{"-XMP-iptcExt:PersonInImage=Ann"}
                                              << "XMP.PersonInImage (append)" << "ann, Bob"
                                              << QStringList{"XMP-iptcExt:PersonInImage"} << "Ann|Bob";

        const QStringList described{"-XMP-dc:Description=A boat", "-EXIF:ImageDescription=A boat",
                                    "-IPTC:Caption-Abstract=A boat"};
        QTest::newRow("text replace") << described << "XMP.Description" << "Harbour" << descriptionHomes
                                      << "Harbour";
        // Texts are joined with a single space: "A boat" and "Photo: Ann" become "A boat Photo:
        // Ann".
        QTest::newRow("text append, present") << described << "XMP.Description (append)" << "Photo: Ann"
                                              << descriptionHomes << "A boat Photo: Ann";
        // Appending a text that the value already ends with changes nothing, so applying the same
        // template twice does not repeat the credit.
        QTest::newRow("text append, already there")
            << QStringList{"-XMP-dc:Description=A boat Photo: Ann", "-EXIF:ImageDescription=A boat Photo: Ann",
                           "-IPTC:Caption-Abstract=A boat Photo: Ann"}
            << "XMP.Description (append)" << "Photo: Ann" << descriptionHomes << "A boat Photo: Ann";
        // With nothing to append to, the text stands alone, without the joining space in front.
        QTest::newRow("text append, absent") << QStringList{} << "XMP.Description (append)" << "Photo: Ann"
                                             << descriptionHomes << "Photo: Ann";
        // IPTC.Caption reaches the same three homes as XMP.Description in another order, so the
        // result must be alike in all of them.
        QTest::newRow("text prepend, present") << described << "IPTC.Caption (prepend)" << "Oslo:"
                                               << descriptionHomes << "Oslo: A boat";
        QTest::newRow("text fill if empty, absent") << QStringList{} << "XMP.Copyright (fill if empty)"
                                                    << "(c) Ann" << copyrightHomes << "(c) Ann";
        // The camera's notice stays, and the empty homes take it rather than a second owner.
        QTest::newRow("text fill if empty, present in EXIF only")
            << QStringList{"-EXIF:Copyright=Copyright 2004 Old"} << "XMP.Copyright (fill if empty)" << "(c) Ann"
            << copyrightHomes << "Copyright 2004 Old";
        QTest::newRow("text remove") << QStringList{"-EXIF:Copyright=Old", "-XMP-dc:Rights=Old"}
                                     << "XMP.Copyright (remove)" << "" << copyrightHomes << "";
        // A camera's old notice in EXIF does not survive beside the new one.
        QTest::newRow("text replace reaches EXIF") << QStringList{"-EXIF:Copyright=Copyright 2004 Old"}
                                                   << "IPTC.CopyrightNotice" << "(c) Ann" << copyrightHomes
                                                   << "(c) Ann";
    }

    void everyModeOnRealPhotos()
    {
        QFETCH(QStringList, prepare);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, homes);
        QFETCH(QString, expected);

        const QString photo = writePhoto(test.root.path() + "/modes", QString("p%1.jpg").arg(++photoNumber));
        // Rows without assignments keep the bare photo. -overwrite_original stops ExifTool from
        // leaving a backup copy beside it.
        if (!prepare.isEmpty()) {
            const ProcessResult prepared = runExifTool(QStringList{"-overwrite_original"} + prepare + QStringList{photo});
            QVERIFY2(prepared.exitCode == 0, qPrintable(prepared.standardError));
        }
        TextMap fields;
        fields[key] = value;
        // mergeOverwrite is needed here: replaceAll would clear the seeded values before the mode
        // could build on them.
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, fields));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        for (const QString& home : homes)
            QVERIFY2(printed(photo, home) == expected, qPrintable(home + " holds " + printed(photo, home)));
    }

    // Modes of several fields in one template, written together, and the fields a template leaves
    // out untouched.
    void modesOfSeveralFieldsTogether()
    {
        const QString photo = writePhoto(test.root.path() + "/together", "t.jpg");
        // Title and city are seeded in one home each, so the checks below can tell whether a mode
        // looks at all homes of its field. The camera make is in no field of the template.
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Subject=old", "-IPTC:Keywords=old",
                              "-XMP-dc:Title=Kept", "-XMP-photoshop:City=Bergen", "-EXIF:Make=Canon", photo})
                     .exitCode,
                 0);
        TextMap fields;
        fields["XMP.Keywords (append)"] = "new";
        fields["XMP.Title (fill if empty)"] = "Not written";
        // XMP-photoshop:City is one of this field's homes, so the seeded Bergen has to go although
        // the key names another group.
        fields["XMP.LocationShownCity (remove)"] = "";
        fields["XMP.Headline"] = "Headline";
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, fields));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        QCOMPARE(printed(photo, "XMP-dc:Subject"), QStringLiteral("old|new"));
        QCOMPARE(printed(photo, "IPTC:Keywords"), QStringLiteral("old|new"));
        QCOMPARE(printed(photo, "XMP-dc:Title"), QStringLiteral("Kept"));
        // IPTC:ObjectName was empty before the write. Fill if empty found Kept in the XMP home and
        // copied it here instead of using the template's text.
        QCOMPARE(printed(photo, "IPTC:ObjectName"), QStringLiteral("Kept"));
        QCOMPARE(printed(photo, "XMP-photoshop:City"), QString());
        QCOMPARE(printed(photo, "IPTC:Headline"), QStringLiteral("Headline"));
        QCOMPARE(printed(photo, "EXIF:Make"), QStringLiteral("Canon"));
    }

    // Under the strategy that clears the photo first, a mode builds on nothing.
    void modesAfterClearingBuildOnNothing()
    {
        const QString photo = writePhoto(test.root.path() + "/cleared", "c.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Subject=old", photo}).exitCode, 0);
        TextMap fields;
        fields["XMP.Keywords (append)"] = "new";
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::replaceAll, fields));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        // "old|new" here would mean that the mode had worked from values read before the clearing.
        QCOMPARE(printed(photo, "XMP-dc:Subject"), QStringLiteral("new"));
    }

    // Hierarchical keywords go whole to the hierarchy tag and as their leaf to the flat lists,
    // under the field's mode; what the photo holds comes back with its hierarchy.
    void hierarchicalKeywords()
    {
        const QString photo = writePhoto(test.root.path() + "/hierarchy", "h.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-lr:HierarchicalSubject=Places|Europe|Sweden",
                              "-XMP-dc:Subject=Sweden", "-IPTC:Keywords=Sweden", photo})
                     .exitCode,
                 0);
        TextMap fields;
        // The first item equals the seeded path once blanks around the levels and letter case are
        // set aside, so it is not added again. Norway is a new path, and boat has no bar and
        // therefore goes to the flat lists alone.
        fields["XMP.Keywords (append)"] = "places | europe|Sweden, Places|Europe|Norway, boat";
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, fields));
        QCOMPARE(errorMessages(result.errors), QStringList{});
        // Items are joined with ";" here, because "|" already separates the levels inside an item
        // and printed() would make the two impossible to tell apart.
        const auto read = [&](const QString& tag) {
            return runExifTool({"-s3", "-sep", ";", "-" + tag, photo}).standardOutput.trimmed();
        };
        QCOMPARE(read("XMP-lr:HierarchicalSubject"), QStringLiteral("Places|Europe|Sweden;Places|Europe|Norway"));
        QCOMPARE(read("XMP-dc:Subject"), QStringLiteral("Sweden;Norway;boat"));
        QCOMPARE(read("IPTC:Keywords"), QStringLiteral("Sweden;Norway;boat"));

        // Reading the photo shows the hierarchy.
        const TextMap metadata = awaitTask(service->readMetadata(photo));
        QVERIFY(metadata.contains("XMP-lr:HierarchicalSubject"));
        QCOMPARE(metadata.at("XMP-lr:HierarchicalSubject"), QStringLiteral("[Places|Europe|Sweden, Places|Europe|Norway]"));
    }

    void keywordLevels_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QStringList>("flat");
        QTest::newRow("leaf") << int(KeywordLevels::leaf) << QStringList{"Norway", "boat"};
        QTest::newRow("every level") << int(KeywordLevels::every) << QStringList{"Places", "Europe", "Norway", "boat"};
    }

    void keywordLevels()
    {
        QFETCH(int, levels);
        QFETCH(QStringList, flat);
        TextMap fields;
        // The last item repeats a level of the first one in lower case. With leaf keywords Europe
        // is not in the flat list, so europe is kept. With every level it is already there and
        // europe is dropped as a duplicate.
        fields["IPTC.Keywords"] = "Places|Europe|Norway, boat, europe";
        const QList<FieldWrite> writes =
            plannedFieldWrites(MetadataTagMapper(), fields, static_cast<KeywordLevels>(levels));
        // One planned write covers the flat list with its two homes, the other the hierarchy tag,
        // which receives just the item with bars.
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].tags, (QStringList{"IPTC:Keywords", "XMP-dc:Subject"}));
        QCOMPARE(writes[0].items, flat + (levels == int(KeywordLevels::leaf) ? QStringList{"europe"} : QStringList{}));
        QCOMPARE(writes[1].tags, QStringList{"XMP-lr:HierarchicalSubject"});
        QCOMPARE(writes[1].items, QStringList{"Places|Europe|Norway"});
        // A field that is not a keyword field keeps its bars.
        TextMap persons;
        // A single write means that no hierarchy was split off for "A|B".
        persons["XMP.PersonInImage"] = "A|B";
        QCOMPARE(plannedFieldWrites(MetadataTagMapper(), persons).size(), 1);
    }

    // A mode this build does not know is what every mode is to a build without modes: the key
    // names no tag that may be written, so nothing of the photo is replaced and the field is
    // warned about.
    void unknownModeReplacesNothing()
    {
        const QString photo = writePhoto(test.root.path() + "/unknown", "u.jpg");
        QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Subject=old", photo}).exitCode, 0);
        TextMap fields;
        // Since the brackets hold no known mode, they stay part of the key, which becomes the tag
        // XMP:Keywords(merge). Brackets are not allowed in a tag name, so the name is refused.
        fields["XMP.Keywords (merge)"] = "new";
        const MetadataWriteResult result =
            awaitTask(service->writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, fields));
        QCOMPARE(result.writtenTagCount, 0);
        QCOMPARE(errorMessages(result.errors).size(), 1);
        QVERIFY2(errorMessages(result.errors).first().startsWith("Failed writing XMP:Keywords(merge) for "),
                 qPrintable(errorMessages(result.errors).first()));
        QCOMPARE(printed(photo, "XMP-dc:Subject"), QStringLiteral("old"));
    }

    // The comparison of keywords, and what each mode makes of a value, without a photo.
    void keywordComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("letter case") << "Boat" << "boat" << true;
        QTest::newRow("blanks around") << " boat\t" << "boat" << true;
        // Both letters differ in case and both lie outside ASCII, so a comparison that folds only
        // a to z would fail this row.
        QTest::newRow("non-ASCII case") << QString::fromUtf8("Ærø") << QString::fromUtf8("ærØ") << true;
        QTest::newRow("inner blank counts") << "sail boat" << "sailboat" << false;
        QTest::newRow("different") << "boat" << "boats" << false;
    }

    void keywordComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameKeyword(a, b), same);
    }

    void templateListsKeepEachKeywordOnce()
    {
        TextMap fields;
        // Repeats are found as in sameKeyword, and the first spelling wins: boat falls to Boat and
        // SEA to sea, which leaves three items in their original order.
        fields["XMP.Keywords"] = "Boat, sea, boat , SEA, harbour";
        const QList<FieldWrite> writes = plannedFieldWrites(MetadataTagMapper(), fields);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().items, (QStringList{"Boat", "sea", "harbour"}));
    }
};

QUILLMAR_TEST(FieldWriteModesTest);
#include "field_write_modes_test.moc"

/*
 * Runs a batch over one photo whose template value mixes a hierarchy with a plain keyword and
 * reads the tags back with ExifTool, then checks the confirmation text for the same value. Each
 * test takes its rows from the function of the same name ending in _data. The first test works on
 * a photo file under the test platform's root, the second on metadata given as a map.
 */
#include "services/batch_apply_service.h"
#include "services/exiftool_service.h"
#include "services/template_value_resolver.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QFileInfo>
#include <QTest>

using namespace testing_support;

// Makes the type known to Qt's meta-type system, through which addColumn and QFETCH pass a row's
// values. It has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(KeywordLevels)

// The setting "every level of a hierarchical keyword as a keyword" as the batch writes it into
// photos that hold keywords already: the hierarchy whole, and the leaf or every level flat.
class KeywordLevelsBatchTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheLevelsChosen_data()
    {
        QTest::addColumn<KeywordLevels>("levels");
        QTest::addColumn<QString>("fixture"); // a real photo with keywords; empty: a generated one
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("flat"); // XMP-dc:Subject and IPTC:Keywords afterwards
        QTest::newRow("leaf, append to IPTC keywords")
            << KeywordLevels::leaf << "IPTC.jpg" << "XMP.Keywords (append)" << "ExifTool;Test;IPTC;Norway;boat";
        QTest::newRow("every level, append to IPTC keywords")
            << KeywordLevels::every << "IPTC.jpg" << "XMP.Keywords (append)"
            << "ExifTool;Test;IPTC;Places;Europe;Norway;boat";
        // The photo is given "europe" before the batch, so "Europe" counts as held: the comparison
        // ignores letter case and the held spelling stays. Only Places, Norway and boat are added.
        QTest::newRow("every level, append to XMP subjects, level already held")
            << KeywordLevels::every << "XMP.jpg" << "IPTC.Keywords (append)"
            << "ExifTool;Test;XMP;europe;Places;Norway;boat";
        // The replace rows start from a photo that holds "Sea" in both flat tags; its absence here
        // shows that the old keywords went.
        QTest::newRow("leaf, replace") << KeywordLevels::leaf << "" << "XMP.Keywords" << "Norway;boat";
        QTest::newRow("every level, replace")
            << KeywordLevels::every << "" << "XMP.Keywords" << "Places;Europe;Norway;boat";
    }

    void writesTheLevelsChosen()
    {
        QFETCH(KeywordLevels, levels);
        QFETCH(QString, fixture);
        QFETCH(QString, key);
        QFETCH(QString, flat);
        TestPlatform test;
        const QString folder = test.root.path() + "/photos";
        QString photo;
        if (fixture.isEmpty()) {
            photo = writePhoto(folder, "new.jpg");
            QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Subject=Sea", "-IPTC:Keywords=Sea", photo}).exitCode,
                     0);
        } else {
            REQUIRE_FIXTURES();
            photo = copyFixture(fixture, folder);
        }
        // "+=" adds to the list. A plain "=" would drop the subjects the fixture brings, which the
        // row expects to find again.
        if (fixture == "XMP.jpg") // a level the photo holds already is not added twice
            QCOMPARE(runExifTool({"-overwrite_original", "-XMP-dc:Subject+=europe", photo}).exitCode, 0);

        ExifToolService exifTool(MetadataTagMapper(), test.platform());
        BatchApplyService batch(exifTool, test.directories);
        batch.setKeywordLevels(levels);
        TextMap fields;
        // The comma separates keywords and the bar separates levels: one hierarchy of three levels
        // and one plain keyword.
        fields[key] = "Places|Europe|Norway, boat";
        const MetadataTemplate metadataTemplate{.id = "t", .name = "Trip", .fields = fields};
        // The pattern gives the photo its own name again, so its path still holds when the tags
        // are read below.
        const RenameConvention keepNames{.id = "c", .name = "Same", .pattern = "{filename}"};
        const BatchApplyResult result = awaitTask(batch.apply({PhotoItem{.path = photo, .fileName = QFileInfo(photo).fileName()}},
                                                              metadataTemplate, keepNames,
                                                              MetadataMergeStrategy::mergeOverwrite, {}));
        // Compared before the tags, so that a failed write shows its own message and not just a
        // wrong value.
        QCOMPARE(errorMessages(result.warnings), QStringList{});
        // "-s3" prints the value without a tag name, and "-sep ;" joins list items the way the
        // flat column is written.
        const auto read = [&](const QString& tag) {
            return runExifTool({"-s3", "-sep", ";", "-" + tag, photo}).standardOutput.trimmed();
        };
        QCOMPARE(read("XMP-dc:Subject"), flat);
        QCOMPARE(read("IPTC:Keywords"), flat);
        // The same for both settings, which change the flat keywords alone. "boat" has no levels
        // and does not appear.
        QCOMPARE(read("XMP-lr:HierarchicalSubject"), QStringLiteral("Places|Europe|Norway"));
    }

    // The confirmation shows a keyword field with hierarchies as the photo will hold it, under
    // the same setting, and built on what the photo holds when the field appends.
    void confirmationFollowsTheSetting_data()
    {
        QTest::addColumn<KeywordLevels>("levels");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leaf, replace") << KeywordLevels::leaf << "XMP.Keywords"
                                       << "Norway, boat · hierarchy: Places|Europe|Norway";
        QTest::newRow("every level, replace") << KeywordLevels::every << "XMP.Keywords"
                                              << "Places, Europe, Norway, boat · hierarchy: Places|Europe|Norway";
        // Held values come first in both parts. Only the template's hierarchy is spread into flat
        // keywords: the held one adds no "Sweden" to them.
        QTest::newRow("every level, append")
            << KeywordLevels::every << "XMP.Keywords (append)"
            << "Sea, Places, Europe, Norway, boat · hierarchy: Places|Europe|Sweden, Places|Europe|Norway";
    }

    void confirmationFollowsTheSetting()
    {
        QFETCH(KeywordLevels, levels);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        TextMap held;
        held["XMP-dc:Subject"] = "Sea";
        held["XMP-lr:HierarchicalSubject"] = "Places|Europe|Sweden";
        const PhotoItem photo{.path = "/photos/a.jpg", .fileName = "a.jpg", .fullMetadata = SharedTextMap(held)};
        TextMap fields;
        fields[key] = "Places|Europe|Norway, boat";
        const ConfirmationValues values =
            valuesForConfirmation(fields, "{filename}", {photo}, QDateTime::currentDateTime(), {}, levels);
        // Stops the test here when the list is empty, before first() is called on it.
        QCOMPARE(values.shared.size(), 1);
        QCOMPARE(values.shared.first().second, shown);
    }
};

QUILLMAR_TEST(KeywordLevelsBatchTest);
#include "keyword_levels_batch_test.moc"

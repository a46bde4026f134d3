#include "features/templates/application/metadata_field_catalog.h"
#include "models/metadata_field_table.h"
#include "services/exiftool_service.h"
#include "services/exiftool_tag_name.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/error_messages.h"

#include <QSet>
#include <QTest>

using namespace testing_support;

namespace {

// A value ExifTool takes for the field and prints back unchanged.
QString sampleValue(const MetadataFieldDefinition& field)
{
    static const QHash<QString, QString> special{
        {"EXIF.DateTimeOriginal", "2021:06:07 08:09:10"},
        {"EXIF.ISO", "200"},
        {"EXIF.FNumber", "2.8"},
        {"EXIF.ExposureTime", "1/125"},
        {"EXIF.Flash", "Off, Did not fire"},
        {"EXIF.WhiteBalance", "Manual"},
        {"EXIF.FocalLength", "50.0 mm"},
        {"XMP.Rating", "3"},
        {"XMP.LocationShownCountryCode", "NOR"},
        {"XMP.LocationCreatedCountryCode", "SWE"},
        {"XMP.ModelReleaseStatus", "None"},
        {"XMP.PropertyReleaseStatus", "Not Applicable"},
    };
    if (special.contains(field.key))
        return special.value(field.key);
    if (field.kind == MetadataFieldKind::list)
        return field.key.section('.', 1) + " one, " + field.key.section('.', 1) + " two";
    return field.key.section('.', 1) + " value";
}

} // namespace

class MetadataFieldTableTest : public QObject {
    Q_OBJECT

    TestPlatform test;

private slots:
    // The catalogue is read from the table and the mapper resolves through it: every key the
    // editor offers writes exactly the table's tags, and every grouped row is offered.
    void editorAndMapperReadOneTable()
    {
        const MetadataTagMapper mapper;
        QSet<QString> offered;
        for (const MetadataFieldGroup& group : metadataFieldCatalog()) {
            for (const QString& key : group.keys) {
                const MetadataFieldDefinition* field = metadataFieldDefinition(key);
                QVERIFY2(field, qPrintable(key));
                QCOMPARE(field->group, group.title);
                if (!field->tags.isEmpty())
                    QCOMPARE(mapper.tagsForField(key), field->tags);
                offered.insert(key);
            }
        }
        QSet<QString> normalized;
        for (const MetadataFieldDefinition& field : metadataFieldTable()) {
            QVERIFY2(!normalized.contains(normalizedFieldKey(field.key)), qPrintable(field.key));
            normalized.insert(normalizedFieldKey(field.key));
            QCOMPARE(offered.contains(field.key), !field.group.isEmpty());
            QVERIFY(field.label && *field.label);
            for (const QString& tag : mapper.tagsForField(field.key))
                QVERIFY2(isValidExifToolTagName(tag), qPrintable(tag));
        }
        // A key outside the table is never offered.
        QVERIFY(!isCatalogField("IPTC.Nickname"));
    }

    // Every field of the catalogue goes into every one of its homes in a real photo, and the
    // agency fields come back as written.
    void everyFieldReachesEveryHome()
    {
        const QString photo = writePhoto(test.root.path() + "/homes", "all.jpg");
        ExifToolService service(MetadataTagMapper(), test.platform());
        TextMap fields;
        for (const MetadataFieldGroup& group : metadataFieldCatalog()) {
            for (const QString& key : group.keys) {
                // The IPTC-first keys write the same homes as their XMP-first twins.
                if (key.startsWith("IPTC.") && metadataFieldDefinition("XMP." + key.mid(5)))
                    continue;
                if (key == "IPTC.Caption" || key == "IPTC.CopyrightNotice" || key == "IPTC.Creator")
                    continue;
                if (key == "XMP.Subject" || key == "XMP.Rights")
                    continue; // the same XMP tags as the keywords and the copyright
                fields[key] = sampleValue(*metadataFieldDefinition(key));
            }
        }
        const MetadataWriteResult result =
            awaitTask(service.writeMetadata(photo, MetadataMergeStrategy::mergeOverwrite, fields));
        QCOMPARE(errorMessages(result.errors), QStringList{});

        const MetadataTagMapper mapper;
        for (const auto& [key, value] : fields) {
            const MetadataFieldDefinition* field = metadataFieldDefinition(key);
            for (const QString& tag : mapper.tagsForField(key)) {
                QString expected = value;
                if (tag == "IPTC:DateCreated")
                    expected = "2021:06:07";
                else if (tag == "IPTC:TimeCreated")
                    expected = "08:09:10";
                if (field->kind == MetadataFieldKind::list)
                    expected.replace(", ", "|");
                const QString read =
                    runExifTool({"-s3", "-sep", "|", "-" + tag, photo}).standardOutput.trimmed();
                // IPTC's time carries a zone: ExifTool adds the local one to a time without it.
                const bool same = tag == "IPTC:TimeCreated" ? read.startsWith(expected) : read == expected;
                QVERIFY2(same, qPrintable(tag + ": " + read + " instead of " + expected));
            }
        }
    }
};

QUILLMAR_TEST(MetadataFieldTableTest);
#include "metadata_field_table_test.moc"

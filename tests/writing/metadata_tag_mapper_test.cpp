/*
 * Pins down how a template's field key becomes ExifTool tag names, and which tag names may be
 * written at all. A key found in the field table gives a fixed, ordered list of tags, and another
 * key is turned into a single tag from its own text. Because that second path accepts nearly any
 * text, the separate name check decides which of the resulting tags may go to ExifTool. Everything
 * here works on strings, without a photo or an ExifTool run.
 */
#include "services/exiftool_tag_name.h"
#include "services/metadata_tag_mapper.h"
#include "support/test_registry.h"

#include <QTest>

// Each test makes its own mapper or calls a static or free function, so the rows share no state
// and may run in any order.
class MetadataTagMapperTest : public QObject {
    Q_OBJECT

private slots:
    // The field vocabulary: each key as the template editor stores it, and the tags it writes.
    void vocabulary_data()
    {
        QTest::addColumn<QString>("fieldKey");
        // The order counts: QCOMPARE on the lists fails when the same tags come in another
        // sequence. The first tag is the key's leading home.
        QTest::addColumn<QStringList>("tags");

        // XMP.Creator and XMP.Author are two keys for the same homes, so a template that sets both
        // writes these tags with one value.
        const QStringList creator{"XMP-dc:Creator", "EXIF:Artist", "IPTC:By-line"};
        QTest::newRow("xmp.copyright") << "XMP.Copyright"
                                       << QStringList{"XMP-dc:Rights", "IPTC:CopyrightNotice", "EXIF:Copyright"};
        QTest::newRow("xmp.creator") << "XMP.Creator" << creator;
        QTest::newRow("xmp.author") << "XMP.Author" << creator;
        QTest::newRow("xmp.keywords") << "XMP.Keywords" << QStringList{"XMP-dc:Subject", "IPTC:Keywords"};
        QTest::newRow("xmp.description")
            << "XMP.Description"
            << QStringList{"XMP-dc:Description", "EXIF:ImageDescription", "IPTC:Caption-Abstract"};
        QTest::newRow("xmp.title") << "XMP.Title" << QStringList{"XMP-dc:Title", "IPTC:ObjectName"};
        QTest::newRow("xmp.headline") << "XMP.Headline" << QStringList{"XMP-photoshop:Headline", "IPTC:Headline"};
        QTest::newRow("xmp.creatorcontactinfo") << "XMP.CreatorContactInfo"
                                                << QStringList{"XMP-iptcCore:CreatorWorkEmail"};
        // IPTC keeps date and time in separate tags, so this one field has four homes, two of them
        // in IPTC.
        QTest::newRow("exif.datetimeoriginal")
            << "EXIF.DateTimeOriginal"
            << QStringList{"EXIF:DateTimeOriginal", "XMP-photoshop:DateCreated", "IPTC:DateCreated", "IPTC:TimeCreated"};
        // The exposure and camera fields live in EXIF alone and have no XMP or IPTC counterpart to
        // keep in step.
        QTest::newRow("exif.iso") << "EXIF.ISO" << QStringList{"EXIF:ISO"};
        QTest::newRow("exif.fnumber") << "EXIF.FNumber" << QStringList{"EXIF:FNumber"};
        QTest::newRow("exif.focallength") << "EXIF.FocalLength" << QStringList{"EXIF:FocalLength"};
        QTest::newRow("exif.make") << "EXIF.Make" << QStringList{"EXIF:Make"};
        QTest::newRow("exif.model") << "EXIF.Model" << QStringList{"EXIF:Model"};
        QTest::newRow("exif.lensmodel") << "EXIF.LensModel" << QStringList{"EXIF:LensModel"};
        QTest::newRow("exif.exposuretime") << "EXIF.ExposureTime" << QStringList{"EXIF:ExposureTime"};
        QTest::newRow("exif.flash") << "EXIF.Flash" << QStringList{"EXIF:Flash"};
        QTest::newRow("exif.whitebalance") << "EXIF.WhiteBalance" << QStringList{"EXIF:WhiteBalance"};
        // The IPTC keys reach the same homes as their XMP counterparts but put the IPTC tag first:
        // XMP.Keywords gives Subject and then Keywords, this key the reverse.
        QTest::newRow("iptc.keywords") << "IPTC.Keywords" << QStringList{"IPTC:Keywords", "XMP-dc:Subject"};
        QTest::newRow("iptc.caption") << "IPTC.Caption"
                                      << QStringList{"IPTC:Caption-Abstract", "XMP-dc:Description", "EXIF:ImageDescription"};
        QTest::newRow("iptc.copyrightnotice") << "IPTC.CopyrightNotice"
                                              << QStringList{"IPTC:CopyrightNotice", "XMP-dc:Rights", "EXIF:Copyright"};
        QTest::newRow("iptc.creator") << "IPTC.Creator"
                                      << QStringList{"IPTC:By-line", "XMP-dc:Creator", "EXIF:Artist"};
        QTest::newRow("iptc.creatorjobtitle") << "IPTC.CreatorJobTitle"
                                              << QStringList{"IPTC:By-lineTitle", "XMP-photoshop:AuthorsPosition"};
        QTest::newRow("iptc.headline") << "IPTC.Headline" << QStringList{"IPTC:Headline", "XMP-photoshop:Headline"};
        // The fields agencies check on delivery.
        QTest::newRow("credit") << "XMP.Credit" << QStringList{"XMP-photoshop:Credit", "IPTC:Credit"};
        QTest::newRow("job id") << "XMP.JobId"
                                << QStringList{"XMP-photoshop:TransmissionReference", "IPTC:OriginalTransmissionReference"};
        // The shown city also goes into the older photoshop and IPTC city tags. The created city
        // in the next row must stay out of them, as one photo may carry both.
        QTest::newRow("city shown") << "XMP.LocationShownCity"
                                    << QStringList{"XMP-iptcExt:LocationShownCity", "XMP-photoshop:City", "IPTC:City"};
        QTest::newRow("city created") << "XMP.LocationCreatedCity" << QStringList{"XMP-iptcExt:LocationCreatedCity"};
        QTest::newRow("persons shown") << "XMP.PersonInImage" << QStringList{"XMP-iptcExt:PersonInImage"};
        QTest::newRow("web statement") << "XMP.WebStatement" << QStringList{"XMP-xmpRights:WebStatement"};
    }

    void vocabulary()
    {
        QFETCH(QString, fieldKey);
        QFETCH(QStringList, tags);
        const MetadataTagMapper mapper;
        QCOMPARE(mapper.tagsForField(fieldKey), tags);
        // The table is looked up without regard to letter case and plain spaces.
        QCOMPARE(mapper.tagsForField(fieldKey.toLower()), tags);
        // "XMP.Title" is looked up here as "XMP . Title" and must still find its row.
        QCOMPARE(mapper.tagsForField(QString(fieldKey).replace(".", " . ")), tags);
        // Every tag of the vocabulary passes the writer's tag-name check.
        for (const QString& tag : tags)
            QVERIFY2(isValidExifToolTagName(tag), qPrintable(tag));
    }

    // Keys that are no row of the table become one tag built from the key itself.
    void fallback_data()
    {
        QTest::addColumn<QString>("fieldKey");
        QTest::addColumn<QString>("tag");

        QTest::newRow("first dot becomes a colon") << "XMP-dc.Rights" << "XMP-dc:Rights";
        QTest::newRow("editor key XMP.Rights") << "XMP.Rights" << "XMP:Rights";
        QTest::newRow("editor key XMP.Subject") << "XMP.Subject" << "XMP:Subject";
        QTest::newRow("editor key XMP.Rating") << "XMP.Rating" << "XMP:Rating";
        // Lower case is used for the table lookup alone. The tag is built from the key as it was
        // typed.
        QTest::newRow("letter case kept") << "xmp.rating" << "xmp:rating";
        // With a colon the key misses the table row of EXIF.Make and passes through unchanged,
        // which happens to be the same tag.
        QTest::newRow("a colon is not looked for") << "EXIF:Make" << "EXIF:Make";
        QTest::newRow("spaces removed") << "EXIF.Make Model" << "EXIF:MakeModel";
        // The second dot stays in the name, so the result A:b.c is one that the name check
        // refuses.
        QTest::newRow("only the first dot") << "A.b.c" << "A:b.c";
        QTest::newRow("bare name") << "Caption" << "Caption";
        // Only plain spaces are taken out. The tab stays in the tag, and the name check does not
        // allow it.
        QTest::newRow("other white space stays") << "XMP.Ti\ttle" << "XMP:Ti\ttle";
    }

    void fallback()
    {
        QFETCH(QString, fieldKey);
        QFETCH(QString, tag);
        QCOMPARE(MetadataTagMapper().tagsForField(fieldKey), QStringList{tag});
    }

    void normalize()
    {
        // Spaces go wherever they stand, not just at the ends, and the letters become lower case.
        // The next line shows that a tab is left in place.
        QCOMPARE(MetadataTagMapper::normalize(" XMP . Title "), QStringLiteral("xmp.title"));
        QCOMPARE(MetadataTagMapper::normalize("EXIF.\tMake"), QStringLiteral("exif.\tmake"));
    }

    void tagNameCheck_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("valid");

        QTest::newRow("group and name") << "XMP-dc:Title" << true;
        QTest::newRow("bare name") << "Caption" << true;
        QTest::newRow("underscore and digits") << "My_Group2:Tag_3" << true;
        // The writer puts "=" and a value after the tag, so a name with an operator of its own
        // would change what the argument does. "<=" makes ExifTool take the value from a file.
        QTest::newRow("reads a file") << "XMP:Title<=/etc/hostname" << false;
        QTest::newRow("copies a tag") << "XMP:Title<EXIF:Make" << false;
        QTest::newRow("value smuggled in") << "XMP:Title=x" << false;
        // Followed by the writer's "=", this would read as "+=", which adds to the list instead of
        // replacing it.
        QTest::newRow("list operator") << "XMP:Subject+" << false;
        QTest::newRow("space") << "XMP:Make Model" << false;
        QTest::newRow("second colon") << "XMP:dc:Title" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty group") << ":Title" << false;
        QTest::newRow("empty name") << "XMP:" << false;
        // A pattern that ends in $ would let this through, because $ also matches just before a
        // final line feed. The check has to cover the whole string.
        QTest::newRow("final line feed") << "XMP:Title\n" << false;
        QTest::newRow("dot") << "XMP:Ti.tle" << false;
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("XMP:Tïtle") << false;
        // A dash before the "=" gives "-=", which ExifTool takes as deleting a matching value.
        QTest::newRow("final dash makes a deletion") << "XMP:Title-" << false;
        QTest::newRow("leading dash") << "-XMP:Title" << false;
        QTest::newRow("group ending in a dash") << "XMP-:Title" << false;
        // Tags that act on the file itself, refused in any group and letter case.
        QTest::newRow("every tag") << "all" << false;
        QTest::newRow("every tag of a group") << "XMP:All" << false;
        QTest::newRow("renames") << "FileName" << false;
        QTest::newRow("renames, lower case") << "filename" << false;
        QTest::newRow("moves") << "Directory" << false;
        QTest::newRow("moves, in a group") << "XMP-dc:DIRECTORY" << false;
        QTest::newRow("moves by path") << "FilePath" << false;
        QTest::newRow("symbolic link") << "SymLink" << false;
        QTest::newRow("hard link") << "hardLINK" << false;
        QTest::newRow("test rename") << "TestName" << false;
        QTest::newRow("permissions") << "FilePermissions" << false;
        QTest::newRow("owner") << "FileUserID" << false;
        QTest::newRow("group owner") << "filegroupid" << false;
        QTest::newRow("creation date") << "FileCreateDate" << false;
        // The name decides, whatever group stands before it: an EXIF prefix does not make a file
        // date writable.
        QTest::newRow("modification date") << "EXIF:FileModifyDate" << false;
        QTest::newRow("reads a track log") << "Geotag" << false;
        QTest::newRow("track log shift") << "GeoSync" << false;
        QTest::newRow("track log time") << "XMP:geotime" << false;
        // The whole group is refused, even for a tag such as Comment that is not on the list of
        // refused names.
        QTest::newRow("File group") << "File:Comment" << false;
        QTest::newRow("System group") << "system:FileName" << false;
        // ExifTool accepts a family number before a group, so the digit has to be set aside before
        // the group is compared. The last row shows that the digit itself is allowed.
        QTest::newRow("System group with family number") << "1SYSTEM:Anything" << false;
        QTest::newRow("All group") << "ALL:Title" << false;
        // Near misses stay writable.
        QTest::newRow("file source") << "EXIF:FileSource" << true;
        // Refused words are compared with the whole name or group. A search inside the text would
        // wrongly refuse DirectoryName and Files.
        QTest::newRow("name holding a refused word") << "XMP:DirectoryName" << true;
        QTest::newRow("group holding a refused word") << "Files:Title" << true;
        QTest::newRow("family number before a group") << "1XMP-dc:Title" << true;
    }

    void tagNameCheck()
    {
        QFETCH(QString, tag);
        QFETCH(bool, valid);
        QCOMPARE(isValidExifToolTagName(tag), valid);
    }
};

QUILLMAR_TEST(MetadataTagMapperTest);
#include "metadata_tag_mapper_test.moc"

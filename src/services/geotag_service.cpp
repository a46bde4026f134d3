/*
 * Finds where photos were taken by matching their times to GPS tracks with ExifTool, then writes
 * the positions. The preview never writes to the photos: it reads their dates, gives each dated
 * photo a small temporary XMP file with the same moment, has ExifTool geotag those files and reads
 * the positions back. Applying takes the preview's rows, and the moment stored in a row is what
 * ties the two steps together. Both steps build their track and gap options in one place, so the
 * same request must be passed to both for the write to match the preview.
 */
#include "services/geotag_service.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_service.h"
#include "services/previous_metadata.h"
#include "services/time_shift_plan.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

constexpr int readChunkSize = 64;

const QString xmpToolkitTag = QStringLiteral("XMP-x:XMPToolkit");

// What the preview and the write read of a photo to know its moment.
const QStringList& momentTags()
{
    // The order matters: geotimeOf takes the first three as dates, in order of preference, and
    // reads the last one only as a zone. A further date tag has to go before the offset, and the
    // count there has to grow with it.
    static const QStringList tags{QStringLiteral("EXIF:DateTimeOriginal"), QStringLiteral("XMP-exif:DateTimeOriginal"),
                                  QStringLiteral("EXIF:CreateDate"), QStringLiteral("EXIF:OffsetTimeOriginal")};
    return tags;
}

const QStringList& exifGpsTags()
{
    // The apply step reports all of these as changed for a photo it tags, whether or not the photo
    // had them before.
    static const QStringList tags{
        QStringLiteral("GPS:GPSVersionID"),       QStringLiteral("GPS:GPSLatitudeRef"),
        QStringLiteral("GPS:GPSLatitude"),        QStringLiteral("GPS:GPSLongitudeRef"),
        QStringLiteral("GPS:GPSLongitude"),       QStringLiteral("GPS:GPSAltitudeRef"),
        QStringLiteral("GPS:GPSAltitude"),        QStringLiteral("GPS:GPSTimeStamp"),
        QStringLiteral("GPS:GPSDateStamp"),       QStringLiteral("GPS:GPSSpeedRef"),
        QStringLiteral("GPS:GPSSpeed"),           QStringLiteral("GPS:GPSTrackRef"),
        QStringLiteral("GPS:GPSTrack"),           QStringLiteral("GPS:GPSImgDirectionRef"),
        QStringLiteral("GPS:GPSImgDirection"),    QStringLiteral("ExifIFD:AmbientTemperature"),
        QStringLiteral("ExifIFD:CameraElevationAngle")};
    return tags;
}

// ExifTool updates these only where the photo has them already.
const QStringList& xmpGpsTags()
{
    static const QStringList tags{
        QStringLiteral("XMP-exif:GPSLatitude"),  QStringLiteral("XMP-exif:GPSLongitude"),
        QStringLiteral("XMP-exif:GPSAltitude"),  QStringLiteral("XMP-exif:GPSAltitudeRef"),
        QStringLiteral("XMP-exif:GPSDateTime"),  QStringLiteral("XMP-exif:GPSSpeed"),
        QStringLiteral("XMP-exif:GPSSpeedRef"),  QStringLiteral("XMP-exif:GPSTrack"),
        QStringLiteral("XMP-exif:GPSTrackRef"),  QStringLiteral("XMP-exif:GPSImgDirection"),
        QStringLiteral("XMP-exif:GPSImgDirectionRef")};
    return tags;
}

std::optional<QString> valueOf(const PreviousTags& tags, const QString& tag)
{
    // A tag that is missing, marked as not present or without items counts as no value; of several
    // items only the first is used.
    const auto found = tags.find(tag);
    if (found == tags.end() || !found->second.present || found->second.items.isEmpty())
        return std::nullopt;
    return found->second.items.constFirst();
}

// The moment ExifTool matches to the track: the date taken with the zone of the camera's clock.
std::optional<QString> geotimeOf(const PreviousTags& tags, const std::optional<int>& zoneMinutes)
{
    std::optional<ExifDateTime> taken;
    for (const QString& tag : momentTags().mid(0, 3)) {
        // A date that is there but cannot be parsed does not end the search; the next tag gets its
        // turn.
        if (const auto value = valueOf(tags, tag); value && (taken = ExifDateTime::parse(*value)))
            break;
    }
    if (!taken)
        return std::nullopt;
    // The zone comes from the first source that has one: the request, the photo's offset tag, the
    // zone written in the date itself, and last this computer's zone.
    std::optional<int> zone = zoneMinutes;
    if (!zone) {
        if (const auto offset = valueOf(tags, QStringLiteral("EXIF:OffsetTimeOriginal")))
            zone = parseZone(*offset);
    }
    if (!zone)
        zone = taken->zoneMinutes();
    if (!zone) {
        // The offset is taken for the photo's own date, so summer time counts as it stood then. An
        // offset of 7200 seconds gives 120 minutes.
        const QDateTime local(taken->clock.date(), taken->clock.time(), QTimeZone::systemTimeZone());
        zone = local.offsetFromUtc() / 60;
    }
    ExifDateTime moment = *taken;
    // The old tail goes so that the text ends in the chosen zone alone and does not carry a second
    // one.
    moment.tail.clear();
    moment.hasSeconds = true;
    return moment.text() + zoneText(*zone);
}

QStringList geotagArguments(const GeotagRequest& request)
{
    // One limit serves both cases: the gap between two fixes that a position may be interpolated
    // across, and the time a photo may lie from the nearest fix outside such a gap.
    QStringList arguments{QStringLiteral("-api"), QStringLiteral("GeoMaxIntSecs=%1").arg(request.maxGapSeconds),
                          QStringLiteral("-api"), QStringLiteral("GeoMaxExtSecs=%1").arg(request.maxGapSeconds)};
    // The track file is the value of -geotag and an absolute path: it can never read as an option.
    for (const QString& track : request.trackFiles)
        arguments << QStringLiteral("-geotag") << exifToolFileArgument(track);
    return arguments;
}

GeotagMiss missFor(const QString& warning)
{
    // The reason is recognised by ExifTool's English wording; a message with any other text counts
    // as a plain failure.
    if (warning.contains(QStringLiteral("too far before track"), Qt::CaseInsensitive))
        return GeotagMiss::beforeTrack;
    if (warning.contains(QStringLiteral("too far beyond track"), Qt::CaseInsensitive))
        return GeotagMiss::afterTrack;
    if (warning.contains(QStringLiteral("too far from nearest GPS fix"), Qt::CaseInsensitive))
        return GeotagMiss::beyondGap;
    return GeotagMiss::failed;
}

double numberOf(const PreviousTags& tags, const QString& tag, bool* ok)
{
    // The flag tells a real zero, such as a latitude on the equator, from a value that is missing
    // or not a number; both come back as 0.
    const auto value = valueOf(tags, tag);
    *ok = value.has_value();
    return value ? value->toDouble(ok) : 0;
}

// The stand-in of one photo: an XMP file holding only its moment.
void writeStandIn(const QString& file, const QString& geotime)
{
    // The text must be one that geotimeOf built, as the result of parsing is used unchecked. XMP
    // wants the ISO form, so "2024:07:01 12:00:00+02:00" is written as
    // "2024-07-01T12:00:00+02:00".
    const auto moment = ExifDateTime::parse(geotime);
    const QString iso = moment->clock.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + moment->tail;
    const QString xmp = QStringLiteral(
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/'>"
        "<exif:DateTimeOriginal>%1</exif:DateTimeOriginal></rdf:Description></rdf:RDF></x:xmpmeta>")
                            .arg(iso);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(xmp.toUtf8()) < 0)
        throw PlatformError(out.errorString());
}

} // namespace

const QStringList& geotagTags()
{
    // These are read before a write, so they have to cover every GPS tag that the write may report
    // as changed.
    static const QStringList tags = exifGpsTags() + xmpGpsTags();
    return tags;
}

GeotagService::GeotagService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                             TagChangeBatch::Clock clock)
    : exifTool_(exifTool), batch_(exifTool, std::move(directories), std::move(clock))
{
}

QCoro::Task<QList<PhotoGeotag>> GeotagService::preview(QStringList paths, GeotagRequest request)
{
    // The request is checked before any photo is read, so a missing track fails the whole preview
    // at once and not photo by photo.
    if (request.trackFiles.isEmpty())
        throw StateError(QStringLiteral("No track file given."));
    for (const QString& track : request.trackFiles) {
        if (!QFileInfo(track).isFile())
            throw StateError(QStringLiteral("Track file not found: ") + track);
    }
    QList<PreviousTags> tags;
    // Arguments are named before co_await: g++ 12 mishandles temporaries inside co_await expressions.
    const QStringList wanted = momentTags();
    // 130 photos are read as 64, 64 and 2. The results are appended in the order of the paths,
    // which lets the loop below pair tags and paths by index.
    for (qsizetype start = 0; start < paths.size(); start += readChunkSize) {
        const QStringList chunk = paths.mid(start, readChunkSize);
        const QList<PreviousTags> read = co_await previous_metadata::readTagValuesOfEach(exifTool_, chunk, wanted);
        tags << read;
    }

    QList<PhotoGeotag> rows;
    // The folder lives as long as this coroutine, so the files stay in place across the waits
    // below and are removed when it ends, also after an error.
    QTemporaryDir standIns;
    if (!standIns.isValid())
        throw PlatformError(standIns.errorString());
    QStringList standInFiles;
    QHash<QString, int> rowOfStandIn;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        PhotoGeotag row{.path = paths[i]};
        if (const auto geotime = geotimeOf(tags.value(i), request.zoneMinutes)) {
            row.geotime = *geotime;
            // The number is the row's index plus one, so two photos with the same file name cannot
            // collide. The finished argument is also the key by which ExifTool's messages find
            // their row, so both must be spelled alike.
            const QString file = exifToolFileArgument(standIns.filePath(QStringLiteral("%1.xmp").arg(i + 1)));
            writeStandIn(file, *geotime);
            standInFiles << file;
            rowOfStandIn.insert(file, int(i));
        } else {
            row.miss = GeotagMiss::noDate;
        }
        rows << row;
    }
    // With no dated photo there is nothing to match, and ExifTool is not started without a file to
    // work on.
    if (standInFiles.isEmpty())
        co_return rows;

    // Without this option ExifTool would leave a backup copy beside each temporary file.
    QStringList arguments{QStringLiteral("-overwrite_original")};
    // Each file supplies its own moment, so one command matches them all. The XMP group sends the
    // position to the XMP tags that are read back below.
    arguments << geotagArguments(request) << QStringLiteral("-XMP:Geotime<XMP-exif:DateTimeOriginal");
    arguments << standInFiles;
    const ProcessResult tagged = co_await exifTool_.run(arguments);
    // Each stand-in that got no position is named at the end of ExifTool's warning about it
    // ("Warning: Time is too far before track in File:Geotime (ValueConvInv) - /tmp/.../3.xmp").
    QString generalProblem;
    for (const QString& line : tagged.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype dash = line.lastIndexOf(QStringLiteral(" - "));
        const QString file = dash < 0 ? QString() : line.mid(dash + 3).trimmed();
        if (rowOfStandIn.contains(file)) {
            PhotoGeotag& row = rows[rowOfStandIn.value(file)];
            // This line follows from an earlier problem and gives no reason of its own, so it must
            // not become the row's message.
            if (line.contains(QStringLiteral("No writable tags set"), Qt::CaseInsensitive))
                continue;
            // The first message about a file wins. The example above gives "before track" as the
            // reason and "Warning: Time is too far before track" as the detail.
            if (row.miss == GeotagMiss::none) {
                row.miss = missFor(line);
                row.detail = line.left(dash).remove(QStringLiteral(" in File:Geotime (ValueConvInv)")).trimmed();
            }
        } else if (!line.trimmed().isEmpty()) {
            // Lines that name none of the files, such as a complaint about a track, are collected
            // and later explain rows that have no message of their own.
            generalProblem += (generalProblem.isEmpty() ? QString() : QStringLiteral("; ")) + line.trimmed();
        }
    }

    const QStringList positionTags{QStringLiteral("XMP-exif:GPSLatitude"), QStringLiteral("XMP-exif:GPSLongitude"),
                                   QStringLiteral("XMP-exif:GPSAltitude"), QStringLiteral("XMP-exif:GPSAltitudeRef")};
    const QList<PreviousTags> positions =
        co_await previous_metadata::readTagValuesOfEach(exifTool_, standInFiles, positionTags);
    // Positions are paired with the files by index, while the row is looked up by name, because
    // photos without a date have a row but no file.
    for (qsizetype i = 0; i < standInFiles.size(); ++i) {
        PhotoGeotag& row = rows[rowOfStandIn.value(standInFiles[i])];
        bool latitudeOk = false;
        bool longitudeOk = false;
        bool altitudeOk = false;
        bool belowOk = false;
        const PreviousTags& found = positions.value(i);
        const double latitude = numberOf(found, positionTags[0], &latitudeOk);
        const double longitude = numberOf(found, positionTags[1], &longitudeOk);
        const double altitude = numberOf(found, positionTags[2], &altitudeOk);
        const double below = numberOf(found, positionTags[3], &belowOk);
        // A position needs both coordinates; the altitude is optional and stays unset when it
        // cannot be read.
        if (latitudeOk && longitudeOk) {
            row.position = GeoPosition{.latitude = latitude, .longitude = longitude, .altitude = {}};
            // The altitude is stored without a sign, and a reference of 1 means below sea level:
            // 35 with reference 1 becomes -35. Without a readable reference it counts as above.
            if (altitudeOk)
                row.position->altitude = belowOk && below == 1 ? -altitude : altitude;
            // A position that was found outweighs any warning noted for the file.
            row.miss = GeotagMiss::none;
            row.detail.clear();
        } else if (row.miss == GeotagMiss::none) {
            // Neither a position nor a message of its own: the row still must not look like a
            // success, so it gets the general problem or a fixed text.
            row.miss = GeotagMiss::failed;
            row.detail = generalProblem.isEmpty() ? QStringLiteral("ExifTool found no position") : generalProblem;
        }
    }
    co_return rows;
}

QCoro::Task<TagChangeResult> GeotagService::apply(QList<PhotoGeotag> preview, GeotagRequest request,
                                                  TagChangeBatch::ProgressCallback onProgress)
{
    QList<TagChange> changes;
    const QStringList common = geotagArguments(request);
    QStringList readTags = geotagTags();
    // Rewriting XMP can change the toolkit tag as well, so its old value is read along with the
    // GPS tags.
    readTags << xmpToolkitTag;
    for (const PhotoGeotag& row : preview) {
        // Rows the preview could not place are left out, so their photos are not touched.
        if (!row.position || row.geotime.isEmpty())
            continue;
        const QString geotime = row.geotime;
        // The function captures copies of the options and the moment, so it does not depend on the
        // loop's variables when the batch calls it later.
        changes << TagChange{
            .path = row.path,
            .readTags = readTags,
            .write = [common, geotime](const PreviousTags& now) -> std::optional<TagWrite> {
                TagWrite write;
                write.arguments = common;
                // The moment the preview matched, so the write finds the position it showed.
                write.arguments << QStringLiteral("-Geotime=") + geotime;
                write.changedTags = exifGpsTags();
                bool hasXmp = false;
                for (const QString& tag : xmpGpsTags()) {
                    // The tags are checked against the values passed in at the time of the write,
                    // not those of the preview. A photo without any of these XMP tags reports only
                    // the EXIF ones, and its toolkit tag is not listed either.
                    if (valueOf(now, tag)) {
                        write.changedTags << tag;
                        hasXmp = true;
                    }
                }
                if (hasXmp)
                    write.changedTags << xmpToolkitTag;
                return write;
            }};
    }
    const QString label = batchLabel(request);
    co_return co_await batch_.run(label, changes, onProgress);
}

QString GeotagService::batchLabel(const GeotagRequest& request)
{
    // Only file names are shown, without folders: tracks day1.gpx and day2.gpx give "Geotag from
    // day1.gpx, day2.gpx" before translation.
    QStringList names;
    for (const QString& track : request.trackFiles)
        names << QFileInfo(track).fileName();
    return QCoreApplication::translate("Geotag", "Geotag from %1").arg(names.join(QStringLiteral(", ")));
}

#pragma once

#include "platform/directories.h"
#include "services/tag_change_batch.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ExifToolService;

// Positions from a track log, matched by ExifTool's own geotagging to each photo's time taken.

struct GeotagRequest {
    // Track logs the user chose in a file dialog (GPX, KML, NMEA... anything ExifTool reads).
    QStringList trackFiles;
    // The zone of the photos' clocks; none: each photo's own (OffsetTimeOriginal), else this
    // computer's zone.
    std::optional<int> zoneMinutes;
    // A photo further than this from the nearest track point (between two points, or before or
    // after the track) gets no position.
    int maxGapSeconds = 300;
};

struct GeoPosition {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    std::optional<double> altitude; // metres above sea level
    bool operator==(const GeoPosition&) const = default;
};

enum class GeotagMiss { none, noDate, beyondGap, beforeTrack, afterTrack, failed };

// One photo of the preview: the moment matched to the track and the position found, or why none.
struct PhotoGeotag {
    QString path;
    QString geotime; // "2024:06:01 12:00:30+02:00"; "" without a date taken
    std::optional<GeoPosition> position;
    GeotagMiss miss = GeotagMiss::none;
    QString detail; // ExifTool's words for a failure
};

// The GPS tags geotagging writes (and undo gives back).
const QStringList& geotagTags();

class GeotagService {
public:
    GeotagService(ExifToolService& exifTool, std::shared_ptr<Directories> directories,
                  TagChangeBatch::Clock clock = std::chrono::system_clock::now);

    // A dry run: ExifTool geotags a small stand-in of each photo (its moment only) in a temporary
    // folder; the photos are not touched. Fails with a StateError when a track file is missing.
    QCoro::Task<QList<PhotoGeotag>> preview(QStringList paths, GeotagRequest request);
    // Writes the positions the preview found, as a journaled batch; photos without one stay out.
    QCoro::Task<TagChangeResult> apply(QList<PhotoGeotag> preview, GeotagRequest request,
                                       TagChangeBatch::ProgressCallback onProgress = {});

    // "Geotag from walk.gpx".
    static QString batchLabel(const GeotagRequest& request);

private:
    ExifToolService& exifTool_;
    TagChangeBatch batch_;
};

#pragma once

#include "features/workspace/application/photo_browser_state.h"
#include "features/workspace/application/workspace_units.h"
#include "state/state_holder.h"
#include "utils/ordered_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

class ExifReaderService;
struct MetadataReadOutcome;
class FileSelectionService;

// Appends one message to the program's error log; may be waited for.
using ErrorRecorder = std::function<QCoro::Task<void>(QString)>;

// Holds the photo workspace: adds photos (from the dialog, drops or paths), loads their metadata
// a group at a time, and keeps selection, focus and the last error.
class PhotoBrowserController : public StateHolder<PhotoBrowserState> {
public:
    PhotoBrowserController(ExifReaderService& reader, FileSelectionService& fileSelection,
                           ErrorRecorder recordError, QObject* parent = nullptr);

    // Adds the supported photo files not yet in the workspace, in the given order, by their
    // absolute, clean paths, then loads their metadata. Unsupported files, missing files and
    // photos already present are skipped; a photo whose path is not valid UTF-8 (and so cannot be
    // opened under the decoded text) is reported as an error naming it.
    QCoro::Task<> addPaths(QStringList paths);
    // Adds the local files among dropped items.
    QCoro::Task<> addDroppedFiles(QList<QUrl> files);
    // Opens the photo dialog and adds what was chosen.
    QCoro::Task<> pickPhotos();
    // Re-reads the metadata of every photo.
    QCoro::Task<> refreshAllMetadata();
    // Re-reads the metadata of these photos (those no longer in the workspace are skipped).
    QCoro::Task<> refreshMetadata(QStringList paths);

    // Flips the selection of the photo and focuses it.
    void toggleSelection(const QString& path);
    // Selects every photo from the last toggled one to this one, both included, and focuses it;
    // the others keep their selection and the range's start stays. Without a start still in the
    // workspace it toggles, as a plain click does.
    void selectRangeTo(const QString& path);
    void focusPhoto(const QString& path);
    void selectAllPhotos();
    void clearSelection();
    // Selected photos leave the workspace; a focus on one of them moves to the first photo left.
    void removeSelectedPhotos();
    void setDragging(bool value);
    void clearError();
    // Old path to new path, as a batch reports its renames.
    void applyPathUpdates(const TextMap& pathUpdates);
    // A RAW and its JPEG twin are one tile (the setting): the tile's photo is selected for both,
    // the twin never on its own, and removing the tile removes the twin. Off, each is a photo.
    void setPairsShownAsOne(bool value);
    bool pairsShownAsOne() const { return pairsShownAsOne_; }
    // The shots among the photos now (found again only when the photos change).
    const WorkspaceUnits& units();

    // A supported photo extension (pictures and camera RAW files, utils/photo_file_types.h, in
    // any case) and a file at the path.
    static bool isSupportedPhotoFile(const QString& path);
    static bool hasSupportedPhotoExtension(const QString& path);

    // Photos whose metadata one ExifTool command reads: fewer commands, yet the grid still fills
    // in small steps.
    static constexpr qsizetype photosReadTogether = 16;

private:
    QCoro::Task<> addAndLoad(QStringList added);
    // Loads that overlap (photos dropped while others load) share one progress: it counts up
    // until the last of them ends.
    void beginLoad(int count, QList<PhotoItem> photos, std::optional<QString> focus);
    void endLoad();
    QCoro::Task<> loadMetadata(QStringList paths);
    QCoro::Task<> applyOutcomes(QStringList paths, QList<MetadataReadOutcome> outcomes);
    QCoro::Task<> setError(QString message);

    ExifReaderService& reader_;
    FileSelectionService& fileSelection_;
    ErrorRecorder recordError_;
    bool pairsShownAsOne_ = true;
    WorkspaceUnits units_;
    QList<PhotoItem> unitsFoundIn_; // the photos units_ was found in
    // The photos with every twin selected as its tile is: never on its own while pairs are one.
    QList<PhotoItem> withTwinsFollowingTiles(QList<PhotoItem> photos);
    int runningLoads_ = 0;
};

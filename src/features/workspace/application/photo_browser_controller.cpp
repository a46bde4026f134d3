#include "features/workspace/application/photo_browser_controller.h"

#include "services/exif_reader_service.h"
#include "services/file_selection_service.h"
#include "utils/error_messages.h"
#include "utils/errors.h"
#include "utils/file_paths.h"
#include "utils/photo_file_types.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// Metadata groups asked for before the first of them has come back.
constexpr std::size_t groupsAskedAhead = 8;
// Paths looked at on disk in one turn of the window's event loop when many are added at once.
constexpr qsizetype pathsCheckedPerTurn = 500;
// About how many states a load goes through: each new state is looked at whole by the screen's
// models, so with thousands of photos a state per group read would cost the window more than
// the reading; a load of a few hundred still shows every group as it comes.
constexpr std::size_t statesPerLoad = 50;

// The workspace's paths are absolute and clean, with forward slashes.
QString lastPathSegment(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

PhotoItem newPhoto(const QString& path)
{
    // One map that every photo not read yet shares: thousands of photos added at once would
    // otherwise build as many, and hold the window while doing so.
    static const SharedTextMap reading(TextMap{{QStringLiteral("Status"), QStringLiteral("Reading metadata...")}});
    return PhotoItem{
        .path = path,
        .fileName = lastPathSegment(path),
        .metadataSummary = reading,
        .fullMetadata = {},
        .isSelected = false,
    };
}

} // namespace

PhotoBrowserController::PhotoBrowserController(ExifReaderService& reader, FileSelectionService& fileSelection,
                                               ErrorRecorder recordError, QObject* parent)
    : StateHolder<PhotoBrowserState>(PhotoBrowserState{}, parent), reader_(reader),
      fileSelection_(fileSelection), recordError_(std::move(recordError))
{
}

bool PhotoBrowserController::hasSupportedPhotoExtension(const QString& path)
{
    return ::hasSupportedPhotoExtension(path);
}

bool PhotoBrowserController::isSupportedPhotoFile(const QString& path)
{
    return hasSupportedPhotoExtension(path) && QFileInfo(path).isFile();
}

QCoro::Task<> PhotoBrowserController::addPaths(QStringList paths)
{
    QSet<QString> known;
    for (const PhotoItem& photo : state().photos)
        known.insert(photo.path);

    QStringList added;
    QStringList undecodable;
    bool answeredMeanwhile = false;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Each file is looked at on disk: for a shoot of thousands the window draws and answers
        // between every few hundred.
        if (i > 0 && i % pathsCheckedPerTurn == 0) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            answeredMeanwhile = true;
        }
        // One file, one identity, and never a path that a program could read as an option.
        const QString path = absoluteCleanPath(paths.at(i));
        if (hasSupportedPhotoExtension(path) && looksLikeUndecodablePath(path)) {
            undecodable << path;
            continue;
        }
        // A path given twice in one call is added once: the path is the photo's identity.
        if (!isSupportedPhotoFile(path) || known.contains(path))
            continue;
        known.insert(path);
        added << path;
    }
    if (answeredMeanwhile) {
        // Photos added by another call while this one waited are not added twice.
        QSet<QString> present;
        for (const PhotoItem& photo : state().photos)
            present.insert(photo.path);
        added.removeIf([&present](const QString& path) { return present.contains(path); });
    }
    if (!added.isEmpty())
        co_await addAndLoad(added);
    // Reported after the loading, which clears the error of the state as each photo loads.
    for (const QString& path : undecodable) {
        // Built before the co_await: g++ 12 mishandles temporaries inside co_await expressions.
        const QString message =
            errorMessage({.code = ErrorCode::photoPathNotUtf8, .arguments = {lastPathSegment(path)}});
        co_await setError(message);
    }
}

QCoro::Task<> PhotoBrowserController::addAndLoad(QStringList added)
{
    QList<PhotoItem> photos = state().photos;
    for (const QString& path : added)
        photos << newPhoto(path);
    beginLoad(int(added.size()), photos,
              state().focusedPhotoPath ? std::nullopt : std::optional(added.first()));
    co_await loadMetadata(added);
    endLoad();
}

void PhotoBrowserController::beginLoad(int count, QList<PhotoItem> photos, std::optional<QString> focus)
{
    ++runningLoads_;
    setState(state().copyWith({
        .photos = std::move(photos),
        .isLoading = true,
        .loadTotal = state().loadTotal + count,
        .focusedPhotoPath = std::move(focus),
        .clearError = true,
    }));
}

void PhotoBrowserController::endLoad()
{
    if (--runningLoads_ > 0)
        return;
    setState(state().copyWith({.isLoading = false, .loadedCount = 0, .loadTotal = 0}));
}

QCoro::Task<> PhotoBrowserController::addDroppedFiles(QList<QUrl> files)
{
    QStringList paths;
    for (const QUrl& url : files) {
        const QString path = url.toLocalFile();
        // Paths that did not survive decoding go on to addPaths, which reports them.
        if (!path.isEmpty() && (isSupportedPhotoFile(path) ||
                                (hasSupportedPhotoExtension(path) && looksLikeUndecodablePath(path))))
            paths << path;
    }
    if (!paths.isEmpty())
        co_await addPaths(paths);
}

QCoro::Task<> PhotoBrowserController::pickPhotos()
{
    std::optional<QString> failure;
    try {
        const QStringList paths = co_await fileSelection_.pickPhotoPaths();
        if (paths.isEmpty())
            co_return;
        co_await addPaths(paths);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure) {
        const QString message = errorMessage({.code = ErrorCode::photoPickerFailed, .arguments = {*failure}});
        co_await setError(message);
    }
}

QCoro::Task<> PhotoBrowserController::refreshAllMetadata()
{
    if (state().photos.isEmpty())
        co_return;
    QStringList paths;
    for (const PhotoItem& photo : state().photos)
        paths << photo.path;
    beginLoad(int(paths.size()), state().photos, std::nullopt);
    co_await loadMetadata(paths);
    endLoad();
}

QCoro::Task<> PhotoBrowserController::refreshMetadata(QStringList paths)
{
    const QSet<QString> wanted(paths.cbegin(), paths.cend());
    QStringList present;
    for (const PhotoItem& photo : state().photos) {
        if (wanted.contains(photo.path))
            present << photo.path;
    }
    if (present.isEmpty())
        co_return;
    beginLoad(int(present.size()), state().photos, std::nullopt);
    co_await loadMetadata(present);
    endLoad();
}

QCoro::Task<> PhotoBrowserController::loadMetadata(QStringList paths)
{
    // Groups are read side by side, as many as there are ExifTool sessions, and their results
    // reach the state in the order of the photos, a group at a time. A few groups are asked for
    // ahead, enough to keep every session busy; the others as those come back, since asking looks
    // at each file, which for thousands at once would hold the window.
    const std::size_t groups = std::size_t((paths.size() + photosReadTogether - 1) / photosReadTogether);
    std::vector<QCoro::Task<QList<MetadataReadOutcome>>> reads;
    reads.reserve(groups);
    // Groups read since the state last changed: they reach it together, groupsPerState at a time.
    const std::size_t groupsPerState = std::max<std::size_t>(1, groups / statesPerLoad);
    QStringList readPaths;
    QList<MetadataReadOutcome> readOutcomes;
    for (std::size_t group = 0; group < groups; ++group) {
        while (reads.size() < groups && reads.size() < group + groupsAskedAhead) {
            const qsizetype start = qsizetype(reads.size()) * photosReadTogether;
            reads.push_back(reader_.readAllMetadataOfEach(paths.mid(start, photosReadTogether)));
        }
        // A group read while the one before was being applied would follow it at once, and a run
        // of them would hold the window as long: it draws and answers in between.
        if (group > 0 && reads[group].isReady())
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        readOutcomes += co_await std::move(reads[group]);
        readPaths += paths.mid(qsizetype(group) * photosReadTogether, photosReadTogether);
        if (group + 1 == groups || (group + 1) % groupsPerState == 0)
            co_await applyOutcomes(std::exchange(readPaths, {}), std::exchange(readOutcomes, {}));
    }
}

QCoro::Task<> PhotoBrowserController::applyOutcomes(QStringList paths, QList<MetadataReadOutcome> outcomes)
{
    // The whole group becomes one new state: one copy of the list and one notification per group
    // rather than per photo, which a workspace of thousands of photos would feel.
    QHash<QString, qsizetype> readAt;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!outcomes[i].failure)
            readAt.insert(paths[i], i);
    }
    // The list of this moment: photos may have been removed or renamed meanwhile. Copying it
    // copies no tags: they are shared.
    QList<PhotoItem> photos = state().photos;
    if (!readAt.isEmpty()) {
        for (PhotoItem& photo : photos) {
            const auto read = readAt.constFind(photo.path);
            if (read == readAt.cend())
                continue;
            const SharedTextMap fullMetadata = outcomes[*read].metadata;
            photo = photo.copyWith(
                {.metadataSummary = ExifReaderService::buildSummary(fullMetadata), .fullMetadata = fullMetadata});
        }
    }
    const int loaded = std::min(state().loadTotal, state().loadedCount + int(paths.size()));
    setState(state().copyWith({.photos = std::move(photos), .loadedCount = loaded, .clearError = !readAt.isEmpty()}));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (outcomes[i].failure) {
            const QString message = errorMessage({.code = ErrorCode::photoMetadataNotRead,
                                                  .arguments = {lastPathSegment(paths[i]), errorText(outcomes[i].failure)}});
            co_await setError(message);
        }
    }
}

QCoro::Task<> PhotoBrowserController::setError(QString message)
{
    setState(state().copyWith({.errorMessage = message}));
    if (!recordError_)
        co_return;
    std::optional<QString> logFailure;
    try {
        co_await recordError_(message);
    } catch (...) {
        // The message is on screen already; a log that cannot take it must not stop the loading
        // of the other photos.
        logFailure = errorText(std::current_exception());
    }
    if (logFailure)
        qWarning().noquote() << "Could not record error:" << *logFailure;
}

const WorkspaceUnits& PhotoBrowserController::units()
{
    if (!samePhotoPaths(unitsFoundIn_, state().photos)) {
        units_ = workspaceUnits(state().photos);
        unitsFoundIn_ = state().photos;
    }
    return units_;
}

QList<PhotoItem> PhotoBrowserController::withTwinsFollowingTiles(QList<PhotoItem> photos)
{
    if (!pairsShownAsOne_)
        return photos;
    const WorkspaceUnits& found = units();
    for (PhotoItem& photo : photos) {
        if (photo.isSelected && found.isTwin(photo.path))
            photo = photo.copyWith({.isSelected = false});
    }
    return photos;
}

void PhotoBrowserController::setPairsShownAsOne(bool value)
{
    if (value == pairsShownAsOne_)
        return;
    pairsShownAsOne_ = value;
    const WorkspaceUnits& found = units();
    if (found.leadOf.isEmpty())
        return;
    QList<PhotoItem> photos = state().photos;
    if (!value) {
        // Shown apart, the twins of a selected tile stay selected with it.
        QSet<QString> selectedTiles;
        for (const PhotoItem& photo : photos) {
            if (photo.isSelected && found.twinsOf.contains(photo.path))
                selectedTiles.insert(photo.path);
        }
        for (PhotoItem& photo : photos) {
            if (!photo.isSelected && selectedTiles.contains(found.leadOf.value(photo.path)))
                photo = photo.copyWith({.isSelected = true});
        }
    }
    photos = withTwinsFollowingTiles(std::move(photos));
    if (photos != state().photos)
        setState(state().copyWith({.photos = photos}));
}

void PhotoBrowserController::toggleSelection(const QString& path)
{
    QList<PhotoItem> photos = state().photos;
    for (PhotoItem& photo : photos) {
        if (photo.path == path)
            photo = photo.copyWith({.isSelected = !photo.isSelected});
    }
    photos = withTwinsFollowingTiles(std::move(photos));
    setState(state().copyWith({.photos = photos, .focusedPhotoPath = path, .selectionAnchorPath = path}));
}

void PhotoBrowserController::selectRangeTo(const QString& path)
{
    QList<PhotoItem> photos = state().photos;
    const auto indexOf = [&](const QString& wanted) {
        for (qsizetype i = 0; i < photos.size(); ++i) {
            if (photos.at(i).path == wanted)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype end = indexOf(path);
    const qsizetype start = indexOf(state().selectionAnchorPath.value_or(QString()));
    if (end < 0)
        return;
    if (start < 0) {
        toggleSelection(path);
        return;
    }
    for (qsizetype i = std::min(start, end); i <= std::max(start, end); ++i)
        photos[i] = photos.at(i).copyWith({.isSelected = true});
    photos = withTwinsFollowingTiles(std::move(photos));
    setState(state().copyWith({.photos = photos, .focusedPhotoPath = path}));
}

void PhotoBrowserController::focusPhoto(const QString& path)
{
    setState(state().copyWith({.focusedPhotoPath = path}));
}

void PhotoBrowserController::selectAllPhotos()
{
    if (state().photos.isEmpty())
        return;
    QList<PhotoItem> photos = state().photos;
    for (PhotoItem& photo : photos) {
        if (!photo.isSelected)
            photo = photo.copyWith({.isSelected = true});
    }
    photos = withTwinsFollowingTiles(std::move(photos));
    setState(state().copyWith({
        .photos = photos,
        .focusedPhotoPath = state().focusedPhotoPath ? std::nullopt : std::optional(photos.first().path),
    }));
}

void PhotoBrowserController::clearSelection()
{
    if (state().photos.isEmpty())
        return;
    QList<PhotoItem> photos = state().photos;
    for (PhotoItem& photo : photos) {
        if (photo.isSelected)
            photo = photo.copyWith({.isSelected = false});
    }
    setState(state().copyWith({.photos = photos}));
}

void PhotoBrowserController::removeSelectedPhotos()
{
    // A tile's twins go with it: hidden, they could not be removed otherwise.
    // The units are looked up once: finding them again per photo would compare every path each
    // time, which thousands of photos would feel.
    const WorkspaceUnits& found = units();
    QSet<QString> removedTiles;
    if (pairsShownAsOne_) {
        for (const PhotoItem& photo : state().photos) {
            if (photo.isSelected && found.twinsOf.contains(photo.path))
                removedTiles.insert(photo.path);
        }
    }
    const PhotoBrowserState& current = state();
    QList<PhotoItem> remaining;
    for (const PhotoItem& photo : current.photos) {
        if (!photo.isSelected && (removedTiles.isEmpty() || !removedTiles.contains(found.leadOf.value(photo.path))))
            remaining << photo;
    }
    std::optional<QString> focus = current.focusedPhotoPath;
    if (focus && std::none_of(remaining.begin(), remaining.end(),
                              [&](const PhotoItem& photo) { return photo.path == *focus; })) {
        focus = remaining.isEmpty() ? std::nullopt : std::optional(remaining.first().path);
    }
    // Built whole: copyWith cannot take the focus away.
    setState(PhotoBrowserState{
        .photos = remaining,
        .isLoading = current.isLoading,
        .isDragging = current.isDragging,
        .focusedPhotoPath = focus,
        .errorMessage = current.errorMessage,
        .selectionAnchorPath = std::nullopt,
    });
}

void PhotoBrowserController::setDragging(bool value)
{
    setState(state().copyWith({.isDragging = value}));
}

void PhotoBrowserController::clearError()
{
    setState(state().copyWith({.clearError = true}));
}

void PhotoBrowserController::applyPathUpdates(const TextMap& pathUpdates)
{
    if (pathUpdates.empty())
        return;
    // Built anew rather than copied and changed: after a batch over a shoot, most photos change.
    QList<PhotoItem> photos;
    photos.reserve(state().photos.size());
    for (const PhotoItem& photo : state().photos) {
        const auto update = pathUpdates.find(photo.path);
        if (update != pathUpdates.end() && update->second != photo.path)
            photos << photo.copyWith({.path = update->second, .fileName = lastPathSegment(update->second)});
        else
            photos << photo;
    }
    std::optional<QString> focus;
    if (const auto& focused = state().focusedPhotoPath) {
        if (const auto update = pathUpdates.find(*focused); update != pathUpdates.end())
            focus = update->second;
    }
    std::optional<QString> anchor;
    if (const auto& anchored = state().selectionAnchorPath) {
        if (const auto update = pathUpdates.find(*anchored); update != pathUpdates.end())
            anchor = update->second;
    }
    setState(state().copyWith({.photos = photos, .focusedPhotoPath = focus, .selectionAnchorPath = anchor}));
}

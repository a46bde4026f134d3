#include "features/workspace/presentation/metadata_panel_model.h"

#include "features/workspace/application/photo_browser_controller.h"
#include "features/workspace/presentation/workspace_choices.h"
#include "utils/work_pool.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

MetadataPanelModel::MetadataPanelModel(PhotoBrowserController& browser, QObject* parent)
    : QObject(parent), browser_(browser), entries_(this), summary_(this)
{
    compareLater_.setSingleShot(true);
    connect(&compareLater_, &QTimer::timeout, this, &MetadataPanelModel::compareSelection);
    connect(&browser_, &StateNotifier::stateChanged, this, &MetadataPanelModel::onBrowserChanged);
    onBrowserChanged();
}

QString MetadataPanelModel::heading() const
{
    return showsSelection() ? tr("%n photos selected", nullptr, selectionCount_) : focusedFileName_;
}

void MetadataPanelModel::onBrowserChanged()
{
    const PhotoBrowserState& state = browser_.state();
    const bool wasSelection = showsSelection();
    const QString oldHeading = heading();
    const QString oldPath = focusedPhotoPath_;
    const QString oldName = focusedFileName_;

    // The selection is looked for only when the list itself changed (not on a hover).
    if (!state.photos.isSharedWith(seenPhotos_)) {
        seenPhotos_ = state.photos;
        selectedTags_.clear();
        selectionCount_ = 0;
        for (const PhotoItem& photo : state.photos) {
            if (!photo.isSelected)
                continue;
            ++selectionCount_;
            // A photo not read yet (or that could not be read) has no values to compare: counting
            // it would show every tag as "(mixed)" while a shoot is being read.
            if (!photo.fullMetadata.empty())
                selectedTags_ << photo.fullMetadata;
        }
    }
    loading_ = state.isLoading;

    const int focused = focusedPhotoIndex(state.photos, state.focusedPhotoPath);
    SharedTextMap focusedTags;
    SharedTextMap summaryTags; // the summary above: the tile's picture's own values
    if (focused >= 0) {
        const PhotoItem& photo = state.photos.at(focused);
        focusedPhotoPath_ = photo.path;
        focusedFileName_ = photo.fileName;
        focusedTags = photo.fullMetadata;
        // A tile that stands for a RAW and its twin shows what each file holds, and which file.
        if (browser_.pairsShownAsOne()) {
            const WorkspaceUnits& units = browser_.units();
            if (const auto twins = units.twinsOf.constFind(photo.path); twins != units.twinsOf.cend()) {
                QList<PhotoItem> twinPhotos;
                for (const PhotoItem& other : state.photos) {
                    if (twins->contains(other.path))
                        twinPhotos << other;
                }
                if (!photo.fullMetadata.empty())
                    focusedTags = SharedTextMap(unitPanelTags(photo, twinPhotos));
                summaryTags = photo.fullMetadata;
            }
        }
    } else {
        focusedPhotoPath_.clear();
        focusedFileName_.clear();
    }

    if (showsSelection()) {
        if (!wasSelection || selectedTags_ != shownSelection_)
            showSelection(selectedTags_);
    } else {
        // No selection to wait for any more: a late result must not replace the photo's tags.
        compareLater_.stop();
        latestGeneration_->store(++generation_);
        setPending(false);
        shownSelection_.clear();
        if (wasSelection || !(focusedTags == shownTags_) || (focused < 0 && entries_.rowCount() > 0)) {
            shownTags_ = focusedTags;
            const SharedTextMap& summarized = summaryTags.empty() ? focusedTags : summaryTags;
            showTags(focusedTags, focused >= 0 ? metadataSummaryLines(summarized) : QList<MetadataSummaryLine>{});
        }
    }
    updateEmptyText();

    if (focusedPhotoPath_ != oldPath) {
        emit focusedPhotoPathChanged();
        if (focusedPhotoPath_.isEmpty() != oldPath.isEmpty())
            emit hasFocusedPhotoChanged();
    }
    if (focusedFileName_ != oldName)
        emit focusedFileNameChanged();
    if (showsSelection() != wasSelection)
        emit selectionShownChanged();
    if (heading() != oldHeading)
        emit headingChanged();
}

void MetadataPanelModel::showTags(const TextMap& tags, const QList<MetadataSummaryLine>& summary)
{
    entries_.showMetadata(tags, filter_);
    QList<MetadataEntryRow> rows;
    for (const MetadataSummaryLine& line : summary)
        rows.append({QCoreApplication::translate("MetadataSummary", line.label.toUtf8().constData()), line.value});
    summary_.showRows(rows);
}

void MetadataPanelModel::showSelection(const QList<SharedTextMap>& selected)
{
    shownSelection_ = selected;
    // A comparison already under way is of a selection that is gone: its result is not shown.
    latestGeneration_->store(++generation_);
    setPending(true);
    compareSoon();
}

void MetadataPanelModel::compareSoon()
{
    // While photos are being read the selection changes a group at a time: comparing thousands of
    // photos after each group would take the cores the reading needs. Its changes are taken
    // together then.
    if (!compareLater_.isActive())
        compareLater_.start(loading_ ? selectionWorkWaitWhileLoadingMs : 0);
}

void MetadataPanelModel::compareSelection()
{
    // One comparison at a time: a selection that keeps changing while one runs (thousands of
    // selected photos read again a group at a time) is compared again once it ends.
    if (comparing_)
        return;
    comparing_ = true;
    const QList<SharedTextMap> selected = shownSelection_;
    const quint64 generation = generation_;
    // Thousands of photos times their tags: worked out on the work pool, shown if still wanted.
    auto promise = std::make_shared<QPromise<SelectionMetadata>>();
    auto* watcher = new QFutureWatcher<SelectionMetadata>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        comparing_ = false;
        if (generation != generation_ || watcher->future().resultCount() == 0) {
            if (pending_)
                compareSoon();
            return;
        }
        const SelectionMetadata shared = watcher->future().result();
        selectionTags_ = shared.tags;
        showTags(shared.tags, shared.summary);
        setPending(false);
        updateEmptyText();
        emit shown();
    });
    watcher->setFuture(promise->future());
    promise->start();
    workPool().start([promise, selected, generation, latest = latestGeneration_] {
        const auto overtaken = [&] { return latest->load() != generation; };
        if (!overtaken()) {
            SelectionMetadata shared = selectionMetadata(selected, overtaken);
            if (!overtaken())
                promise->addResult(std::move(shared));
        }
        promise->finish();
    });
}

void MetadataPanelModel::setPending(bool pending)
{
    if (pending == pending_)
        return;
    pending_ = pending;
    emit pendingChanged();
}

QString MetadataPanelModel::pendingText() const
{
    return pending_ ? tr("Comparing the selected photos...") : QString();
}

void MetadataPanelModel::setMetadataFilter(const QString& filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    emit metadataFilterChanged();
    entries_.showMetadata(showsSelection() ? selectionTags_ : shownTags_.map(), filter_);
    updateEmptyText();
}

void MetadataPanelModel::updateEmptyText()
{
    const TextMap& tags = showsSelection() ? selectionTags_ : shownTags_.map();
    QString text;
    // An empty result is only known once the read (or the comparison) is over.
    if (entries_.rowCount() > 0 || (!showsSelection() && !hasFocusedPhoto()))
        text.clear();
    else if (showsSelection() && pending_)
        text = tr("Comparing the selected photos...");
    else if (tags.empty() && loading_)
        text = tr("Reading metadata...");
    else if (tags.empty())
        text = tr("No metadata found.");
    else
        text = tr("No tag matches the filter.");
    if (text != emptyText_) {
        emptyText_ = text;
        emit metadataEmptyTextChanged();
    }
}

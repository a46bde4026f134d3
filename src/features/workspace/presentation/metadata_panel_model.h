#pragma once

#include <atomic>
#include <memory>

#include "features/workspace/presentation/metadata_entry_list_model.h"
#include "features/workspace/presentation/selection_metadata.h"
#include "models/photo_item.h"
#include "utils/shared_text_map.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class PhotoBrowserController;
struct PhotoBrowserState;

// The metadata panel beside the photos: the focused photo's summary and its tags through a
// filter; with several photos selected, what they share, "(mixed)" where they differ. Follows
// the photo browser, and builds its lists again only when what they show changed.
class MetadataPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by MainScreenModel")

    Q_PROPERTY(bool hasFocusedPhoto READ hasFocusedPhoto NOTIFY hasFocusedPhotoChanged)
    Q_PROPERTY(QString focusedPhotoPath READ focusedPhotoPath NOTIFY focusedPhotoPathChanged)
    Q_PROPERTY(QString focusedFileName READ focusedFileName NOTIFY focusedFileNameChanged)
    // Several photos are selected: the lists show what they share.
    Q_PROPERTY(bool showsSelection READ showsSelection NOTIFY selectionShownChanged)
    // The panel's heading: the focused photo's name, or "3 photos selected".
    Q_PROPERTY(QString heading READ heading NOTIFY headingChanged)
    Q_PROPERTY(MetadataEntryListModel* metadataEntries READ metadataEntries CONSTANT)
    // The short summary above the full list: key is the line's label ("Camera"), value its text.
    Q_PROPERTY(MetadataEntryListModel* metadataSummary READ metadataSummary CONSTANT)
    // Narrows metadataEntries to the tags whose key or value contains it, in any letter case.
    Q_PROPERTY(QString metadataFilter READ metadataFilter WRITE setMetadataFilter NOTIFY metadataFilterChanged)
    // What the panel says in place of an empty list ("" while the list has rows).
    Q_PROPERTY(QString metadataEmptyText READ metadataEmptyText NOTIFY metadataEmptyTextChanged)
    // The selection changed and its shared values are still being worked out: the lists show
    // what they showed before, which is no longer current.
    Q_PROPERTY(bool isPending READ isPending NOTIFY pendingChanged)
    // Said above those lists while they wait ("" otherwise).
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY pendingChanged)

public:
    explicit MetadataPanelModel(PhotoBrowserController& browser, QObject* parent = nullptr);

    bool hasFocusedPhoto() const { return !focusedPhotoPath_.isEmpty(); }
    QString focusedPhotoPath() const { return focusedPhotoPath_; }
    QString focusedFileName() const { return focusedFileName_; }
    bool showsSelection() const { return selectionCount_ >= 2; }
    QString heading() const;
    MetadataEntryListModel* metadataEntries() { return &entries_; }
    MetadataEntryListModel* metadataSummary() { return &summary_; }
    QString metadataFilter() const { return filter_; }
    void setMetadataFilter(const QString& filter);
    QString metadataEmptyText() const { return emptyText_; }
    // The selection's shared values are worked out away from the window's thread.
    bool isPending() const { return pending_; }
    QString pendingText() const;

signals:
    void hasFocusedPhotoChanged();
    void focusedPhotoPathChanged();
    void focusedFileNameChanged();
    void selectionShownChanged();
    void headingChanged();
    void metadataFilterChanged();
    void metadataEmptyTextChanged();
    void pendingChanged();
    // The lists show what is current (after a selection's values arrived).
    void shown();

private:
    void onBrowserChanged();
    // Fills the lists from these tags and summary lines, through the filter.
    void showTags(const TextMap& tags, const QList<MetadataSummaryLine>& summary);
    // The selection changed: its values are compared once the window's turn is over, so that
    // changes arriving together are compared once.
    void showSelection(const QList<SharedTextMap>& selected);
    void compareSelection();
    void compareSoon();
    void setPending(bool pending);
    void updateEmptyText();

    PhotoBrowserController& browser_;
    MetadataEntryListModel entries_;
    MetadataEntryListModel summary_;
    QString focusedPhotoPath_;
    QString focusedFileName_;
    QString filter_;
    QString emptyText_;
    bool loading_ = false;
    int selectionCount_ = 0;
    bool pending_ = false;
    // The browser's list last looked at, and the tags of its selected photos that have been read
    // (selectionCount_ counts them all).
    QList<PhotoItem> seenPhotos_;
    QList<SharedTextMap> selectedTags_;
    // What the lists were last built from: the focused photo's tags, or the selection's.
    SharedTextMap shownTags_;
    QList<SharedTextMap> shownSelection_;
    TextMap selectionTags_;
    QTimer compareLater_;
    bool comparing_ = false;
    // Counts the selection's computations: only the latest one is shown.
    quint64 generation_ = 0;
    // The newest generation, as the comparing threads see it: a comparison overtaken before it
    // starts (a load of thousands of selected photos changes them a group at a time) is skipped.
    std::shared_ptr<std::atomic<quint64>> latestGeneration_ = std::make_shared<std::atomic<quint64>>(0);
};

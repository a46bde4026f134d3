/*
 * Joins the geotag dialog's inputs to TimePlaceController: the inputs become a GeotagRequest, and
 * the controller's state comes back as rows, texts and enabled flags. Every state change runs
 * applyState, which rebuilds the rows and emits changed. The controller does not know which inputs
 * its preview was made with, so previewCurrent_ and previewedTracks_ record that here. Editing an
 * input, choosing tracks or reopening the dialog drops previewCurrent_, and positions can be
 * written only after a new preview.
 */
#include "features/timeplace/presentation/geotag_dialog_model.h"

#include "features/timeplace/application/time_place_controller.h"
#include "features/timeplace/application/time_place_texts.h"
#include "services/time_shift_plan.h"
#include "state/detached_task.h"

#include <QFileInfo>

GeotagDialogModel::GeotagDialogModel(TimePlaceController& controller, QObject* parent)
    : QObject(parent), controller_(controller), rows_(this)
{
    connect(&controller_, &StateNotifier::stateChanged, this, &GeotagDialogModel::applyState);
}

void GeotagDialogModel::setZoneFromPhotos(bool value)
{
    // Writing the same value again returns early, because inputChanged would throw away a preview
    // that still holds.
    if (zoneFromPhotos_ == value)
        return;
    zoneFromPhotos_ = value;
    inputChanged();
}

void GeotagDialogModel::setZoneText(const QString& value)
{
    if (zoneText_ == value)
        return;
    zoneText_ = value;
    inputChanged();
}

void GeotagDialogModel::setMaxGapMinutes(int value)
{
    if (maxGapMinutes_ == value)
        return;
    maxGapMinutes_ = value;
    inputChanged();
}

QString GeotagDialogModel::tracksText() const
{
    QStringList names;
    for (const QString& track : controller_.state().trackFiles)
        names << QFileInfo(track).fileName();
    return names.isEmpty() ? tr("No track log chosen.") : names.join(QStringLiteral(", "));
}

QString GeotagDialogModel::inputError() const
{
    // The zone text counts only when the photos' own zone is not used, so an unreadable text does
    // no harm while that option is on.
    if (!zoneFromPhotos_ && !parseZone(zoneText_))
        return tr("Write the time zone as +02:00 or -05:30.");
    if (maxGapMinutes_ < 1)
        return tr("The largest gap is at least a minute.");
    return {};
}

std::optional<GeotagRequest> GeotagDialogModel::request() const
{
    // Missing tracks also give no request, though inputError stays empty for them.
    if (!inputError().isEmpty() || controller_.state().trackFiles.isEmpty())
        return std::nullopt;
    GeotagRequest request;
    request.trackFiles = controller_.state().trackFiles;
    // With the photos' own zone, zoneMinutes is left at its default.
    if (!zoneFromPhotos_)
        request.zoneMinutes = parseZone(zoneText_);
    // The dialog counts in minutes and the request in seconds: 5 becomes 300.
    request.maxGapSeconds = maxGapMinutes_ * 60;
    return request;
}

QString GeotagDialogModel::summaryText() const
{
    const auto& preview = controller_.state().geotagPreview;
    if (!previewCurrent_ || preview.isEmpty())
        return tr("%n photo(s) selected.", nullptr, selectedCount_);
    int found = 0;
    for (const PhotoGeotag& row : preview)
        found += row.position ? 1 : 0;
    // The count passed to tr fills %n and picks the plural form, then arg fills %1: 7 positions in
    // 10 rows read "7 of 10".
    return tr("%1 of %n photo(s) get a position.", nullptr, int(preview.size())).arg(found);
}

bool GeotagDialogModel::busy() const
{
    return controller_.state().busy;
}

bool GeotagDialogModel::canPreview() const
{
    return !busy() && selectedCount_ > 0 && request().has_value();
}

bool GeotagDialogModel::canApply() const
{
    // The tracks are compared as well, since they live in the controller and can change there
    // without passing through inputChanged.
    if (busy() || !previewCurrent_ || previewedTracks_ != controller_.state().trackFiles)
        return false;
    // One photo with a position is enough; after a batch the preview is empty, so this turns false
    // until the next one.
    for (const PhotoGeotag& row : controller_.state().geotagPreview) {
        if (row.position)
            return true;
    }
    return false;
}

QString GeotagDialogModel::applyText() const
{
    const TimePlaceState& state = controller_.state();
    if (state.busy && state.progressTotal > 0)
        return tr("Writing %1 of %2…").arg(state.progressCurrent).arg(state.progressTotal);
    return tr("Write positions");
}

QString GeotagDialogModel::errorText() const
{
    return controller_.state().error.value_or(QString());
}

QString GeotagDialogModel::outcomeText() const
{
    return controller_.state().outcome.value_or(QString());
}

void GeotagDialogModel::open()
{
    // Counted once per opening; the summary and canPreview use this number.
    selectedCount_ = int(controller_.selectedPaths().size());
    // Dropped before clearOutcome, so that a state change from that call cannot bring the old rows
    // back.
    previewCurrent_ = false;
    controller_.clearOutcome();
    rows_.applyRows({});
    emit inputsChanged();
    emit changed();
}

void GeotagDialogModel::chooseTracks()
{
    // Dropped before the file dialog opens, so even a cancelled choice asks for a new preview.
    previewCurrent_ = false;
    startDetached(controller_.chooseTracks(), lcTimePlace(), this);
}

void GeotagDialogModel::preview()
{
    const auto made = request();
    if (!made || busy())
        return;
    // Both are set before the task starts, because its state changes run applyState, which shows
    // rows only when they match.
    previewCurrent_ = true;
    previewedTracks_ = made->trackFiles;
    startDetached(controller_.previewGeotag(*made), lcTimePlace(), this);
}

void GeotagDialogModel::apply()
{
    // Built afresh from the inputs, yet equal to the previewed request: a changed input would have
    // made canApply false.
    const auto made = request();
    if (!made || !canApply())
        return;
    startDetached(controller_.applyGeotag(*made), lcTimePlace(), this);
}

void GeotagDialogModel::inputChanged()
{
    // Must come before applyState, which then finds no current preview and empties the rows.
    previewCurrent_ = false;
    emit inputsChanged();
    applyState();
}

void GeotagDialogModel::applyState()
{
    QList<TextRow> rows;
    if (previewCurrent_ && previewedTracks_ == controller_.state().trackFiles) {
        for (const PhotoGeotag& photo : controller_.state().geotagPreview) {
            TextRow row{.key = photo.path, .title = QFileInfo(photo.path).fileName()};
            row.on = photo.position.has_value();
            row.detail = photo.position ? positionText(*photo.position) : geotagMissText(photo.miss);
            // Only a failed lookup adds its detail, in the form "no position (detail)"; the other
            // reasons stand alone.
            if (!photo.position && photo.miss == GeotagMiss::failed && !photo.detail.isEmpty())
                row.detail += QStringLiteral(" (") + photo.detail + QLatin1Char(')');
            if (!photo.geotime.isEmpty())
                row.parts << tr("taken %1").arg(photo.geotime);
            rows << row;
        }
    }
    rows_.applyRows(rows);
    emit changed();
}

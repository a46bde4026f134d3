/*
 * Turns what is typed in the dialog into one shift request, hands it to the controller to preview
 * and then apply, and shows the controller's state as text and rows. Edits go through the setters
 * to inputChanged(), which drops the preview, while controller changes arrive through
 * applyState(), which rebuilds the rows. The previewCurrent_ flag links the two: preview() raises
 * it, and without it there are no rows and no apply. A shift therefore runs in the order open,
 * edit, preview, apply.
 */
#include "features/timeplace/presentation/time_shift_dialog_model.h"

#include "features/timeplace/application/time_place_controller.h"
#include "features/timeplace/application/time_place_texts.h"
#include "state/detached_task.h"

#include <QFileInfo>

TimeShiftDialogModel::TimeShiftDialogModel(TimePlaceController& controller, QObject* parent)
    : QObject(parent), controller_(controller), rows_(this)
{
    // Progress, errors, outcomes and finished previews reach the dialog through this connection,
    // since the tasks started below are not waited for.
    connect(&controller_, &StateNotifier::stateChanged, this, &TimeShiftDialogModel::applyState);
}

void TimeShiftDialogModel::setUseReference(bool value)
{
    // Writing back the value already held must not count as an edit, or it would drop a valid
    // preview; the other setters guard in the same way.
    if (useReference_ == value)
        return;
    useReference_ = value;
    inputChanged();
}

void TimeShiftDialogModel::setAmountText(const QString& value)
{
    if (amountText_ == value)
        return;
    amountText_ = value;
    inputChanged();
}

void TimeShiftDialogModel::setReferenceIndex(int value)
{
    if (referenceIndex_ == value)
        return;
    referenceIndex_ = value;
    emit inputsChanged(); // choosing a photo changes nothing until it is added
}

void TimeShiftDialogModel::setReferenceTimeText(const QString& value)
{
    if (referenceTimeText_ == value)
        return;
    referenceTimeText_ = value;
    // Only addReference() reads this text, so typing in it leaves the current preview valid.
    emit inputsChanged();
}

void TimeShiftDialogModel::setZoneEnabled(bool value)
{
    if (zoneEnabled_ == value)
        return;
    zoneEnabled_ = value;
    inputChanged();
}

void TimeShiftDialogModel::setZoneText(const QString& value)
{
    if (zoneText_ == value)
        return;
    zoneText_ = value;
    inputChanged();
}

void TimeShiftDialogModel::setConvertZone(bool value)
{
    if (convertZone_ == value)
        return;
    convertZone_ = value;
    inputChanged();
}

// Keeps the order of paths_, because referenceIndex_ picks from both lists by position.
QStringList TimeShiftDialogModel::photoNames() const
{
    QStringList names;
    for (const QString& path : paths_)
        names << QFileInfo(path).fileName();
    return names;
}

QStringList TimeShiftDialogModel::referenceTexts() const
{
    QStringList texts;
    for (const TimeReference& reference : references_) {
        texts << tr("%1 was taken at %2")
                     .arg(QFileInfo(reference.path).fileName(),
                          reference.realTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return texts;
}

std::optional<QDateTime> TimeShiftDialogModel::referenceTime() const
{
    const auto parsed = ExifDateTime::parse(referenceTimeText_);
    // Text left over after the clock makes the whole entry unreadable rather than being silently
    // ignored.
    if (!parsed || !parsed->tail.isEmpty())
        return std::nullopt;
    return parsed->clock;
}

// Reports the first problem only, and checks just the inputs in use: an unreadable zone does not
// matter while the zone is switched off.
QString TimeShiftDialogModel::inputError() const
{
    if (!useReference_ && !parseShiftAmount(amountText_))
        return tr("Write the amount as +1:30 (hours:minutes), -0:00:20, +2 03:00:00 (days first) or 1d2h3m4s.");
    if (useReference_ && references_.isEmpty())
        return tr("Choose a photo, write the real time it was taken and press Add.");
    if (zoneEnabled_ && !parseZone(zoneText_))
        return tr("Write the time zone as +02:00 or -05:30.");
    return {};
}

std::optional<TimeShiftRequest> TimeShiftDialogModel::request() const
{
    if (!inputError().isEmpty())
        return std::nullopt;
    TimeShiftRequest request;
    // An empty inputError() has already shown that the amount parses in this mode, so
    // dereferencing it below is valid.
    if (useReference_)
        request.references = references_;
    else
        request.amountSeconds = *parseShiftAmount(amountText_);
    // With the zone off, convertZone_ is left out of the request even if it is still set.
    if (zoneEnabled_) {
        request.zoneMinutes = parseZone(zoneText_);
        request.convertToZone = convertZone_;
    }
    return request;
}

QString TimeShiftDialogModel::summaryText() const
{
    const auto& preview = controller_.state().shiftPreview;
    if (!previewCurrent_ || preview.isEmpty())
        return tr("%n photo(s) selected.", nullptr, int(paths_.size()));
    // With five photos previewed and two of them skipped, this counts 3 and the text says 3 of 5.
    int changing = 0;
    for (const PhotoShift& photo : preview)
        changing += photo.skip == ShiftSkip::none ? 1 : 0;
    return tr("%1 of %n photo(s) change.", nullptr, int(preview.size())).arg(changing);
}

bool TimeShiftDialogModel::busy() const
{
    return controller_.state().busy;
}

bool TimeShiftDialogModel::canPreview() const
{
    return !busy() && !paths_.isEmpty() && request().has_value();
}

bool TimeShiftDialogModel::canApply() const
{
    if (busy() || !previewCurrent_)
        return false;
    // A preview in which every photo is skipped leaves nothing to write, so one photo without a
    // skip reason is required.
    for (const PhotoShift& photo : controller_.state().shiftPreview) {
        if (photo.skip == ShiftSkip::none)
            return true;
    }
    return false;
}

QString TimeShiftDialogModel::applyText() const
{
    const TimePlaceState& state = controller_.state();
    // Work that reports no total keeps the plain label, as there is no count to show.
    if (state.busy && state.progressTotal > 0)
        return tr("Shifting %1 of %2…").arg(state.progressCurrent).arg(state.progressTotal);
    return tr("Shift times");
}

QString TimeShiftDialogModel::errorText() const
{
    return controller_.state().error.value_or(QString());
}

QString TimeShiftDialogModel::outcomeText() const
{
    return controller_.state().outcome.value_or(QString());
}

void TimeShiftDialogModel::open()
{
    // The paths are copied here, so a later change of selection does not reach the open dialog.
    // The amount and zone inputs keep their values from the last opening.
    paths_ = controller_.selectedPaths();
    references_.clear();
    referenceIndex_ = 0;
    // Lowered before the controller is touched, so a state change from clearOutcome() cannot bring
    // back rows of an earlier preview.
    previewCurrent_ = false;
    controller_.clearOutcome();
    rows_.applyRows({});
    emit inputsChanged();
    emit changed();
}

void TimeShiftDialogModel::addReference()
{
    const auto time = referenceTime();
    // The index comes from the view and may not fit the list, for instance when no photo is
    // selected.
    if (referenceIndex_ < 0 || referenceIndex_ >= paths_.size() || !time)
        return;
    const QString path = paths_[referenceIndex_];
    // Adding the same photo again replaces its time instead of leaving two references that
    // disagree.
    references_.removeIf([&path](const TimeReference& reference) { return reference.path == path; });
    references_ << TimeReference{.path = path, .realTime = *time};
    inputChanged();
}

void TimeShiftDialogModel::clearReferences()
{
    references_.clear();
    inputChanged();
}

void TimeShiftDialogModel::preview()
{
    const auto made = request();
    if (!made || busy())
        return;
    // Raised before the task starts, because applyState() builds rows only while it is set and the
    // task's state changes may come at once.
    previewCurrent_ = true;
    startDetached(controller_.previewShift(*made), lcTimePlace(), this);
}

void TimeShiftDialogModel::apply()
{
    if (!canApply())
        return;
    // No request is passed here, so the canApply() check is what ties the shift to the inputs on
    // screen.
    startDetached(controller_.applyShift(), lcTimePlace(), this);
}

void TimeShiftDialogModel::inputChanged()
{
    // A preview of other inputs is not what Shift would write.
    previewCurrent_ = false;
    // Both signals are needed: canPreview and canApply depend on the inputs but notify through
    // changed(), which applyState() emits.
    emit inputsChanged();
    applyState();
}

// Runs on controller changes and on edits alike; without a current preview the list stays empty,
// which clears the old rows.
void TimeShiftDialogModel::applyState()
{
    QList<TextRow> rows;
    if (previewCurrent_) {
        for (const PhotoShift& photo : controller_.state().shiftPreview) {
            TextRow row{.key = photo.path, .title = QFileInfo(photo.path).fileName()};
            row.on = photo.skip == ShiftSkip::none;
            if (row.on) {
                row.detail = tr("%1 → %2").arg(photo.takenNow.isEmpty() ? tr("no date taken") : photo.takenNow,
                                              photo.takenAfter.isEmpty() ? tr("no date taken") : photo.takenAfter);
                if (photo.zoneUnknown)
                    row.parts << tr("its zone is unknown: the clock stays");
            } else {
                // A skipped photo shows its present date before the reason, or the reason alone
                // when it has no date.
                row.detail = photo.takenNow.isEmpty() ? shiftSkipText(photo.skip)
                                                      : photo.takenNow + QStringLiteral(" · ") + shiftSkipText(photo.skip);
            }
            rows << row;
        }
    }
    rows_.applyRows(rows);
    emit changed();
}

/*
 * Presents the batch history and the question about an interrupted batch to QML. The controller
 * owns the state: its stateChanged signal leads to apply, which copies the rows into the list
 * model and emits one changed signal for all properties. The getters read the controller's state
 * at the time of the call and cache nothing. User actions go to the controller, and their effect
 * comes back along the same path.
 */
#include "features/apply/presentation/batch_history_model.h"

#include "features/apply/application/apply_controller.h"
#include "features/apply/application/batch_history_controller.h"
#include "state/detached_task.h"
#include "utils/error_messages.h"

#include <QDateTime>
#include <QLocale>

QVariant BatchHistoryListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const BatchHistoryRow& row = rows().at(index.row());
    switch (role) {
    case BatchIdRole:
        return row.id;
    case DateTextRole:
    case Qt::DisplayRole: {
        // The stored UTC text is shown in local time and the user's locale; text that does not
        // parse is shown as it stands.
        const QDateTime when = QDateTime::fromString(row.timestampUtc, Qt::ISODateWithMs).toLocalTime();
        return when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : row.timestampUtc;
    }
    case TitleRole:
        // A time shift or a geotag has no rule: its name alone.
        return row.conventionName.isEmpty() ? row.templateName
                                            : tr("%1 · %2").arg(row.templateName, row.conventionName);
    case CountTextRole:
        // The count is passed as the number for %n, so a translation can choose its plural form.
        return tr("%n photo(s)", nullptr, row.photoCount);
    case StateTextRole:
        return row.undone ? tr("Undone") : tr("Applied");
    case CanUndoRole:
        // This role and the reason below come from the same optional, so a row that cannot be
        // undone is the one that carries a refusal to explain.
        return !row.refusal.has_value();
    case ReasonRole:
        return row.refusal ? errorMessage(*row.refusal) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> BatchHistoryListModel::roleNames() const
{
    return {{BatchIdRole, "batchId"}, {DateTextRole, "dateText"},   {TitleRole, "title"},
            {CountTextRole, "countText"}, {StateTextRole, "stateText"}, {CanUndoRole, "canUndo"},
            {ReasonRole, "reason"}};
}

BatchHistoryModel::BatchHistoryModel(BatchHistoryController& controller, QObject* parent)
    : QObject(parent), controller_(controller), rows_(this)
{
    // Connected before the refresh, so a change it causes is not missed. The direct call to apply
    // then fills the rows even if the refresh announces no change.
    connect(&controller_, &StateNotifier::stateChanged, this, &BatchHistoryModel::apply);
    controller_.refresh();
    apply();
}

void BatchHistoryModel::apply()
{
    // The rows are updated before changed is emitted, so a binding that reacts to it finds the
    // list already in step with isEmpty.
    rows_.applyRows(controller_.state().rows);
    emit changed();
}

bool BatchHistoryModel::isEmpty() const
{
    return controller_.state().rows.isEmpty();
}

bool BatchHistoryModel::interruptedVisible() const
{
    return controller_.state().interrupted.has_value();
}

QString BatchHistoryModel::interruptedMessage() const
{
    const auto& interrupted = controller_.state().interrupted;
    return interrupted ? interrupted->message : QString();
}

QString BatchHistoryModel::undoInterruptedText() const
{
    // The default wording also covers the case where nothing is interrupted.
    const auto& interrupted = controller_.state().interrupted;
    return interrupted && interrupted->isUndo ? tr("Finish the undo") : tr("Undo them");
}

bool BatchHistoryModel::answering() const
{
    return controller_.state().answering;
}

QString BatchHistoryModel::outcomeText() const
{
    return controller_.state().outcome.value_or(QString());
}

void BatchHistoryModel::refresh()
{
    controller_.refresh();
}

void BatchHistoryModel::undoInterrupted()
{
    // QML gets control back without waiting for the task to end.
    startDetached(controller_.undoInterrupted(), lcApply(), this);
}

void BatchHistoryModel::keepInterrupted()
{
    controller_.keepInterrupted();
}

void BatchHistoryModel::undoBatch(const QString& batchId)
{
    controller_.undoBatch(batchId);
}

#pragma once

#include "features/apply/application/batch_history_state.h"
#include "ui/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class BatchHistoryController;

// The History list's rows, newest first, keyed by batch id. Roles: batchId, dateText, title
// (template and rule), countText, stateText, canUndo, reason.
class BatchHistoryListModel : public KeyedListModel<BatchHistoryRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BatchHistoryModel")

public:
    enum Role { BatchIdRole = Qt::UserRole + 1, DateTextRole, TitleRole, CountTextRole, StateTextRole, CanUndoRole, ReasonRole };

    using KeyedListModel::KeyedListModel;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const BatchHistoryRow& row) const override { return row.id; }
};

// The History dialog (reached from the apply bar) and the question asked at start when a batch
// or an undo was interrupted.
class BatchHistoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holders it reads")
    Q_PROPERTY(BatchHistoryListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool interruptedVisible READ interruptedVisible NOTIFY changed)
    Q_PROPERTY(QString interruptedMessage READ interruptedMessage NOTIFY changed)
    Q_PROPERTY(QString undoInterruptedText READ undoInterruptedText NOTIFY changed)
    Q_PROPERTY(bool answering READ answering NOTIFY changed)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY changed)

public:
    BatchHistoryModel(BatchHistoryController& controller, QObject* parent = nullptr);

    BatchHistoryListModel* rows() { return &rows_; }
    bool isEmpty() const;
    bool interruptedVisible() const;
    QString interruptedMessage() const;
    // "Undo them" for a batch, "Finish the undo" for an undo.
    QString undoInterruptedText() const;
    bool answering() const;
    QString outcomeText() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void undoInterrupted();
    Q_INVOKABLE void keepInterrupted();
    Q_INVOKABLE void undoBatch(const QString& batchId);

signals:
    void changed();

private:
    void apply();

    BatchHistoryController& controller_;
    BatchHistoryListModel rows_;
};

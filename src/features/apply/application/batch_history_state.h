#pragma once

#include "utils/app_error.h"

#include <QList>
#include <QString>

#include <optional>

// One recorded batch as the History list shows it.
struct BatchHistoryRow {
    QString id;
    QString timestampUtc;
    QString templateName;
    QString conventionName;
    int photoCount = 0;
    bool undone = false;
    std::optional<AppError> refusal; // why it cannot be undone now; none when it can
    bool operator==(const BatchHistoryRow&) const = default;
};

// A batch or undo found interrupted at start, until the user answers it.
struct InterruptedNotice {
    QString message; // "The last batch was interrupted after 20 of 208 photos."
    bool isUndo = false;
    bool operator==(const InterruptedNotice&) const = default;
};

// The recorded batches, newest first, and what an interruption left to answer.
struct BatchHistoryState {
    QList<BatchHistoryRow> rows;
    std::optional<InterruptedNotice> interrupted;
    bool answering = false;            // an answer to the interruption is being carried out
    std::optional<QString> outcome;    // what the last answer did, for the screen to show

    struct Changes {
        std::optional<QList<BatchHistoryRow>> rows{};
        std::optional<InterruptedNotice> interrupted{};
        bool clearInterrupted = false;
        std::optional<bool> answering{};
        std::optional<QString> outcome{};
    };
    BatchHistoryState copyWith(Changes changes) const
    {
        BatchHistoryState next = *this;
        if (changes.rows)
            next.rows = std::move(*changes.rows);
        if (changes.clearInterrupted)
            next.interrupted.reset();
        else if (changes.interrupted)
            next.interrupted = std::move(changes.interrupted);
        if (changes.answering)
            next.answering = *changes.answering;
        if (changes.outcome)
            next.outcome = std::move(changes.outcome);
        return next;
    }
    bool operator==(const BatchHistoryState&) const = default;
};

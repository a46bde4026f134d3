#pragma once

#include "platform/durable_file.h"
#include "services/metadata_merge_strategy.h"
#include "services/undo_log.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// The write-ahead journal of the batch or undo that is running: "apply_logs/journal.jsonl" under
// the documents folder, one JSON object per line. Before a photo is touched its intent is on disk
// (where it is, where it goes, what undoing it needs); once it is done, its outcome. Records are
// gathered and flushed a group at a time: the intents of the next photos reach the disk together,
// before any of them is touched. A batch that ends normally folds the journal into the undo log
// and removes it, so a journal found at start belongs to a batch or an undo that was interrupted.

// What the journal is about: a batch applying a template, or the undo of a recorded batch.
enum class JournalKind { batch, undo };

struct JournalHeader {
    JournalKind kind = JournalKind::batch;
    QString batchId;
    QString timestampUtc;
    QString templateName;
    QString conventionName;
    MetadataMergeStrategy strategy = MetadataMergeStrategy::mergeOverwrite;
    int total = 0; // photos given to the batch, or operations the undo goes through
    // For an undo: the folder of the batch's log, relative to "apply_logs" ("" for the last batch,
    // "history/<id>" for an older one).
    QString logFolder;
};

// One photo of a batch about to be touched.
struct JournalIntent {
    int position = 0; // 1-based, in the batch
    UndoLogEntry entry; // originalPath, newPath = the planned path, what undoing needs
    qint64 sizeBefore = -1;       // the file before the batch touched it
    qint64 modifiedMsBefore = -1;
};

// One photo the batch is done with: where it is now and the file as the batch left it.
struct JournalOutcome {
    int position = 0;
    QString newPath;
    std::optional<qint64> size;
    std::optional<qint64> modifiedMs;
};

// A journal read back: its header, then every complete record in order. A last line cut short by
// a crash is ignored.
struct JournalContents {
    JournalHeader header;
    QList<JournalIntent> intents;
    QMap<int, JournalOutcome> outcomes; // by position
};

QString batchJournalPath(const QString& documentsDir);

// A new batch's id: its start time in UTC, digits only ("20260305T102030123456Z").
QString newBatchId(std::chrono::system_clock::time_point time);

class BatchJournal {
public:
    // Creates the journal with its header on disk. Fails with a PlatformError, also when a journal
    // is there already (a batch or undo is running or was interrupted).
    static BatchJournal start(const QString& documentsDir, const JournalHeader& header);
    // Reopens an interrupted journal to carry on with it. Fails with a PlatformError.
    static BatchJournal resume(const QString& documentsDir);

    void addIntent(const JournalIntent& intent);
    void addOutcome(const JournalOutcome& outcome);
    // Writes the records gathered since the last commit and flushes them to disk.
    void commit();
    // The same on the thread pool, so that a slow disk never holds up the window; the journal is
    // not touched otherwise until it is done.
    QCoro::Task<void> commitOffThread();
    // Removes the journal once what it recorded is kept elsewhere (or needs no keeping).
    void remove();

    // Reads the journal; none when there is none. Fails with a StateError when it cannot be read.
    static std::optional<JournalContents> read(const QString& documentsDir);
    // Removes a journal left behind.
    static void discard(const QString& documentsDir);
    // Whether a batch or undo of a running program (this one or another) holds the journal: it
    // is not interrupted, only not finished yet. A killed program holds nothing.
    static bool isInUse(const QString& documentsDir);

    BatchJournal(BatchJournal&&) noexcept;
    BatchJournal& operator=(BatchJournal&&) noexcept;
    ~BatchJournal();

private:
    BatchJournal(AppendOnlyFile file, std::unique_ptr<QLockFile> lock);

    AppendOnlyFile file_;
    QByteArray pending_;
    std::unique_ptr<QLockFile> lock_; // held while the batch or undo runs
};

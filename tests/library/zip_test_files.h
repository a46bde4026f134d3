#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// ZIP archives built and inspected directly with QuaZip, independent of the program's own
// reading and writing, for tests.
namespace zip_test_files {

struct StoredEntry {
    QString name;
    QByteArray bytes;
    int method = 0;
    QDateTime modified;
    qint64 declaredSize = 0;
};

// An archive with the entries in order; a name ending in "/" becomes a folder entry.
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, int level = 6);
// An archive with one Deflate entry whose header declares declaredSize bytes while its data
// inflates to the given bytes.
QByteArray makeLyingZip(const QString& name, const QByteArray& bytes, qint64 declaredSize);
// Every entry of an archive, in order.
QList<StoredEntry> readZip(const QByteArray& archive);

} // namespace zip_test_files

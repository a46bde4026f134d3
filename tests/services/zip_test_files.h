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

// An archive with the entries in order; a name ending in "/" becomes a folder entry. Level 0
// stores the entries uncompressed (method 0); any other level deflates them (method 8).
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, int level = 6);
// An archive with one Deflate entry whose header declares declaredSize bytes while its data
// inflates to the given bytes.
QByteArray makeLyingZip(const QString& name, const QByteArray& bytes, qint64 declaredSize);
// The archive with every entry's compression method field (local and central headers) set to
// method, the data left as it is: a stored archive so marked is a damaged stream of that method.
QByteArray withMethod(QByteArray archive, quint16 method);
// Every entry of an archive, in order.
QList<StoredEntry> readZip(const QByteArray& archive);

} // namespace zip_test_files

#pragma once

#include "platform/process_runner.h"

#include <QColor>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QStringList>

namespace testing_support {

// Folder of the real-world photos shared with the project (may be absent in a bare clone).
QString fixturesDir();
// Skips the current test with a clear message when the fixture photos are not there.
#define REQUIRE_FIXTURES()                                                                         \
    do {                                                                                           \
        if (!QFileInfo::exists(testing_support::fixturesDir()))                                    \
            QSKIP("fixture photos not found beside the project (../shared/fixtures/photos)");      \
    } while (false)

// Folder of the camera RAW files and XMP sidecars shared with the project, beside the photos.
QString rawFixturesDir();
#define REQUIRE_RAW_FIXTURES()                                                                     \
    do {                                                                                           \
        if (!QFileInfo::exists(testing_support::rawFixturesDir()))                                 \
            QSKIP("RAW fixtures not found beside the project (../shared/fixtures/raw)");           \
    } while (false)
// Copies a RAW fixture into folder under newName (its own name when empty), writable.
QString copyRawFixture(const QString& fileName, const QString& folder, const QString& newName = QString());
// A DNG made from the fixture with a real JPEG preview of `previewSize` in `colour` and the EXIF
// orientation given (1 to 8); returns its path.
// fullColour: the JPEG keeps every colour sample (4:4:4), unlike the directory that holds it.
QString writeDngWithPreview(const QString& folder, const QString& fileName, QSize previewSize, QColor colour,
                            int orientation = 1, bool fullColour = false);

// Writes a small generated picture (format from the extension) and returns its path.
QString writePhoto(const QString& folder, const QString& fileName, QSize size = QSize(64, 48),
                   QColor color = QColor(40, 90, 160));
// Copies a fixture photo into folder and returns the copy's path (fixtures are never modified).
QString copyFixture(const QString& fileName, const QString& folder);
// Runs the real exiftool synchronously (for preparing and checking files in tests).
ProcessResult runExifTool(const QStringList& arguments);
// One tag's value as exiftool prints it ("-s3"), for checks.
QString exifToolTag(const QString& path, const QString& tag);
// Writes an executable shell script (a fake program) and returns its path.
QString writeScript(const QString& folder, const QString& fileName, const QString& body);
// The script of a fake ExifTool that runs `body` (shell commands that see the command's arguments
// as "$@") for each command, both when run once and when kept running as a session
// ("-stay_open True -@ -": arguments one per line, "#[CSTR]" lines, "-echo4" markers with
// "${status}", "-execute<N>" answered by "{ready<N>}").
QByteArray fakeExifToolScript(const QString& body);
// Writes that fake ExifTool as an executable file and returns its path.
QString writeFakeExifTool(const QString& folder, const QString& fileName, const QString& body);
// Writes bytes to a file, creating folders as needed.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// JSON text of `levels` lists nested in one another around `inner`: "[[[inner]]]".
QByteArray nestedJsonLists(int levels, const QByteArray& inner = QByteArray());

// Sets PATH for the life of the guard, so that no system ExifTool can be found.
class PathGuard {
public:
    explicit PathGuard(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    ~PathGuard() { qputenv("PATH", saved_); }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    QByteArray saved_;
};

} // namespace testing_support

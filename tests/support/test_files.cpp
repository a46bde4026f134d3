/*
 * Prepares what tests work on: writable copies of fixtures, generated pictures, DNGs with a chosen
 * preview, shell scripts posing as programs, and plain byte files. The larger helpers build on the
 * smaller ones: a DNG goes through copyRawFixture, writePhoto and runExifTool in turn, and a fake
 * ExifTool is script text passed to writeFile and then made executable. A setup step that fails a
 * check ends the process with qFatal, so callers use the returned path without testing it.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

namespace testing_support {

QString fixturesDir()
{
    return QDir::cleanPath(QStringLiteral(QUILLMAR_FIXTURES_DIR));
}

QString rawFixturesDir()
{
    // cleanPath folds the "..", so a fixtures folder ending in "fixtures/photos" gives
    // "fixtures/raw".
    return QDir::cleanPath(fixturesDir() + QStringLiteral("/../raw"));
}

QString copyRawFixture(const QString& fileName, const QString& folder, const QString& newName)
{
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + (newName.isEmpty() ? fileName : newName);
    // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first.
    QFile::remove(target);
    if (!QFile::copy(rawFixturesDir() + QLatin1Char('/') + fileName, target))
        qFatal("could not copy RAW fixture %s", qPrintable(fileName));
    // The copy takes over the fixture's permissions; a read-only fixture would otherwise give a
    // copy that tests cannot change.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

QString writeDngWithPreview(const QString& folder, const QString& fileName, QSize previewSize, QColor colour,
                            int orientation, bool fullColour)
{
    const QString path = copyRawFixture(QStringLiteral("DNG.dng"), folder, fileName);
    // The JPEG is a temporary neighbour of the DNG and is deleted once it has been embedded.
    const QString preview = writePhoto(folder, QStringLiteral("preview-for-") + fileName + QStringLiteral(".jpg"),
                                       previewSize, colour);
    if (fullColour) {
        // Qt writes 4:2:0 only; ImageMagick (a dependency of the screenshots) keeps every sample.
        QProcess convert;
        convert.start(QStringLiteral("convert"), {preview, QStringLiteral("-sampling-factor"), QStringLiteral("1x1"),
                                                  QStringLiteral("-quality"), QStringLiteral("95"), preview});
        if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
            qFatal("could not write a full-colour preview");
    }
    // "-n" makes exiftool take the orientation as a number instead of a phrase, "<=" loads the
    // tag's value from the JPEG file, and "-overwrite_original" keeps a backup copy from appearing
    // in the folder. "--" ends the options before the path.
    const ProcessResult result =
        runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                     QStringLiteral("-PreviewImage<=") + preview, QStringLiteral("-Orientation=%1").arg(orientation),
                     QStringLiteral("--"), path});
    if (result.exitCode != 0)
        qFatal("could not give %s a preview", qPrintable(fileName));
    QFile::remove(preview);
    return path;
}

QString writePhoto(const QString& folder, const QString& fileName, QSize size, QColor color)
{
    QDir().mkpath(folder);
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!image.save(path))
        qFatal("could not write test photo %s", qPrintable(path));
    return path;
}

QString copyFixture(const QString& fileName, const QString& folder)
{
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + fileName;
    QFile::remove(target);
    if (!QFile::copy(fixturesDir() + QLatin1Char('/') + fileName, target))
        qFatal("could not copy fixture %s", qPrintable(fileName));
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
    return target;
}

ProcessResult runExifTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), arguments);
    // This is also false when exiftool could not be started, so a missing program ends here too.
    if (!process.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString exifToolTag(const QString& path, const QString& tag)
{
    // The output ends with a line break, which trimmed() removes so that the value compares
    // directly.
    return runExifTool({QStringLiteral("-s3"), QStringLiteral("-") + tag, path}).standardOutput.trimmed();
}

QString writeScript(const QString& folder, const QString& fileName, const QString& body)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    writeFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup);
    return path;
}

// The session loop uses shell built-ins only: some tests run it with an empty PATH.
QByteArray fakeExifToolScript(const QString& body)
{
    // In a session, lines gather in "$@" until "-execute", then the body runs in a subshell, so an
    // "exit" in it ends that command and not the session. Its input is /dev/null, or it would
    // swallow the following session lines. A marker "{end=${status}}" loses its last ten
    // characters and is printed to stderr as "{end=0}" for status 0; "-execute12" is answered by
    // "{ready12}" on stdout. The seven question marks strip "#[CSTR]". The body needs at least one
    // command, since sh rejects an empty function.
    return ("#!/bin/sh\n"
            "command_body() {\n" +
            body +
            "\n}\n"
            "if [ \"$1\" = -stay_open ]; then\n"
            "  set --\n"
            "  marker=\n"
            "  while IFS= read -r line; do\n"
            "    case \"$line\" in\n"
            "      -execute*)\n"
            "        ( command_body \"$@\" ) </dev/null\n"
            "        status=$?\n"
            "        [ -n \"$marker\" ] && printf '%s%s}\\n' \"${marker%\"\\${status}}\"}\" \"$status\" >&2\n"
            "        printf '{ready%s}\\n' \"${line#-execute}\"\n"
            "        set --\n"
            "        marker= ;;\n"
            "      -echo4) IFS= read -r marker ;;\n"
            "      '#[CSTR]'*) set -- \"$@\" \"$(printf '%b' \"${line#???????}\")\" ;;\n"
            "      *) set -- \"$@\" \"$line\" ;;\n"
            "    esac\n"
            "  done\n"
            "  exit 0\n"
            "fi\n"
            "command_body \"$@\"\n")
        .toUtf8();
}

QString writeFakeExifTool(const QString& folder, const QString& fileName, const QString& body)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    writeFile(path, fakeExifToolScript(body));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("could not write %s", qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray nestedJsonLists(int levels, const QByteArray& inner)
{
    return QByteArray(levels, '[') + inner + QByteArray(levels, ']');
}

} // namespace testing_support

#pragma once

// What the benchmarks share: a folder to play the program's directories, generated photos and the
// timing of one plain ExifTool call (the floor each benchmark is compared with).

#include "platform/directories.h"
#include "platform/resource_bundle.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace bench {

class FolderDirectories final : public Directories {
public:
    explicit FolderDirectories(QString root) : root_(std::move(root)) {}
    QString applicationSupportDir() const override { return root_ + "/support"; }
    QString documentsDir() const override { return root_ + "/documents"; }
    QString executableDir() const override { return root_ + "/bin"; }

private:
    QString root_;
};

class EmptyResources final : public ResourceBundle {
public:
    QStringList manifest() const override { return {}; }
    QByteArray load(const QString&) const override { return {}; }
};

// `count` small JPEGs named IMG_0001.jpg, IMG_0002.jpg, ... in `folder`.
inline QStringList generateJpegs(const QString& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (!image.save(path, "JPEG"))
            qFatal("could not write %s", qPrintable(path));
        paths << path;
    }
    return paths;
}

// "--rounds K" among a bench's arguments, taken out of them: how many rounds it takes the best of.
// The screen bench asks the engine's benches for one round at a time, between its own.
inline int takeRoundsOption(QStringList& arguments, int fallback = 3)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    const int rounds = std::max(1, arguments[at + 1].toInt());
    arguments.remove(at, 2);
    return rounds;
}

// Runs ExifTool once and returns its wall time in seconds and its standard output.
struct TimedRun {
    double seconds = 0;
    QByteArray standardOutput;
};

inline TimedRun timedExifToolCall(const QString& exifTool, const QStringList& arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(exifTool, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("the floor's ExifTool call failed: %s", process.readAllStandardError().constData());
    return TimedRun{.seconds = double(timer.nsecsElapsed()) / 1e9, .standardOutput = process.readAllStandardOutput()};
}

} // namespace bench

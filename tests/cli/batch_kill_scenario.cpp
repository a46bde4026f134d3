/*
 * Builds a folder of small photos, starts the real program on it, kills it part way through
 * `apply` or `undo`, and checks how later runs of the program answer. The tags and names read
 * before the first run are the reference for every later comparison. Control goes from preparing
 * the folder to the kill, then to a second `apply`, to `undo`, and last to the comparison with
 * that reference; some outcomes skip the middle steps. The home folder must stay the same
 * throughout, because each step is a new process. Most mismatches are collected as failure texts,
 * so one run can report several.
 */
#include "batch_kill_scenario.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

// The names "Harbour" and "Shots" are the ones applyArguments passes on the command line, so they
// have to change together.
const QByteArray templateJson = R"({ "name": "Harbour", "isFavorite": false,
  "fields": { "XMP.Title": "Harbour at dusk", "XMP.Creator": "Ann Example", "IPTC.Keywords": "sea, boats" } })";
const QByteArray ruleJson = R"({ "name": "Shots", "isFavorite": false, "pattern": "shot_{sequence:3}" })";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Every photo of the folder, by name, with its tags as ExifTool reads them (the file system's own
// values aside). Only for comparing: key order and the JSON form do not matter here.
QMap<QString, QString> folderTags(const QString& folder)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
                   {"-j", "-G1", "-a", "-s", "-ext", "*", folder});
    exiftool.waitForFinished(120000);
    QMap<QString, QString> tags;
    const QJsonArray photos = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array();
    for (const auto& value : photos) {
        QJsonObject photo = value.toObject();
        const QString name = photo.value(QStringLiteral("System:FileName")).toString();
        for (const QString& key : photo.keys()) {
            // System values such as the modification time change whenever a file is rewritten, and
            // SourceFile holds the path. Left in, they would make a restored photo look different.
            // The file name is itself a System value, which is why it is read before this loop.
            if (key.startsWith(QLatin1String("System:")) || key == QLatin1String("SourceFile"))
                photo.remove(key);
        }
        // QJsonObject keeps its keys sorted, so equal tags give equal strings and callers can
        // compare photos with a plain string comparison.
        tags[name] = QString::fromUtf8(QJsonDocument(photo).toJson(QJsonDocument::Compact));
    }
    return tags;
}

QStringList entries(const QString& folder)
{
    // Hidden entries and subfolders are included so that a temporary file left beside the photos
    // shows up in the final check.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The batch over every photo of the folder; sidecars go with their photos.
QStringList applyArguments(const QMap<QString, QString>& before)
{
    QStringList arguments{QStringLiteral("apply"), QStringLiteral("--template"), QStringLiteral("Harbour"),
                          QStringLiteral("--rule"), QStringLiteral("Shots")};
    for (const QString& name : before.keys()) {
        // Names go in without a folder, which works because the program is started with photos()
        // as its working directory.
        if (!name.endsWith(QLatin1String(".xmp")))
            arguments << name;
    }
    return arguments;
}

// "current -> restored" lines of a dry run: the restored names.
QSet<QString> restoredNames(const QString& dryRunOutput)
{
    QSet<QString> names;
    for (const QString& line : dryRunOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        // The separator is four characters long: in "a.jpg -> b.jpg" it is found at 5, and the
        // text from 9 on is "b.jpg". Lines without it give -1 and are skipped.
        if (arrow > 0)
            names.insert(line.mid(arrow + 4));
    }
    return names;
}

} // namespace

BatchKillScenario::BatchKillScenario(QString program, QString folder)
    : program_(std::move(program)), folder_(std::move(folder))
{
    QDir().mkpath(photos());
    writeFile(home() + QStringLiteral("/Documents/metadata_templates/Default/harbour.json"), templateJson);
    writeFile(home() + QStringLiteral("/Documents/rename_conventions/Default/shots.json"), ruleJson);
}

QString BatchKillScenario::photos() const
{
    return folder_ + QStringLiteral("/photos");
}

QString BatchKillScenario::home() const
{
    return folder_ + QStringLiteral("/home");
}

// Has to be called before killBatch or killUndo, since the fixture folder is read while the photos
// are being prepared.
void BatchKillScenario::shootRawUnits(QString rawFixtures)
{
    rawFixtures_ = std::move(rawFixtures);
}

void BatchKillScenario::preparePhotos(int photoCount)
{
    // Only the photos are rebuilt for each scenario. The home folder stays, with the template, the
    // rule and whatever earlier runs stored there.
    QDir(photos()).removeRecursively();
    QDir().mkpath(photos());
    for (int n = 1; n <= photoCount; ++n) {
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((n * 37) % 360, 160, 200));
        const QString base = photos() + QStringLiteral("/photo_%1").arg(n, 2, 10, QLatin1Char('0'));
        image.save(base + QStringLiteral(".jpg"));
        // With fixtures set, 12 photos give 12 JPEGs, RAWs for 3, 6, 9 and 12, and sidecars for 6
        // and 12: 18 files in 12 shots.
        if (rawFixtures_.isEmpty() || n % 3 != 0)
            continue;
        QFile::copy(rawFixtures_ + QStringLiteral("/Nikon.nef"), base + QStringLiteral(".NEF"));
        // The copy takes over the fixture's permissions, so a read-only fixture would otherwise
        // give a photo its owner cannot write.
        QFile(base + QStringLiteral(".NEF")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        if (n % 6 == 0) {
            QFile::copy(rawFixtures_ + QStringLiteral("/XMP.xmp"), base + QStringLiteral(".xmp"));
            QFile(base + QStringLiteral(".xmp")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        }
    }
}

bool BatchKillScenario::isMadeSidecar(const QString& name, const QMap<QString, QString>& before) const
{
    if (rawFixtures_.isEmpty() || !name.endsWith(QLatin1String(".xmp")) || before.contains(name))
        return false;
    // With photo_03.NEF in `before` but no photo_03.xmp, a new photo_03.xmp is accepted.
    // photo_06.xmp was there from the start, so it must come back like a photo, and a sidecar left
    // under a new name has no matching RAW in `before` and is not accepted.
    return before.contains(name.chopped(4) + QStringLiteral(".NEF"));
}

int BatchKillScenario::shotsOf(const QSet<QString>& names)
{
    QSet<QString> shots;
    // The part before the first dot names the shot, so photo_03.jpg and photo_03.NEF count once.
    for (const QString& name : names)
        shots.insert(name.section(QLatin1Char('.'), 0, 0));
    return int(shots.size());
}

static QProcessEnvironment environmentFor(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited XDG_ variables could point the program at the real user's folders in spite of
    // HOME, and QT_ ones could change how Qt behaves. keys() returns a separate list, so removing
    // while looping is fine.
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QT_")))
            environment.remove(name);
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return environment;
}

BatchKillScenario::Result BatchKillScenario::run(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(home()));
    process.setWorkingDirectory(photos());
    process.start(program_, arguments);
    process.waitForFinished(300000);
    // A crash is reported as -1, which matches none of the exit codes the callers expect (0, 1 or
    // 2).
    return {.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            .out = QString::fromUtf8(process.readAllStandardOutput()),
            .err = QString::fromUtf8(process.readAllStandardError())};
}

bool BatchKillScenario::runAndKill(const QStringList& arguments, const QString& label, int killAt, int delayMs,
                                   QString& failure, bool& finishedFirst) const
{
    finishedFirst = false;
    QProcess process;
    process.setProcessEnvironment(environmentFor(home()));
    process.setWorkingDirectory(photos());
    // Runs in the child before the program starts. setsid makes it the leader of a new process
    // group whose id is its own pid, so the negative pid given to kill below reaches its helpers
    // too, but not the test.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(program_, arguments);
    // For example "Applying 1/". The closing slash keeps photo 1 from matching "Applying 12/".
    const QByteArray marker = QStringLiteral("%1 %2/").arg(label).arg(killAt).toUtf8();
    QByteArray errors;
    QElapsedTimer waited;
    waited.start();
    // The search covers everything read so far, because a progress line may arrive split over two
    // reads. The short wait inside lets the end of the process and the time limit be noticed when
    // nothing is printed.
    while (!errors.contains(marker)) {
        if (process.state() == QProcess::NotRunning || waited.elapsed() > 120000) {
            failure = QStringLiteral("the run ended before %1: %2").arg(QString::fromUtf8(marker),
                                                                         QString::fromUtf8(errors));
            return false;
        }
        process.waitForReadyRead(100);
        errors += process.readAllStandardError();
    }
    if (delayMs > 0)
        QThread::msleep(delayMs);
    // A busy machine can let the run end before the kill: then there is nothing to recover.
    if (process.waitForFinished(0) || process.state() == QProcess::NotRunning) {
        finishedFirst = true;
        return true;
    }
    ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
    // The whole group is gone: nothing writes the photos behind the checks' backs.
    QThread::msleep(50);
    return true;
}

KillRun BatchKillScenario::killBatch(int photoCount, int killAt, int delayMs)
{
    KillRun outcome;
    preparePhotos(photoCount);
    const QMap<QString, QString> before = folderTags(photos());
    const QStringList arguments = applyArguments(before);
    QString failure;
    if (!runAndKill(arguments, QStringLiteral("Applying"), killAt, delayMs, failure, outcome.finishedFirst)) {
        outcome.failures << failure;
        return outcome;
    }

    // What the kill left, read from the disk: a photo is touched when its old name is gone or its
    // tags changed.
    const QMap<QString, QString> afterKill = folderTags(photos());
    QSet<QString> touched;
    for (auto photo = before.cbegin(); photo != before.cend(); ++photo) {
        // A missing name gives a null string, which differs from any stored tags, so this one test
        // catches both renamed and rewritten files.
        if (afterKill.value(photo.key()) != photo.value())
            touched.insert(photo.key());
    }
    // Counted in shots, not files, because it is compared with photoCount and with the number in
    // the program's message.
    outcome.touched = shotsOf(touched);
    if (outcome.finishedFirst)
        return checkedAfterUndo(before, std::move(outcome));
    // The sidecars the batch creates are not in `before`, so they do not count as touched.
    if (touched.isEmpty()) {
        // Killed before its first write: nothing to answer and nothing to undo.
        const Result nothing = run({QStringLiteral("undo"), QStringLiteral("--dry-run")});
        if (nothing.exitCode != 2 || !nothing.err.contains(QStringLiteral("There is no batch to undo.")))
            outcome.failures << QStringLiteral("undo with nothing touched: exit %1, %2").arg(nothing.exitCode).arg(nothing.err);
        return checkedAgainst(before, std::move(outcome));
    }

    // Repeats the same `apply` before any undo: an interrupted batch must make it stop with exit
    // code 1. With 4 of 12 shots touched, the message has to say "after 4 of 12 photos".
    const Result refused = run(arguments);
    // Killed after its last photo, once the undo log was written: nothing is interrupted, and
    // the ordinary undo must bring everything back.
    if (outcome.touched == photoCount && !refused.err.contains(QStringLiteral("interrupted"))) {
        outcome.finishedFirst = true;
        return checkedAfterUndo(before, std::move(outcome));
    }
    const QString message = QStringLiteral("The last batch was interrupted after %1 of %2 photos.")
                                .arg(outcome.touched)
                                .arg(photoCount);
    if (refused.exitCode != 1 || !refused.err.contains(message))
        outcome.failures << QStringLiteral("apply after the kill: exit %1, %2").arg(refused.exitCode).arg(refused.err);
    const Result listed = run({QStringLiteral("undo"), QStringLiteral("--dry-run")});
    // A sidecar the batch made and wrote goes back to its first name with the rest.
    QSet<QString> listedNames = restoredNames(listed.out);
    // `touched` holds only names from `before`, so a listed sidecar made by the batch would make
    // the two sets differ. The failure text below still prints the full list.
    listedNames.removeIf([&](const QString& name) { return !touched.contains(name) && isMadeSidecar(name, before); });
    if (listedNames != touched) {
        outcome.failures << QStringLiteral("recovery lists %1, the disk shows %2 touched")
                                .arg(QStringList(restoredNames(listed.out).values()).join(QLatin1Char(',')),
                                     QStringList(touched.values()).join(QLatin1Char(',')));
    }
    return checkedAfterUndo(before, std::move(outcome));
}

KillRun BatchKillScenario::checkedAfterUndo(const QMap<QString, QString>& before, KillRun outcome) const
{
    const Result undone = run({QStringLiteral("undo")});
    if (undone.exitCode != 0)
        outcome.failures << QStringLiteral("undo: exit %1, %2").arg(undone.exitCode).arg(undone.err);
    return checkedAgainst(before, std::move(outcome));
}

KillRun BatchKillScenario::checkedAgainst(const QMap<QString, QString>& before, KillRun outcome) const
{
    const QMap<QString, QString> after = folderTags(photos());
    QStringList present = entries(photos());
    present.removeIf([&](const QString& name) { return isMadeSidecar(name, before); });
    // QDir sorts without regard to case, while the keys of `before` are in case-sensitive order:
    // photo_03.NEF comes before photo_03.jpg there. Without this sort, equal lists could compare
    // as different.
    std::sort(present.begin(), present.end());
    if (present != QStringList(before.keys()))
        outcome.failures << QStringLiteral("the folder holds %1").arg(entries(photos()).join(QLatin1Char(',')));
    for (auto photo = before.cbegin(); photo != before.cend(); ++photo) {
        if (after.value(photo.key()) != photo.value())
            outcome.failures << QStringLiteral("%1 did not come back as it was").arg(photo.key());
        else
            ++outcome.checked;
    }
    return outcome;
}

KillRun BatchKillScenario::killUndo(int photoCount, int killAt, int delayMs)
{
    KillRun outcome;
    preparePhotos(photoCount);
    const QMap<QString, QString> before = folderTags(photos());
    const QStringList arguments = applyArguments(before);
    const Result applied = run(arguments);
    if (applied.exitCode != 0) {
        outcome.failures << QStringLiteral("apply: exit %1, %2").arg(applied.exitCode).arg(applied.err);
        return outcome;
    }
    QString failure;
    if (!runAndKill({QStringLiteral("undo")}, QStringLiteral("Undoing"), killAt, delayMs, failure,
                    outcome.finishedFirst)) {
        outcome.failures << failure;
        return outcome;
    }
    // The apply above completed, so every shot counts as touched without comparing the disk.
    outcome.touched = photoCount;
    if (outcome.finishedFirst)
        return checkedAgainst(before, std::move(outcome));
    // Killed after its last photo, once the journal was removed: nothing is interrupted. The apply
    // then runs, and the undo below takes it back.
    const QMap<QString, QString> afterKill = folderTags(photos());
    const bool allBack = std::all_of(before.keyValueBegin(), before.keyValueEnd(),
                                     [&](const auto& photo) { return afterKill.value(photo.first) == photo.second; });
    const Result refused = run(arguments);
    // Both conditions are needed: if all photos are back but the program still reports an
    // interruption, the next branch checks that answer instead.
    if (allBack && !refused.err.contains(QStringLiteral("interrupted")))
        outcome.finishedFirst = true;
    else if (refused.exitCode != 1 || !refused.err.contains(QStringLiteral("The last undo was interrupted after ")))
        outcome.failures << QStringLiteral("apply after the kill: exit %1, %2").arg(refused.exitCode).arg(refused.err);
    // Needed in both cases: it finishes the interrupted undo, or takes back the `apply` that has
    // just gone through.
    const Result resumed = run({QStringLiteral("undo")});
    if (resumed.exitCode != 0)
        outcome.failures << QStringLiteral("resumed undo: exit %1, %2").arg(resumed.exitCode).arg(resumed.err);
    return checkedAgainst(before, std::move(outcome));
}

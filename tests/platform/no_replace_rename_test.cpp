/*
 * Checks a rename that must leave whatever is at the target alone. Some tests work on real files
 * in a temporary folder, by the system's own rename and by a fallback forced through one swapped
 * call. Others hand the rename a fake system that records each request and returns prepared
 * answers, which pins the order of the calls and the point where they stop. Success is an empty
 * optional and failure is a message; the data rows write success as an empty string, and the test
 * bodies translate it.
 */
#include "platform/no_replace_rename.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace testing_support;

namespace {

// What sits at the target before the rename.
enum class Occupant { nothing, file, folder, danglingLink, linkToFile, linkToFolder };

// The rename as the system does it, or with renameat2 answering as on a file system that cannot
// rename without replacing, so that the link-and-unlink way runs on the real file system.
enum class Route { system, linkFallback };

// Renames real files by either route. The fallback starts from the real system calls and swaps
// only the first, so the link, the unlink and the error texts still come from the system.
std::optional<QString> renameBy(Route route, const QString& from, const QString& to)
{
    if (route == Route::system)
        return renameWithoutReplacing(from, to);
    rename_calls::Posix calls = rename_calls::systemCalls();
    // The answer has to be one that leads on to the link: EEXIST or EACCES would end the rename
    // here, as the rows of posixSteps show.
    calls.renameNoReplace = [](const QByteArray&, const QByteArray&) { return EINVAL; };
    return rename_calls::renameOnPosix(from, to, calls);
}

// Puts the kind of an entry and its content or link target into one text, so that a single
// comparison before and after a rename notices a change in either.
QString entrySummary(const QString& path)
{
    const QFileInfo info(path);
    // Links are asked about first because isDir() and isFile() follow them: a link to a folder
    // would otherwise read as a folder, and a dangling link as nothing.
    if (info.isSymLink())
        return "link to " + info.symLinkTarget();
    if (info.isDir())
        return "folder";
    if (info.isFile())
        return "file " + QString::fromUtf8(readFile(path));
    return "nothing";
}

// Repeats the unit until the name has the given number of UTF-8 bytes. The division rounds down,
// so the number should be a multiple of the unit's size: 256 bytes of a two-byte letter give 128
// letters.
QString longName(int bytes, const QString& unit = "x")
{
    const int unitBytes = int(unit.toUtf8().size());
    return QString(unit).repeated(bytes / unitBytes);
}

// A record of the calls a fake system receives, and the answers it gives, in order.
struct FakePosix {
    QStringList calls;
    // The answers are errno values, with 0 for success.
    int renameAnswer = 0;
    int linkAnswer = 0;
    QList<int> unlinkAnswers;

    // The functions handed out keep a pointer to this object, so it must stay alive and in place
    // for as long as they are used. The caller reads the record from the same object afterwards.
    rename_calls::Posix interface()
    {
        return {
            .renameNoReplace =
                [this](const QByteArray& from, const QByteArray& to) {
                    calls << "renameNoReplace " + from + " " + to;
                    return renameAnswer;
                },
            .link =
                [this](const QByteArray& from, const QByteArray& to) {
                    calls << "link " + from + " " + to;
                    return linkAnswer;
                },
            .unlink =
                [this](const QByteArray& path) {
                    calls << "unlink " + path;
                    // Each prepared answer is used once, from the front; when none are left, the
                    // removal succeeds.
                    return unlinkAnswers.isEmpty() ? 0 : unlinkAnswers.takeFirst();
                },
            .errorText = [](int error) { return "error " + QString::number(error); },
        };
    }
};

// The Windows counterpart has a single call to answer. It writes the flags into the record next to
// both paths, so a row fails if a flag is added as well as when a path is changed.
struct FakeWindows {
    QStringList calls;
    unsigned long answer = 0;

    rename_calls::Windows interface()
    {
        return {
            .moveFile =
                [this](const std::wstring& from, const std::wstring& to, unsigned long flags) {
                    calls << QString::fromStdWString(from) + " -> " + QString::fromStdWString(to) +
                                 " flags " + QString::number(flags);
                    return answer;
                },
            .errorText = [](unsigned long error) { return "system error " + QString::number(error); },
        };
    }
};

} // namespace

// Lets the columns of the test data hold these enums. The macro has to stand at global scope,
// outside the unnamed namespace that defines them.
Q_DECLARE_METATYPE(Occupant)
Q_DECLARE_METATYPE(Route)

class NoReplaceRenameTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever sits at the target stays as it was and so does the source; a symbolic link at the
    // target is never followed, so nothing appears where it points.
    void neverReplacesAnyEntry_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<Occupant>("occupant");
        QTest::addColumn<QString>("failure"); // empty: renamed

        // Both routes get the same six occupants and the same expected texts, twelve rows in all,
        // so a caller cannot tell from the result which way the rename went.
        for (const Route route : {Route::system, Route::linkFallback}) {
            const char* way = route == Route::system ? "system" : "link fallback";
            QTest::addRow("%s: free name", way) << route << Occupant::nothing << "";
            // This is the C library's text for EEXIST; the error passes through the real errorText
            // on both routes.
            QTest::addRow("%s: file", way) << route << Occupant::file << "File exists";
            QTest::addRow("%s: folder", way) << route << Occupant::folder << "File exists";
            QTest::addRow("%s: dangling link", way) << route << Occupant::danglingLink << "File exists";
            QTest::addRow("%s: link to a file", way) << route << Occupant::linkToFile << "File exists";
            QTest::addRow("%s: link to a folder", way) << route << Occupant::linkToFolder << "File exists";
        }
    }

    // Places the occupant, notes the state of the target and of the folder that links lead to,
    // renames, and compares with the notes. A failed rename must leave both names as they were; a
    // successful one must move the content.
    void neverReplacesAnyEntry()
    {
        QFETCH(Route, route);
        QFETCH(Occupant, occupant);
        QFETCH(QString, failure);

        QTemporaryDir dir;
        const QString from = dir.filePath("a.jpg");
        const QString to = dir.filePath("b.jpg");
        const QString elsewhere = dir.filePath("elsewhere");
        writeFile(from, "photo a");
        switch (occupant) {
        case Occupant::nothing:
            break;
        case Occupant::file:
            writeFile(to, "photo b");
            break;
        case Occupant::folder:
            QVERIFY(QDir().mkdir(to));
            break;
        case Occupant::danglingLink:
            // Neither the file nor its folder exists, so the target name is taken although nothing
            // can be opened through it.
            QVERIFY(QFile::link(elsewhere + "/gone.jpg", to));
            break;
        case Occupant::linkToFile:
            writeFile(elsewhere + "/c.jpg", "photo c");
            QVERIFY(QFile::link(elsewhere + "/c.jpg", to));
            break;
        case Occupant::linkToFolder:
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QFile::link(elsewhere, to));
            break;
        }
        // Noted before the rename, as nothing could be compared later. For occupants that never
        // create the other folder its listing is empty, and it must still be empty afterwards.
        const QString occupantBefore = entrySummary(to);
        const QStringList elsewhereBefore =
            QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const auto result = renameBy(route, from, to);

        if (failure.isEmpty()) {
            QCOMPARE(result, std::nullopt);
            QCOMPARE(entrySummary(from), QStringLiteral("nothing"));
            QCOMPARE(entrySummary(to), QStringLiteral("file photo a"));
        } else {
            QCOMPARE(result, std::optional<QString>(failure));
            QCOMPARE(entrySummary(from), QStringLiteral("file photo a"));
            QCOMPARE(entrySummary(to), occupantBefore);
        }
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), elsewhereBefore);
        // Looks for the source in the folder's own listing: it must be there exactly when a
        // failure was expected, and gone after a successful rename.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).contains("a.jpg"),
                 !failure.isEmpty());
    }

    // The target is free here, so only the source can cause the error. On the fallback route the
    // swapped call knows nothing of the missing file, so the message has to come from a later
    // step.
    void missingSourceIsReported()
    {
        QTemporaryDir dir;
        for (const Route route : {Route::system, Route::linkFallback}) {
            const auto result = renameBy(route, dir.filePath("gone.jpg"), dir.filePath("b.jpg"));
            QCOMPARE(result, std::optional<QString>("No such file or directory"));
            QCOMPARE(entrySummary(dir.filePath("b.jpg")), QStringLiteral("nothing"));
        }
    }

    // Names the rename refuses before asking the system: the source stays, nothing is created.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure"); // empty: renamed

        // The NUL is added as a QChar because a plain string literal would end at it and leave
        // just "b".
        QTest::newRow("NUL") << QString("b") + QChar(0) + ".jpg"
                             << "The new name contains the control character U+0000";
        // Also added as a QChar: in a literal, the hex escape would take the following b as one
        // more digit and give U+001B.
        QTest::newRow("start of heading") << QString(QChar(1)) + "b.jpg"
                                          << "The new name contains the control character U+0001";
        QTest::newRow("line feed") << "b\n.jpg"
                                   << "The new name contains the control character U+000A";
        QTest::newRow("tab") << "b\t.jpg"
                             << "The new name contains the control character U+0009";
        QTest::newRow("unit separator") << QString("b") + QChar(0x1F) + ".jpg"
                                        << "The new name contains the control character U+001F";
        QTest::newRow("delete") << QString("b") + QChar(0x7F) + ".jpg"
                                << "The new name contains the control character U+007F";
        QTest::newRow("empty") << ""
                               << "The new name is empty";
        // 252 letters and the four characters of ".jpg" make 256 bytes, one more than the limit.
        QTest::newRow("256 bytes") << longName(252) + ".jpg"
                                   << "The new name is 256 bytes long; the file system allows at most 255";
        // The limit counts UTF-8 bytes, not letters: 128 letters of two bytes each are refused,
        // although 128 is far below 255.
        QTest::newRow("128 two-byte letters")
            << longName(256, QString::fromUtf8("é"))
            << "The new name is 256 bytes long; the file system allows at most 255";
        // 251 and 4 make exactly 255 bytes, which is still allowed.
        QTest::newRow("255 bytes") << longName(251) + ".jpg"
                                   << "";
        // The doubled backslash puts the four plain characters \x00 into the name. They only look
        // like an escape, so they must neither be refused nor turned into a NUL.
        QTest::newRow("non-Latin letters and escape-like text")
            << QString::fromUtf8("東京 \\x00 ü.jpg") << "";
    }

    // Gives each name to the real rename and to posixFileNameProblem(), which must agree on the
    // verdict and on the wording. A change to a rule therefore has to reach both.
    void refusedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, failure);

        QTemporaryDir dir;
        const QString from = dir.filePath("a.jpg");
        writeFile(from, "photo a");

        // With the empty name the target is the folder's path and a closing slash, and this must
        // be reported as an empty name.
        const auto result = renameWithoutReplacing(from, dir.path() + "/" + name);

        if (failure.isEmpty()) {
            QCOMPARE(result, std::nullopt);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
            QCOMPARE(posixFileNameProblem(name), std::nullopt);
        } else {
            QCOMPARE(result, std::optional<QString>(failure));
            // The System filter adds dangling links and special files to the listing, so a stray
            // entry of those kinds would show up too.
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                     QStringList{"a.jpg"});
            QCOMPARE(readFile(from), QByteArray("photo a"));
            QCOMPARE(posixFileNameProblem(name), std::optional<QString>(failure));
        }
    }

    // A C call would stop reading at the NUL and act on "/p/a", a different file. The refusal must
    // therefore come before the first call, which the empty record proves.
    void nulInTheSourcePathIsRefused()
    {
        FakePosix system;
        const auto result =
            rename_calls::renameOnPosix(QString("/p/a") + QChar(0) + ".jpg", "/p/b.jpg", system.interface());
        QCOMPARE(result, std::optional<QString>("The path contains a NUL character"));
        QCOMPARE(system.calls, QStringList{});
    }

    // The steps of the POSIX rename: the no-replace rename, and where the file system cannot do
    // that, a hard link to the new name and then the removal of the old one.
    void posixSteps_data()
    {
        QTest::addColumn<int>("renameAnswer");
        QTest::addColumn<int>("linkAnswer");
        QTest::addColumn<QList<int>>("unlinkAnswers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("failure"); // empty: renamed

        // These texts match what FakePosix records, letter for letter. Each row lists the calls in
        // order, and the list ends where the rename has to stop.
        const QString rename = "renameNoReplace /p/a.jpg /p/b.jpg";
        const QString link = "link /p/a.jpg /p/b.jpg";
        const QString unlinkSource = "unlink /p/a.jpg";
        const QString unlinkTarget = "unlink /p/b.jpg";
        QTest::newRow("renamed") << 0 << 0 << QList<int>{} << QStringList{rename} << "";
        // EEXIST and EACCES are final answers: no link may be tried after them. In these rows only
        // EINVAL and ENOSYS lead on to the fallback.
        QTest::newRow("target taken")
            << EEXIST << 0 << QList<int>{} << QStringList{rename} << "error " + QString::number(EEXIST);
        QTest::newRow("no permission")
            << EACCES << 0 << QList<int>{} << QStringList{rename} << "error " + QString::number(EACCES);
        QTest::newRow("file system without the flag: link, then unlink")
            << EINVAL << 0 << QList<int>{} << QStringList{rename, link, unlinkSource} << "";
        QTest::newRow("kernel without renameat2: link, then unlink")
            << ENOSYS << 0 << QList<int>{} << QStringList{rename, link, unlinkSource} << "";
        // A hard link cannot be made over an existing name, so the fallback keeps the no-replace
        // rule by itself. The source must not be unlinked after a failed link, or its only name
        // would be lost.
        QTest::newRow("link finds the target taken")
            << EINVAL << EEXIST << QList<int>{} << QStringList{rename, link}
            << "error " + QString::number(EEXIST);
        QTest::newRow("file system without hard links: no copy")
            << EINVAL << EPERM << QList<int>{} << QStringList{rename, link}
            << "error " + QString::number(EPERM);
        // The one prepared answer fails the removal of the source, and the removal of the target
        // then succeeds. The error reported is the one from the source, and the file keeps its old
        // name only.
        QTest::newRow("old name cannot go: the new one is taken back")
            << EINVAL << 0 << QList<int>{EACCES} << QStringList{rename, link, unlinkSource, unlinkTarget}
            << "error " + QString::number(EACCES);
    }

    void posixSteps()
    {
        QFETCH(int, renameAnswer);
        QFETCH(int, linkAnswer);
        QFETCH(QList<int>, unlinkAnswers);
        QFETCH(QStringList, calls);
        QFETCH(QString, failure);

        FakePosix system{
            .renameAnswer = renameAnswer, .linkAnswer = linkAnswer, .unlinkAnswers = unlinkAnswers};
        // The folder /p need not exist, since the calls end in the fake.
        const auto result = rename_calls::renameOnPosix("/p/a.jpg", "/p/b.jpg", system.interface());
        QCOMPARE(system.calls, calls);
        QCOMPARE(result, failure.isEmpty() ? std::nullopt : std::optional<QString>(failure));
    }

    // The Windows rename: one MoveFileExW with neither the replace nor the copy flag, native
    // separators, and the same refusals as on Linux (with the NTFS limit of 255 UTF-16 units).
    void windowsMove_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<unsigned long>("answer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("failure"); // empty: renamed

        // Windows error codes, written as numbers so that the test needs no Windows header.
        const unsigned long errorAlreadyExists = 183;
        const unsigned long errorNotSameDevice = 17;
        // Paths go in with forward slashes and must reach the call with backslashes; the
        // backslashes are doubled here only for the string literal.
        QTest::newRow("renamed") << "C:/Photos/a.jpg"
                                 << "C:/Photos/b.jpg" << 0ul
                                 << QStringList{"C:\\Photos\\a.jpg -> C:\\Photos\\b.jpg flags 0"} << "";
        QTest::newRow("target taken")
            << "C:/Photos/a.jpg"
            << "C:/Photos/b.jpg" << errorAlreadyExists
            << QStringList{"C:\\Photos\\a.jpg -> C:\\Photos\\b.jpg flags 0"} << "system error 183";
        QTest::newRow("other volume: no copy")
            << "C:/Photos/a.jpg"
            << "D:/b.jpg" << errorNotSameDevice << QStringList{"C:\\Photos\\a.jpg -> D:\\b.jpg flags 0"}
            << "system error 17";
        // Both leading slashes must survive the conversion, or the path would no longer name a
        // network share.
        QTest::newRow("network share")
            << "//nas/photos/a.jpg"
            << "//nas/photos/b.jpg" << 0ul
            << QStringList{"\\\\nas\\photos\\a.jpg -> \\\\nas\\photos\\b.jpg flags 0"} << "";
        QTest::newRow("NUL in the name")
            << "C:/Photos/a.jpg" << QString("C:/Photos/b") + QChar(0) + ".jpg" << 0ul << QStringList{}
            << "The new name contains the control character U+0000";
        // A backslash separates folders here too, so the name begins after the last one and the
        // control character is its first character.
        QTest::newRow("control character after a backslash")
            << "C:\\Photos\\a.jpg" << QString("C:\\Photos\\") + QChar(0x1B) + "b.jpg" << 0ul << QStringList{}
            << "The new name contains the control character U+001B";
        QTest::newRow("256 characters")
            << "C:/Photos/a.jpg"
            << "C:/Photos/" + longName(252) + ".jpg" << 0ul << QStringList{}
            << "The new name is 256 characters long; the file system allows at most 255";
        // 251 two-byte letters and ".jpg" are 255 UTF-16 units but 506 bytes in UTF-8. The byte
        // limit of the POSIX rows would refuse this name, so the two limits must stay apart.
        const QString twoByteLetters = longName(2 * 251, QString::fromUtf8("é")) + ".jpg";
        QTest::newRow("255 characters of two bytes each")
            << "C:/Photos/a.jpg"
            << "C:/Photos/" + twoByteLetters << 0ul
            << QStringList{"C:\\Photos\\a.jpg -> C:\\Photos\\" + twoByteLetters + " flags 0"} << "";
    }

    // The only move goes to the fake, so the drives and shares in the rows need not exist. Where a
    // name is refused the prepared 0 is never asked for, and the record stays empty.
    void windowsMove()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(unsigned long, answer);
        QFETCH(QStringList, calls);
        QFETCH(QString, failure);

        FakeWindows system{.answer = answer};
        const auto result = rename_calls::renameOnWindows(from, to, system.interface());
        QCOMPARE(system.calls, calls);
        QCOMPARE(result, failure.isEmpty() ? std::nullopt : std::optional<QString>(failure));
    }

    // The check is about the entry itself, not about what it leads to: a dangling link occupies
    // its name just as a file or folder does.
    void directoryEntries()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("file.jpg"), "x");
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling.jpg")));
        QVERIFY(QDir().mkdir(dir.filePath("folder.jpg")));

        QVERIFY(directoryEntryExists(dir.filePath("file.jpg")));
        QVERIFY(directoryEntryExists(dir.filePath("dangling.jpg")));
        QVERIFY(!QFileInfo::exists(dir.filePath("dangling.jpg"))); // what the check must not rely on
        QVERIFY(directoryEntryExists(dir.filePath("folder.jpg")));
        QVERIFY(!directoryEntryExists(dir.filePath("free.jpg")));
        // The part before the NUL names a file that does exist, so a check that let the path end
        // there would answer yes.
        QVERIFY(!directoryEntryExists(dir.filePath("file.jpg") + QChar(0) + "x"));
        // At 300 bytes the name is over the usual limit, so the lookup itself fails; that has to
        // count as no entry.
        QVERIFY(!directoryEntryExists(dir.path() + "/" + longName(300)));
        QVERIFY(!directoryEntryExists(""));
    }
};

QUILLMAR_TEST(NoReplaceRenameTest);
#include "no_replace_rename_test.moc"

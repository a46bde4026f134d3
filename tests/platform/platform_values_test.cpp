/*
 * Pins the fixed names, paths and arguments for Windows and for Linux; both sets are built and
 * checked on whichever system runs the tests.
 */
#include "platform/platform_values.h"
#include "support/test_registry.h"

#include <QTest>

class PlatformValuesTest : public QObject {
    Q_OBJECT

private slots:
    void windowsValues()
    {
        const auto values = windowsPlatformValues();
        QCOMPARE(values.exiftoolFileName, QStringLiteral("exiftool.exe"));
        QCOMPARE(values.systemSearchCommand, QStringLiteral("where"));
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(values.systemSearchNames,
                 (QStringList{"exiftool.exe", "exiftool", "exiftool(-k).exe"}));
        QCOMPARE(values.resourceFolder, QStringLiteral("assets/tools/windows"));
        // The path is put together from the resource folder and the file name, so it changes with
        // either.
        QCOMPARE(values.assetPath(), QStringLiteral("assets/tools/windows/exiftool.exe"));
        QCOMPARE(values.unpackFolderName, QStringLiteral("windows"));
        // Windows has the same first four arguments as Linux. What follows -common_args applies to
        // each command of the session, here the character set of file names.
        QCOMPARE(values.exiftoolSessionArguments,
                 (QStringList{"-stay_open", "True", "-@", "-", "-common_args", "-charset", "filename=utf8"}));
        QCOMPARE(values.fileManagerName, QStringLiteral("File Explorer"));
    }

    void linuxValues()
    {
        const auto values = linuxPlatformValues();
        QCOMPARE(values.exiftoolFileName, QStringLiteral("exiftool"));
        // Linux names no search command, yet still gives a name to look for.
        QVERIFY(values.systemSearchCommand.isEmpty());
        QCOMPARE(values.systemSearchNames, QStringList{"exiftool"});
        QCOMPARE(values.resourceFolder, QStringLiteral("assets/tools/linux"));
        QCOMPARE(values.assetPath(), QStringLiteral("assets/tools/linux/exiftool"));
        QCOMPARE(values.unpackFolderName, QStringLiteral("linux"));
        QCOMPARE(values.exiftoolSessionArguments, (QStringList{"-stay_open", "True", "-@", "-"}));
        QCOMPARE(values.fileManagerName, QStringLiteral("your file manager"));
    }
};

QUILLMAR_TEST(PlatformValuesTest);
#include "platform_values_test.moc"

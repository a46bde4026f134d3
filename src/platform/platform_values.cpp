/*
 * Holds the settings that differ between systems, one function for each, and picks one when the
 * program is built. Both sets are compiled everywhere, so either can be examined on any system.
 */
#include "platform/platform_values.h"

#include <QCoreApplication>

PlatformValues windowsPlatformValues()
{
    // The initialisers must keep the order in which the struct declares its members. With these
    // values assetPath() gives "assets/tools/windows/exiftool.exe". The file manager's name is
    // translated during this call, so a translator installed later does not change it.
    return {
        .exiftoolFileName = QStringLiteral("exiftool.exe"),
        .systemSearchCommand = QStringLiteral("where"),
        .systemSearchNames = {QStringLiteral("exiftool.exe"), QStringLiteral("exiftool"),
                              QStringLiteral("exiftool(-k).exe")},
        .resourceFolder = QStringLiteral("assets/tools/windows"),
        .unpackFolderName = QStringLiteral("windows"),
        .exiftoolSessionArguments = {QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                                     QStringLiteral("-"), QStringLiteral("-common_args"),
                                     QStringLiteral("-charset"), QStringLiteral("filename=utf8")},
        .fileManagerName = QCoreApplication::translate("PlatformValues", "File Explorer"),
    };
}

PlatformValues linuxPlatformValues()
{
    return {
        .exiftoolFileName = QStringLiteral("exiftool"),
        .systemSearchCommand = QString(),
        .systemSearchNames = {QStringLiteral("exiftool")},
        .resourceFolder = QStringLiteral("assets/tools/linux"),
        .unpackFolderName = QStringLiteral("linux"),
        .exiftoolSessionArguments = {QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                                     QStringLiteral("-")},
        .fileManagerName = QCoreApplication::translate("PlatformValues", "your file manager"),
    };
}

PlatformValues currentPlatformValues()
{
#ifdef Q_OS_WIN
    return windowsPlatformValues();
#else
    // Any system other than Windows takes this branch, not Linux alone.
    return linuxPlatformValues();
#endif
}

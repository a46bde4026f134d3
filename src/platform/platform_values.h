#pragma once

#include <QString>
#include <QStringList>

// Every value in which the Windows and Linux builds differ, as plain data.
struct PlatformValues {
    // ExifTool file name looked for next to the program and in the unpack folder.
    QString exiftoolFileName;
    // Command that searches the system (empty: look the names up on PATH instead).
    QString systemSearchCommand;
    // Names tried with the system search, in order.
    QStringList systemSearchNames;
    // Resource folder whose whole content is unpacked, and the unpack sub-folder under "tools".
    QString resourceFolder;
    QString unpackFolderName;
    // Starts ExifTool as a session that reads its commands from standard input. Windows adds
    // "-charset filename=utf8" to every command ("-common_args"): file names arrive as UTF-8
    // lines there, not through the command line.
    QStringList exiftoolSessionArguments;
    // What the user opens to find files, as the empty screen's hint names it.
    QString fileManagerName;

    // "assets/tools/<os>/<exiftool file name>"
    QString assetPath() const { return resourceFolder + QLatin1Char('/') + exiftoolFileName; }
};

PlatformValues windowsPlatformValues();
PlatformValues linuxPlatformValues();
// The values of the system this build runs on.
PlatformValues currentPlatformValues();

// Marker found in the placeholder that stands in for a bundled ExifTool.
inline constexpr const char* placeholderMarker = "PLACEHOLDER_BINARY";

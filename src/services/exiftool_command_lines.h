#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One argument as one line of ExifTool's argument input ("-@"): unchanged when ExifTool reads
// the line back as exactly this text, else as a "#[CSTR]" line with C escapes (a line break, a
// carriage return, white space at either end, a backslash, a leading "#", an empty argument).
// None when no line carries it exactly: ExifTool reads "$" and "@" in a "#[CSTR]" line as "\$"
// and "\@", and a NUL cannot be passed on a command line either.
std::optional<QByteArray> exifToolArgumentLine(const QString& argument);

// The input of one command of a session: "-echo4" with the marker that ends the command's error
// output, the arguments one per line, then "-execute<number>". None when an argument has no line.
std::optional<QByteArray> exifToolCommandInput(const QStringList& arguments, const QString& errorMarker,
                                               qint64 number);

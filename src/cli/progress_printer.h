#pragma once

#include "cli/console.h"

#include <QString>

// Shows how far a step over many photos has come, on standard error: on a terminal one bar that
// is redrawn in place, otherwise one plain line per photo (for logs and pipes).
class ProgressPrinter {
public:
    // label names the step: "Reading", "Applying".
    ProgressPrinter(Console& console, QString label);

    void show(int current, int total, const QString& path);
    // Ends the bar's line so that later output starts on a line of its own.
    void finish();

    // "Applying [#######.............]  3/10  IMG_0003.jpg", the bar `width` marks wide.
    static QString barLine(const QString& label, int current, int total, const QString& fileName,
                           int width = 24);

private:
    Console& console_;
    QString label_;
    int drawnLength_ = 0;
};

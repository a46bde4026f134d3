/*
 * Shows progress as a bar redrawn on one terminal line, or as a full line per call elsewhere.
 * drawnLength_ ties the calls together: show stores the bar's length, and finish ends the line if
 * it is above zero.
 */
#include "cli/progress_printer.h"

#include <QFileInfo>

#include <algorithm>

ProgressPrinter::ProgressPrinter(Console& console, QString label)
    : console_(console), label_(std::move(label))
{
}

void ProgressPrinter::show(int current, int total, const QString& path)
{
    if (!console_.errorsGoToTerminal()) {
        console_.reportLine(QStringLiteral("%1 %2/%3: %4").arg(label_).arg(current).arg(total).arg(path));
        return;
    }
    const QString line = barLine(label_, current, total, QFileInfo(path).fileName());
    // Blanks over whatever a longer previous line left behind.
    const QString padding(std::max(0, drawnLength_ - int(line.size())), QLatin1Char(' '));
    console_.report(QLatin1Char('\r') + line + padding);
    drawnLength_ = int(line.size());
}

void ProgressPrinter::finish()
{
    if (drawnLength_ > 0)
        console_.report(QStringLiteral("\n"));
    drawnLength_ = 0;
}

QString ProgressPrinter::barLine(const QString& label, int current, int total, const QString& fileName,
                                 int width)
{
    // A total of zero gives an empty bar instead of a division by zero. The division rounds down:
    // 3 of 10 at width 24 is 72 / 10 = 7 marks.
    const int filled = total > 0 ? std::clamp(current * width / total, 0, width) : 0;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    const int digits = int(QString::number(total).size());
    return QStringLiteral("%1 [%2] %3/%4  %5").arg(label, bar).arg(current, digits).arg(total).arg(fileName);
}

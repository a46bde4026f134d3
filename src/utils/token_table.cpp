/*
 * Holds the token language's vocabulary as one table, whose rows pair a token's name and help
 * texts with a function that checks its argument and one that computes its value from a
 * TokenContext. The parser finds a row by name and runs its check; the compute function later gets
 * an argument of the form that passed. A compute function returns no value when the photo lacks
 * the data, which is distinct from an empty string. The help text, the Markdown table and the
 * group list are built from the same rows, so their order follows the table.
 */
#include "utils/token_table.h"

#include "utils/metadata_key.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The width is a minimum: 7 in width 3 gives "007", while 1234 in width 3 stays "1234".
QString padded(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

// Looks up at run time a text marked elsewhere with QT_TRANSLATE_NOOP. The context "TokenTable"
// has to be the same in both places, or the lookup finds nothing and the English text comes out.
QString tr(const char* text)
{
    return QCoreApplication::translate("TokenTable", text);
}

// ---- dates ----------------------------------------------------------------------------------

const QStringList& dateParts()
{
    static const QStringList parts{QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day"),
                                   QStringLiteral("hour"), QStringLiteral("minute"), QStringLiteral("second")};
    return parts;
}

// Anything that is not one of the first five names gives the seconds, so callers must pass a name
// from dateParts.
QString datePart(const QDateTime& moment, QStringView part)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (part == u"year")
        return padded(date.year(), 4);
    if (part == u"month")
        return padded(date.month(), 2);
    if (part == u"day")
        return padded(date.day(), 2);
    if (part == u"hour")
        return padded(time.hour(), 2);
    if (part == u"minute")
        return padded(time.minute(), 2);
    return padded(time.second(), 2);
}

// The letters a date format may use after "%", as strftime writes them.
const QString formatLetters = QStringLiteral("YymdHMSBbAaj%");

// Replaces the % codes and copies other characters. For 7 March 2024, "%Y-%m-%d" gives 2024-03-07
// and "%j" gives 067 (31 + 29 + 7). Numbers do not depend on the locale, but month and weekday
// names come from the application's default QLocale.
QString formattedDate(const QDateTime& moment, QStringView format)
{
    const QLocale locale;
    QString result;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" as the last character has no letter to read and is copied as it is; the bounds
        // test comes before the letter is fetched.
        if (format[i] != QLatin1Char('%') || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        const QChar letter = format[++i];
        const QDate date = moment.date();
        const QTime time = moment.time();
        switch (letter.unicode()) {
        case 'Y': result += padded(date.year(), 4); break;
        case 'y': result += padded(date.year() % 100, 2); break;
        case 'm': result += padded(date.month(), 2); break;
        case 'd': result += padded(date.day(), 2); break;
        case 'H': result += padded(time.hour(), 2); break;
        case 'M': result += padded(time.minute(), 2); break;
        case 'S': result += padded(time.second(), 2); break;
        case 'B': result += locale.standaloneMonthName(date.month(), QLocale::LongFormat); break;
        case 'b': result += locale.standaloneMonthName(date.month(), QLocale::ShortFormat); break;
        case 'A': result += locale.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case 'a': result += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case 'j': result += padded(date.dayOfYear(), 3); break;
        // Letters without a case land here and are written without their "%". A code added to
        // formatLetters therefore needs a case here as well, or it passes the check and prints its
        // own letter.
        default: result += letter; break; // "%%"
        }
    }
    return result;
}

// Accepts a bare part name, in lower case, or a format with at least one % code. Requiring the "%"
// catches misspelt parts: "yaer" would otherwise be a format that prints "yaer" for each photo.
std::optional<QString> checkDateArgument(QStringView argument)
{
    if (dateParts().contains(argument))
        return std::nullopt;
    if (!argument.contains(QLatin1Char('%')))
        return QCoreApplication::translate("TokenTable", "Write a date part (year, month, day, hour, minute, second) or a format such as %Y-%m-%d");
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%'))
            continue;
        // The message quotes the format up to and including the bad code: "%Y-%q/%d" fails at
        // index 3 and shows "%Y-%q". A "%" at the very end is refused too.
        if (i + 1 >= argument.size() || !formatLetters.contains(argument[i + 1]))
            return QCoreApplication::translate("TokenTable", "Unknown date format code at the end of \"%1\"; use %Y %y %m %d %H %M %S %B %b %A %a %j or %%")
                .arg(argument.left(i + 2).toString());
        // Skips the letter just checked. Without this the second "%" of "%%" would be taken for
        // the start of a new code.
        ++i;
    }
    return std::nullopt;
}

// Shared by the tokens for the moment of applying and the date taken. An invalid moment gives no
// value, so a fallback after "|" gets its turn.
std::optional<QString> dateValue(const QDateTime& moment, QStringView argument)
{
    if (!moment.isValid())
        return std::nullopt;
    if (dateParts().contains(argument))
        return datePart(moment, argument);
    return formattedDate(moment, argument);
}

// ---- metadata -------------------------------------------------------------------------------

// The value of the first entry whose tag name is the key (letter case and group ignored), else of
// the first whose key contains it. The exact name comes first so that {metadata:author} does not
// stop at "AuthorsPosition".
std::optional<QString> metadataValue(const TextMap* metadata, QStringView rawKey)
{
    const QString key = rawKey.trimmed().toString().toLower();
    // checkMetadataKey lets a key of only spaces through. It is stopped here, because every name
    // contains the empty string and the second loop would return the map's first entry. The result
    // is an empty value, not a missing one.
    if (key.isEmpty())
        return QString();
    if (!metadata)
        return std::nullopt;
    // An exact match ends the search even if its value is blank, unlike in firstTagValue. The
    // loose pass below does not run in that case.
    for (const auto& [name, value] : *metadata) {
        if (tagNameOf(name).compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    // Searches the whole entry name, not just the tag name, and takes the first hit in the map's
    // order. A short key can therefore match an unrelated tag.
    for (const auto& [name, value] : *metadata) {
        if (name.toLower().contains(key))
            return value;
    }
    return std::nullopt;
}

// The first non-blank value among tags of exactly these names (any group, any letter case).
std::optional<QString> firstTagValue(const TextMap* metadata, std::initializer_list<const char*> names)
{
    if (!metadata)
        return std::nullopt;
    // The order of `names` outranks the order of the map: with {"LensModel", "Lens", "LensID"} a
    // filled LensModel wins wherever it stands. Blank entries are passed over, so a later entry or
    // name can still supply the value, which is returned untrimmed.
    for (const char* wanted : names) {
        for (const auto& [name, value] : *metadata) {
            if (tagNameOf(name).compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0 &&
                !value.trimmed().isEmpty())
                return value;
        }
    }
    return std::nullopt;
}

// The parser calls a check only when a colon was written, so reaching this one is already the
// error.
std::optional<QString> checkNothing(QStringView)
{
    return QCoreApplication::translate("TokenTable", "This token takes no argument");
}

// ---- place ----------------------------------------------------------------------------------

const char* const placeGroup = QT_TRANSLATE_NOOP("TokenTable", "Place");

// A coordinate as ExifTool shows it ("48 deg 2' 42.00\" N", "48.045 N", "-11.09") in signed
// decimal degrees; none for anything else.
std::optional<double> degreesOf(const QString& text)
{
    // The anchors at both ends make the whole text match, so trailing words are refused rather
    // than ignored. Minutes, seconds and the hemisphere letter are optional groups.
    static const QRegularExpression form(QStringLiteral(
        "^\\s*([+-]?\\d+(?:\\.\\d+)?)(?:\\s*deg\\s*(\\d+(?:\\.\\d+)?)'?(?:\\s*(\\d+(?:\\.\\d+)?)\"?)?)?\\s*([NSEW])?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Groups that did not take part are empty and convert to 0. For 48 deg 2' 42.00" this is 48 +
    // 2/60 + 42/3600 = 48.045. The sign is left out until the sum is complete, since minutes and
    // seconds must move away from zero: -11 deg 5' 24" is -11.09, not -10.91.
    double degrees = std::abs(match.captured(1).toDouble()) + match.captured(2).toDouble() / 60 +
                     match.captured(3).toDouble() / 3600;
    const QString hemisphere = match.captured(4).toUpper();
    // Tests the text for the minus, because "-0" as a number would not compare as negative and -0
    // deg 30' would come out north or east. A minus together with S or W negates once.
    if (match.captured(1).startsWith(QLatin1Char('-')) || hemisphere == QLatin1String("S") ||
        hemisphere == QLatin1String("W"))
        degrees = -degrees;
    return degrees;
}

// The photo's latitude or longitude: the composite value (which holds its hemisphere), else the
// GPS tag with its reference, else XMP's.
std::optional<QString> coordinate(const TextMap* metadata, const char* name, const char* refName)
{
    if (!metadata)
        return std::nullopt;
    std::optional<double> degrees;
    // Entries with this tag name are tried in the map's order until degreesOf can read one; an
    // unreadable value does not end the search.
    for (const auto& [key, value] : *metadata) {
        if (tagNameOf(key).compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            continue;
        degrees = degreesOf(value);
        // A value that ends in its own letter already has its sign from degreesOf and must not be
        // changed by a reference that may belong to another group.
        if (degrees && !value.contains(QRegularExpression(QStringLiteral("[NSEWnsew]\\s*$")))) {
            // A bare GPS value takes its hemisphere from its reference ("South", "West").
            const auto ref = firstTagValue(metadata, {refName});
            // Negating the absolute value keeps an already negative number negative. So 33.8688
            // and -33.8688 with the reference "South" both give -33.86880. A missing, north or
            // east reference leaves the sign alone.
            if (ref && (ref->startsWith(QLatin1Char('S'), Qt::CaseInsensitive) ||
                        ref->startsWith(QLatin1Char('W'), Qt::CaseInsensitive)))
                degrees = -std::abs(*degrees);
        }
        if (degrees)
            break;
    }
    if (!degrees)
        return std::nullopt;
    // Five decimals with a point in any locale, padded with zeros: 48.045 is written 48.04500.
    return QString::number(*degrees, 'f', 5);
}

// Metres above sea level, whole: "550 m Above Sea Level" gives 550, "12 m Below Sea Level" -12.
std::optional<QString> altitude(const TextMap* metadata)
{
    const auto value = firstTagValue(metadata, {"GPSAltitude"});
    if (!value)
        return std::nullopt;
    // Anchored at the start only, so the unit and the words after the number are allowed.
    static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = number.match(*value);
    if (!match.hasMatch())
        return std::nullopt;
    double metres = match.captured(1).toDouble();
    const auto ref = firstTagValue(metadata, {"GPSAltitudeRef"});
    // Below sea level may be said in the value itself or in the reference, where Exif's raw code
    // for it is 1. As with coordinates, the absolute value prevents a double negation.
    if (value->contains(QStringLiteral("Below"), Qt::CaseInsensitive) ||
        (ref && (ref->contains(QStringLiteral("Below"), Qt::CaseInsensitive) || ref->trimmed() == QLatin1String("1"))))
        metres = -std::abs(metres);
    // Rounds to the nearest metre after the sign is set: "12.6 m" with the reference "1" becomes
    // -12.6 and then -13.
    return QString::number(qRound64(metres));
}

// Builds a row of the place group that takes no argument and offers its example as its only chip.
// `compute` is a plain function pointer, so the lambdas passed in cannot capture anything and must
// take what they need from the context.
TokenDefinition placeToken(const char* name, const char* description, const QString& example,
                           std::optional<QString> (*compute)(QStringView, const TokenContext&))
{
    return {.name = QLatin1String(name), .group = placeGroup, .description = description, .example = example,
            .chips = {example}, .checkArgument = checkNothing, .compute = compute};
}

std::optional<QString> checkMetadataKey(QStringView key)
{
    if (key.isEmpty())
        return QCoreApplication::translate("TokenTable", "Write the tag's name after \"metadata:\", for example {metadata:City}");
    return std::nullopt;
}

// Uses the same parser as the token's compute function, so a form accepted while typing is also
// readable when the names are made.
std::optional<QString> checkCounter(QStringView argument)
{
    if (parseCounterForm(argument))
        return std::nullopt;
    return QCoreApplication::translate("TokenTable", "Write a width, then any of :day, :folder, :taken, :start=N (for example 3:day:taken)");
}

// readsPhotoMetadata compares these pointers, not their text. A row has to use the constant
// itself; a second literal with the same words need not have the same address.
const char* const dateGroup = QT_TRANSLATE_NOOP("TokenTable", "Date of applying");
const char* const takenGroup = QT_TRANSLATE_NOOP("TokenTable", "Date taken");
const char* const counterGroup = QT_TRANSLATE_NOOP("TokenTable", "Counters");
const char* const fileGroup = QT_TRANSLATE_NOOP("TokenTable", "File");
const char* const metadataGroup = QT_TRANSLATE_NOOP("TokenTable", "Metadata");

using Compute = std::optional<QString> (*)(QStringView, const TokenContext&);

// Row for one part of the moment of applying. The written form serves as both example and chip,
// and an argument is refused because the name already selects the part.
TokenDefinition datePartToken(const char* name, const char* description, Compute compute)
{
    const QString token = QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}');
    return {.name = QLatin1String(name), .group = dateGroup, .description = description,
            .example = token, .chips = {token}, .checkArgument = checkNothing, .compute = compute};
}

// Row order is visible to users: help and Markdown list the rows as they stand here, and
// tokenGroups orders groups by their first row. Names must be unique, since the lookup stops at
// the first match.
QList<TokenDefinition> buildTable()
{
    QList<TokenDefinition> table;
    table << datePartToken("year", QT_TRANSLATE_NOOP("TokenTable", "year of the moment of applying, 4 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"year"); });
    table << datePartToken("month", QT_TRANSLATE_NOOP("TokenTable", "month of the moment of applying, 2 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"month"); });
    table << datePartToken("day", QT_TRANSLATE_NOOP("TokenTable", "day of the moment of applying, 2 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"day"); });
    table << datePartToken("hour", QT_TRANSLATE_NOOP("TokenTable", "hour of the moment of applying, 2 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"hour"); });
    table << datePartToken("minute", QT_TRANSLATE_NOOP("TokenTable", "minute of the moment of applying, 2 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"minute"); });
    table << datePartToken("second", QT_TRANSLATE_NOOP("TokenTable", "second of the moment of applying, 2 digits"),
                           [](QStringView, const TokenContext& c) { return dateValue(c.now, u"second"); });

    // Has the same check and formatting as {taken:...}; the two rows differ in the moment they
    // read. The argument is required, so a bare {now} is refused by the parser.
    table << TokenDefinition{
        .name = QStringLiteral("now"),
        .argumentForm = QStringLiteral("FORMAT"),
        .argumentRequired = true,
        .group = dateGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the moment of applying; FORMAT is a part (year, month, day, hour, minute, "
                                          "second) or codes: %Y %y %m %d %H %M %S %B (month name) %b %A (weekday) %a %j %%"),
        .example = QStringLiteral("{now:%Y-%m-%d}"),
        .chips = {QStringLiteral("{now:%Y-%m-%d}")},
        .checkArgument = checkDateArgument,
        .compute = [](QStringView argument, const TokenContext& c) { return dateValue(c.now, argument); },
    };
    table << TokenDefinition{
        .name = QStringLiteral("taken"),
        .argumentForm = QStringLiteral("FORMAT"),
        .argumentRequired = true,
        .group = takenGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "when the photo was taken (DateTimeOriginal, else CreateDate, else the "
                                          "file's time before the batch); FORMAT as for {now:FORMAT}"),
        .example = QStringLiteral("{taken:%d %B %Y}"),
        .chips = {QStringLiteral("{taken:year}"), QStringLiteral("{taken:month}"), QStringLiteral("{taken:day}"),
                  QStringLiteral("{taken:hour}"), QStringLiteral("{taken:minute}"), QStringLiteral("{taken:second}"),
                  QStringLiteral("{taken:%Y-%m-%d}")},
        .checkArgument = checkDateArgument,
        .compute = [](QStringView argument, const TokenContext& c) { return dateValue(c.taken, argument); },
    };
    // The argument is optional here: {sequence} alone is valid, whereas {sequence:} is refused
    // because an empty width is no counter form.
    table << TokenDefinition{
        .name = QStringLiteral("sequence"),
        .argumentForm = QStringLiteral("WIDTH[:day|:folder][:taken][:start=N]"),
        .group = counterGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the photo's number in the batch, padded to WIDTH digits; :day starts "
                                          "again for each day taken, :folder for each folder; :taken numbers "
                                          "in the order the photos were taken; :start=N begins at N"),
        .example = QStringLiteral("{sequence:3:day:taken}"),
        .chips = {QStringLiteral("{sequence}"), QStringLiteral("{sequence:2}"), QStringLiteral("{sequence:3}"),
                  QStringLiteral("{sequence:3:day:taken}"), QStringLiteral("{sequence:3:folder}")},
        .checkArgument = checkCounter,
        .compute = [](QStringView argument, const TokenContext& c) -> std::optional<QString> {
            // Without an argument the number is written unpadded, counted over the batch in its
            // own order.
            if (argument.isEmpty())
                return QString::number(c.numbers.batch);
            const std::optional<CounterForm> counter = parseCounterForm(argument);
            if (!counter)
                return std::nullopt;
            // The counted number is shifted so that number 1 becomes `start`:
            // {sequence:3:start=10} with the number 3 gives 10 - 1 + 3 = 12, written "012". The
            // sum is done in 64 bits because a start near the largest int would overflow.
            const qint64 number = qint64(counter->start) - 1 + c.numbers.number(counter->scope, counter->byTaken);
            return padded(number, counter->width);
        },
    };
    // The parser refuses this token in template values because of inTemplateValues; rename
    // patterns can use it.
    table << TokenDefinition{
        .name = QStringLiteral("title"),
        .group = fileGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the title the template writes, else the photo's title, else its "
                                          "current name (rename patterns only)"),
        .example = QStringLiteral("{title}"),
        .inTemplateValues = false,
        .chips = {QStringLiteral("{title}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) -> std::optional<QString> { return c.title; },
    };
    table << TokenDefinition{
        .name = QStringLiteral("filename"),
        .group = fileGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable", "the photo's name before the batch, without its extension"),
        .example = QStringLiteral("{filename}"),
        .chips = {QStringLiteral("{filename}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) -> std::optional<QString> {
            // Only the last dot counts, so "a.b.jpg" gives "a.b". A dot at index 0 is no
            // extension: ".hidden" stays whole instead of becoming empty.
            const qsizetype dot = c.fileName.lastIndexOf(QLatin1Char('.'));
            return dot > 0 ? c.fileName.left(dot) : c.fileName;
        },
    };
    table << TokenDefinition{
        .name = QStringLiteral("original"),
        .group = fileGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the camera's name of the photo kept at its first rename "
                                          "(PreservedFileName), else its name now; without its extension"),
        .example = QStringLiteral("{original}"),
        .chips = {QStringLiteral("{original}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) -> std::optional<QString> {
            // A missing tag falls back to the current name here, and a tag that holds only white
            // space does so in the next step. Either way the extension is cut afterwards:
            // "IMG_0001.CR2" gives "IMG_0001".
            QString name = metadataValue(c.metadata, u"PreservedFileName").value_or(c.fileName).trimmed();
            if (name.isEmpty())
                name = c.fileName;
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            return dot > 0 ? name.left(dot) : name;
        },
    };
    table << TokenDefinition{
        .name = QStringLiteral("folder"),
        .group = fileGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable", "the name of the folder that holds the photo"),
        .example = QStringLiteral("{folder}"),
        .chips = {QStringLiteral("{folder}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) -> std::optional<QString> {
            // Takes what follows the last slash: "/photos/Rome" gives "Rome". A path that ends in
            // a slash would give an empty name.
            return QFileInfo(c.folder).fileName();
        },
    };
    // The one token that reaches tags by a free key. Its lookup falls back to partial names, which
    // the fixed tokens below do not.
    table << TokenDefinition{
        .name = QStringLiteral("metadata"),
        .argumentForm = QStringLiteral("KEY"),
        .argumentRequired = true,
        .group = metadataGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the value of the tag named KEY (any group, any letter case), else of "
                                          "the first tag whose name contains it"),
        .example = QStringLiteral("{metadata:City|metadata:Location|\"no city\"}"),
        .chips = {QStringLiteral("{metadata:author}"), QStringLiteral("{metadata:camera model}"),
                  QStringLiteral("{metadata:iso}"), QStringLiteral("{metadata:lensmodel}"),
                  QStringLiteral("{metadata:datetimeoriginal}"), QStringLiteral("{metadata:City}")},
        .checkArgument = checkMetadataKey,
        .compute = [](QStringView argument, const TokenContext& c) { return metadataValue(c.metadata, argument); },
    };
    table << TokenDefinition{
        .name = QStringLiteral("make"),
        .group = metadataGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable", "the camera's maker (Make)"),
        .example = QStringLiteral("{make}"),
        .chips = {QStringLiteral("{make}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) { return firstTagValue(c.metadata, {"Make"}); },
    };
    // Matches the tag name exactly. {metadata:model} may settle for a name that merely contains
    // "model", such as LensModel, when there is no Model tag; {model} then has no value.
    table << TokenDefinition{
        .name = QStringLiteral("model"),
        .group = metadataGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable", "the camera's model (Model)"),
        .example = QStringLiteral("{model}"),
        .chips = {QStringLiteral("{model}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) { return firstTagValue(c.metadata, {"Model"}); },
    };
    // The names are tried from left to right, and a blank one counts as missing.
    table << TokenDefinition{
        .name = QStringLiteral("serial"),
        .group = metadataGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable",
                                          "the camera body's serial number (SerialNumber, BodySerialNumber, "
                                          "InternalSerialNumber)"),
        .example = QStringLiteral("{serial}"),
        .chips = {QStringLiteral("{serial}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) {
            return firstTagValue(c.metadata, {"SerialNumber", "BodySerialNumber", "InternalSerialNumber"});
        },
    };
    table << TokenDefinition{
        .name = QStringLiteral("lens"),
        .group = metadataGroup,
        .description = QT_TRANSLATE_NOOP("TokenTable", "the lens (LensModel, else Lens, else LensID)"),
        .example = QStringLiteral("{lens}"),
        .chips = {QStringLiteral("{lens}")},
        .checkArgument = checkNothing,
        .compute = [](QStringView, const TokenContext& c) {
            return firstTagValue(c.metadata, {"LensModel", "Lens", "LensID"});
        },
    };
    // Both coordinates pass their own reference tag, which is used only for a value without a
    // hemisphere letter.
    table << placeToken("latitude",
                        QT_TRANSLATE_NOOP("TokenTable", "latitude in decimal degrees, south negative (GPSLatitude)"),
                        QStringLiteral("{latitude}"), [](QStringView, const TokenContext& c) {
                            return coordinate(c.metadata, "GPSLatitude", "GPSLatitudeRef");
                        });
    table << placeToken("longitude",
                        QT_TRANSLATE_NOOP("TokenTable", "longitude in decimal degrees, west negative (GPSLongitude)"),
                        QStringLiteral("{longitude}"), [](QStringView, const TokenContext& c) {
                            return coordinate(c.metadata, "GPSLongitude", "GPSLongitudeRef");
                        });
    table << placeToken("altitude",
                        QT_TRANSLATE_NOOP("TokenTable", "altitude in whole metres, below sea level negative (GPSAltitude)"),
                        QStringLiteral("{altitude}"),
                        [](QStringView, const TokenContext& c) { return altitude(c.metadata); });
    // LocationCreatedCity supplies the value only if the two names before it are missing or blank;
    // the place tokens below use their lists in the same way.
    table << placeToken("city", QT_TRANSLATE_NOOP("TokenTable", "the city (City, else LocationShownCity)"),
                        QStringLiteral("{city}"), [](QStringView, const TokenContext& c) {
                            return firstTagValue(c.metadata, {"City", "LocationShownCity", "LocationCreatedCity"});
                        });
    table << placeToken("sublocation",
                        QT_TRANSLATE_NOOP("TokenTable", "the place within the city (Sub-location, else Location)"),
                        QStringLiteral("{sublocation}"), [](QStringView, const TokenContext& c) {
                            return firstTagValue(c.metadata, {"Sub-location", "Location", "LocationShownSublocation"});
                        });
    table << placeToken("state",
                        QT_TRANSLATE_NOOP("TokenTable", "the state or province (State, else Province-State)"),
                        QStringLiteral("{state}"), [](QStringView, const TokenContext& c) {
                            return firstTagValue(c.metadata, {"State", "Province-State", "LocationShownProvinceState"});
                        });
    table << placeToken("country",
                        QT_TRANSLATE_NOOP("TokenTable",
                                          "the country (Country, else Country-PrimaryLocationName)"),
                        QStringLiteral("{country}"), [](QStringView, const TokenContext& c) {
                            return firstTagValue(c.metadata,
                                                 {"Country", "Country-PrimaryLocationName", "LocationShownCountryName"});
                        });
    table << placeToken("countrycode",
                        QT_TRANSLATE_NOOP("TokenTable", "the country's code (CountryCode, else Country-PrimaryLocationCode)"),
                        QStringLiteral("{countrycode}"), [](QStringView, const TokenContext& c) {
                            return firstTagValue(c.metadata, {"CountryCode", "Country-PrimaryLocationCode",
                                                              "LocationShownCountryCode"});
                        });
    return table;
}

// An unescaped "|" would end the table cell. Token examples with fallbacks contain it, as in
// {metadata:City|metadata:Location}.
QString markdownCell(const QString& text)
{
    QString cell = text;
    cell.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    return cell;
}

// The escape is needed inside the backticks as well, because Markdown tables split cells at "|"
// before code spans are read.
QString codeCell(const QString& text)
{
    return QLatin1Char('`') + markdownCell(text) + QLatin1Char('`');
}

} // namespace

// Picks one of six counters kept for the photo, by scope and by order. Batch leaves the switch and
// shares the final return.
int SequenceNumbers::number(CounterScope scope, bool byTaken) const
{
    switch (scope) {
    case CounterScope::day:
        return byTaken ? dayByTaken : day;
    case CounterScope::folder:
        return byTaken ? folderByTaken : folder;
    case CounterScope::batch:
        break;
    }
    return byTaken ? batchByTaken : batch;
}

// Built on the first call and never changed afterwards. Parsed tokens keep pointers into this
// list, so its rows must stay where they are for the life of the program.
const QList<TokenDefinition>& tokenTable()
{
    static const QList<TokenDefinition> table = buildTable();
    return table;
}

// Names are matched by exact letter case, so {Year} is unknown; null means no such token.
const TokenDefinition* findTokenDefinition(QStringView name)
{
    for (const TokenDefinition& definition : tokenTable()) {
        if (definition.name == name)
            return &definition;
    }
    // Only "metadata" may be written in any letter case. The inner call passes the exact spelling,
    // which the loop above finds; if that row were renamed or removed, this call would repeat
    // without end.
    if (name.compare(QLatin1String("metadata"), Qt::CaseInsensitive) == 0)
        return findTokenDefinition(u"metadata");
    return nullptr;
}

// Gives the group names untranslated, in the order in which they first appear in the table.
// tokenGroupTitle turns such a name into its title for display.
QStringList tokenGroups()
{
    QStringList groups;
    for (const TokenDefinition& definition : tokenTable()) {
        const QString group = QString::fromLatin1(definition.group);
        if (!groups.contains(group))
            groups << group;
    }
    return groups;
}

QString tokenGroupTitle(const char* group)
{
    return tr(group);
}

QString tokenDescription(const TokenDefinition& definition)
{
    return tr(definition.description);
}

// This list only describes the modifiers; the parser's readModifier has its own list of accepted
// names. A new modifier has to be added to both, or it is either undocumented or refused.
const QList<TokenModifierDefinition>& tokenModifierTable()
{
    static const QList<TokenModifierDefinition> modifiers{
        {QStringLiteral("upper"), QString(), QT_TRANSLATE_NOOP("TokenTable", "capital letters")},
        {QStringLiteral("lower"), QString(), QT_TRANSLATE_NOOP("TokenTable", "small letters")},
        {QStringLiteral("title"), QString(), QT_TRANSLATE_NOOP("TokenTable", "a capital at the start of each word")},
        {QStringLiteral("trim"), QString(), QT_TRANSLATE_NOOP("TokenTable", "no white space at either end")},
        {QStringLiteral("first"), QStringLiteral("N"), QT_TRANSLATE_NOOP("TokenTable", "the first N characters")},
    };
    return modifiers;
}

// Square brackets mark an optional argument: {now:FORMAT} against {sequence[:WIDTH...]}. A token
// without an argument form is just its name in braces.
QString tokenWrittenForm(const TokenDefinition& definition)
{
    QString written = QLatin1Char('{') + definition.name;
    if (!definition.argumentForm.isEmpty())
        written += definition.argumentRequired ? QStringLiteral(":") + definition.argumentForm
                                               : QStringLiteral("[:") + definition.argumentForm + QLatin1Char(']');
    return written + QLatin1Char('}');
}

// Uses the English descriptions directly, not tokenDescription, so the result does not change with
// the interface language.
QString tokenTableMarkdown()
{
    QString text = QStringLiteral("| Token | Example | Gives | In |\n|---|---|---|---|\n");
    for (const TokenDefinition& definition : tokenTable()) {
        QString where;
        if (definition.inRenamePatterns && definition.inTemplateValues)
            where = QStringLiteral("names, values");
        else
            where = definition.inRenamePatterns ? QStringLiteral("names") : QStringLiteral("values");
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(codeCell(tokenWrittenForm(definition)), codeCell(definition.example),
                         markdownCell(QString::fromLatin1(definition.description)), where);
    }
    for (const TokenModifierDefinition& modifier : tokenModifierTable()) {
        QString written = QLatin1Char('>') + modifier.name;
        if (!modifier.argumentForm.isEmpty())
            written += QLatin1Char(':') + modifier.argumentForm;
        // The example replaces the placeholder N by 8, giving {filename>first:8}. It works on a
        // copy, because `written` still has to show N, and it leaves the lower-case modifier names
        // alone.
        const QString example = QStringLiteral("{filename") + QString(written).replace(QLatin1Char('N'), QLatin1Char('8')) +
                                QLatin1Char('}');
        text += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                    .arg(codeCell(written), codeCell(example), QString::fromLatin1(modifier.description),
                         QStringLiteral("names, values"));
    }
    return text;
}

// The same rows as the Markdown table, as indented plain text with translated descriptions.
QString tokenTableHelpText()
{
    QString text;
    for (const TokenDefinition& definition : tokenTable())
        text += QStringLiteral("  %1\n      %2\n").arg(tokenWrittenForm(definition), tokenDescription(definition));
    for (const TokenModifierDefinition& modifier : tokenModifierTable()) {
        const QString written = QLatin1Char('>') + modifier.name +
                                (modifier.argumentForm.isEmpty() ? QString() : QLatin1Char(':') + modifier.argumentForm);
        text += QStringLiteral("  %1\n      %2\n").arg(written, QCoreApplication::translate("TokenTable", modifier.description));
    }
    return text;
}

// Reads WIDTH followed by options separated by colons; none for anything it does not understand.
// "3:day:taken" gives width 3, the day scope and the order of taking. The width cannot be left
// out, so ":day" is refused.
std::optional<CounterForm> parseCounterForm(QStringView argument)
{
    const QList<QStringView> pieces = argument.split(QLatin1Char(':'));
    CounterForm counter;
    const QStringView width = pieces.first();
    if (width.isEmpty())
        return std::nullopt;
    for (const QChar c : width) {
        // isDigit also accepts digits of other scripts, which lie above '9'. Together the tests
        // leave 0 to 9 and also shut out the signs and spaces that toLongLong would take.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    bool ok = false;
    // The limit is applied before the cast to int: 4294967297 would otherwise shrink to 1 rather
    // than to maxSequenceWidth. A number of 20 nines does not fit at all and gives 3.
    const qlonglong number = width.toLongLong(&ok);
    // More digits than a number holds: the width names have always fallen back to.
    counter.width = ok ? int(std::min<qlonglong>(number, maxSequenceWidth)) : 3;
    bool scopeSet = false;
    // Options may come in any order. One scope and one "taken" are allowed: in "3:day:folder" the
    // second scope matches no branch and the form is refused, as is the empty piece in "3::day".
    // If start= is repeated, the last one counts.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringView option = pieces[i];
        if ((option == u"day" || option == u"folder") && !scopeSet) {
            counter.scope = option == u"day" ? CounterScope::day : CounterScope::folder;
            scopeSet = true;
        } else if (option == u"taken" && !counter.byTaken) {
            counter.byTaken = true;
        } else if (option.startsWith(u"start=")) {
            bool startOk = false;
            // Skips the 6 characters of "start=". Zero is allowed; an empty, negative or too large
            // number makes the whole form invalid.
            const int start = option.mid(6).toInt(&startOk);
            if (!startOk || start < 0)
                return std::nullopt;
            counter.start = start;
        } else {
            return std::nullopt;
        }
    }
    return counter;
}

// Decides by the row's group, comparing pointers as noted at the group constants. The title is
// tested by name because it stands in the file group, although its value may come from the photo's
// own title.
bool readsPhotoMetadata(const TokenDefinition& definition)
{
    const char* const group = definition.group;
    return group == takenGroup || group == metadataGroup || group == placeGroup ||
           definition.name == QLatin1String("title");
}

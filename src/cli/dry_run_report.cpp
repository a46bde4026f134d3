/*
 * Plans a batch's renames and resolves the template values for each photo, then prints both as
 * text or as one JSON list. BatchTemplateValues is built on the photo list that the same
 * BatchNaming object derives, which is why a plan entry's batchIndex can be used to ask it for
 * values. Text goes out photo by photo with warnings on standard error, while JSON is collected
 * and printed once after the loop.
 */
#include "cli/dry_run_report.h"

#include "services/batch_naming.h"
#include "services/capture_date.h"
#include "services/template_value_resolver.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

bool printDryRun(Console& console, const QList<PhotoItem>& photos, const MetadataTemplate& metadataTemplate,
                 const QString& pattern, MetadataMergeStrategy strategy, const CodeReplacements& codes,
                 const QDateTime& now, bool json, const RawHandling& rawHandling)
{
    const BatchNaming naming(metadataTemplate.fields, pattern, strategy, codes, rawHandling);
    const QList<PlannedRename> plan = naming.plan(photos, now);
    const BatchTemplateValues values(metadataTemplate.fields, pattern, naming.batchPhotos(photos), codes);
    const bool perPhotoValues = values.resolver().hasVariables();
    bool anyWarning = false;
    ordered_json list = ordered_json::array();
    // The plan and the photo list are read with the same index, so the plan must hold its entries
    // in the order of `photos`.
    for (int index = 0; index < plan.size(); ++index) {
        const PlannedRename& planned = plan[index];
        const PhotoItem& photo = photos[index];
        ResolvedTemplateValues resolved;
        // A present photo with a negative batchIndex has no place in the batch: it gets neither
        // values nor a warning, but its name line or JSON row still appears.
        if (!planned.missing && planned.batchIndex >= 0)
            resolved = values.valuesFor(planned.batchIndex, photo, captureDateOf(photo), now);
        else if (planned.missing)
            resolved.warnings << QCoreApplication::translate("DryRun", "File not found: %1").arg(photo.path);
        // Set before the JSON branch leaves the iteration, so both formats return the same result.
        anyWarning = anyWarning || !resolved.warnings.isEmpty();
        if (json) {
            ordered_json valuesJson = ordered_json::object();
            for (const auto& [key, value] : resolved.fields)
                valuesJson[utf8(key)] = utf8(value);
            ordered_json emptied = ordered_json::array();
            for (const QString& key : resolved.emptiedFields)
                emptied.push_back(utf8(key));
            ordered_json warnings = ordered_json::array();
            for (const QString& warning : resolved.warnings)
                warnings.push_back(utf8(warning));
            list.push_back(ordered_json{{"path", utf8(planned.path)},
                                        {"newName", utf8(planned.newFileName)},
                                        {"values", valuesJson},
                                        {"emptyFields", emptied},
                                        {"warnings", warnings}});
            continue;
        }
        console.printLine(QFileInfo(planned.path).fileName() + QStringLiteral(" -> ") + planned.newFileName);
        // Without variables the values don't depend on the photo, so the text form leaves them
        // out; the JSON form lists them regardless.
        if (perPhotoValues) {
            for (const auto& [key, value] : resolved.fields) {
                // A value of "  " is skipped when its key is not in emptiedFields; with the key
                // listed there, the line shows the "(empty: ...)" text instead.
                if (value.trimmed().isEmpty() && !resolved.emptiedFields.contains(key))
                    continue; // blank in the template: the photo keeps its own value
                const QString shown = resolved.emptiedFields.contains(key)
                                          ? QCoreApplication::translate("DryRun", "(empty: nothing is written)")
                                          : value;
                console.printLine(QStringLiteral("    ") + key + QStringLiteral(": ") + shown);
            }
        }
        for (const QString& warning : resolved.warnings)
            console.reportLine(QFileInfo(planned.path).fileName() + QStringLiteral(": ") + warning);
    }
    // With no photos this prints an empty list, so a script still gets valid JSON.
    if (json)
        console.printLine(QString::fromStdString(list.dump(2)));
    return anyWarning;
}

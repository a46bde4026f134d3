/*
 * Keeps the preferences in memory as one JSON object and mirrors it in a file. On the way in,
 * open() takes what readFile() parsed into values_, and the typed readers look keys up there
 * through storedValue() without touching the disk. On the way out, a writer hands a small edit to
 * change(), which applies it to a copy, writes the copy to disk and then lets it take the place of
 * values_. The flag opened_ tells whether values_ stands for the file: readers refuse to answer
 * before it is set, while change() loads the file itself.
 */
#include "platform/preferences_store.h"

#include "utils/json_parse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

using nlohmann::ordered_json;

namespace {

QString describeKind(const ordered_json& value)
{
    if (value.is_string())
        return QStringLiteral("text");
    if (value.is_boolean())
        return QStringLiteral("a boolean");
    if (value.is_number())
        return QStringLiteral("a number");
    if (value.is_array())
        return QStringLiteral("a list");
    // Null and nested objects end here; the writers below produce neither, so such a value comes
    // from the file.
    return QStringLiteral("another kind of value");
}

// An empty array passes, so an empty list written earlier reads back as one. A mixed array such as
// ["a", 3] fails as a whole instead of losing its second element.
bool isTextList(const ordered_json& value)
{
    if (!value.is_array())
        return false;
    for (const auto& element : value) {
        if (!element.is_string())
            return false;
    }
    return true;
}

PreferenceKindError wrongKind(const QString& key, const ordered_json& value, const char* expected)
{
    // The three texts go in with one arg() call: chained calls would take a "%2" inside the key
    // for a placeholder. The error is returned, not thrown, so the callers write the throw
    // themselves.
    return PreferenceKindError(QStringLiteral("The preference \"%1\" holds %2, not %3")
                                   .arg(key, describeKind(value), QLatin1String(expected)));
}

QString fromUtf8(const std::string& text)
{
    // Passing the size keeps a text whole even if it contains a NUL character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

JsonPreferencesStore::JsonPreferencesStore()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        throw PlatformError(QStringLiteral("The system reports no per-user configuration folder"));
    filePath_ = folder + QStringLiteral("/preferences.json");
}

JsonPreferencesStore::JsonPreferencesStore(QString filePath) : filePath_(std::move(filePath)) {}

// Tells three outcomes apart. A missing file gives the default contents, an empty object; a file
// that does not parse is reported through state and problem; a file that exists but cannot be
// opened throws. The throw matters to change(), which would otherwise take that file for an empty
// one and overwrite it.
JsonPreferencesStore::FileContents JsonPreferencesStore::readFile() const
{
    FileContents contents;
    QFile file(filePath_);
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly)) {
        throw PlatformError(
            QStringLiteral("Cannot read preferences file %1: %2").arg(filePath_, file.errorString()));
    }
    // One byte past the limit is enough for the parser to refuse an oversized file.
    const QByteArray bytes = file.read(documentJsonLimits.maxBytes + 1);
    try {
        // Through the program's one parser: a file nested too deeply would otherwise load, then
        // overflow the stack when the next change copies and writes it.
        auto parsed = parseJson(bytes);
        // Valid JSON may also be an array or a bare number, but the writers index the values by
        // key, which needs an object.
        if (!parsed.is_object()) {
            contents.state = FileState::unparsable;
            contents.problem = QStringLiteral("the file does not hold an object");
            return contents;
        }
        contents.state = FileState::readable;
        contents.values = std::move(parsed);
    } catch (const JsonParseError& error) {
        contents.state = FileState::unparsable;
        contents.problem = error.message();
    }
    return contents;
}

QCoro::Task<void> JsonPreferencesStore::open()
{
    // Also true after a successful change(), which leaves the store open; reading again would gain
    // nothing.
    if (opened_)
        co_return;
    FileContents contents = readFile();
    if (contents.state == FileState::unparsable) {
        throw PlatformError(
            QStringLiteral("Cannot read preferences file %1: %2").arg(filePath_, contents.problem));
    }
    // Set only after the checks above, so a failed open() leaves the store closed and can be tried
    // again.
    values_ = std::move(contents.values);
    opened_ = true;
}

// Gives null for an absent key. The pointer leads into values_, which the next change() replaces,
// so callers use it at once and do not keep it.
const ordered_json* JsonPreferencesStore::storedValue(const QString& key) const
{
    if (!opened_)
        throw StateError(QStringLiteral("The preferences store has not been opened"));
    const auto found = values_.find(key.toStdString());
    return found == values_.end() ? nullptr : &*found;
}

std::optional<QString> JsonPreferencesStore::readText(const QString& key) const
{
    const auto* value = storedValue(key);
    if (!value)
        return std::nullopt;
    // A stored null is not an absent key: it gets past the check above and fails here as a value
    // of another kind.
    if (!value->is_string())
        throw wrongKind(key, *value, "text");
    return fromUtf8(value->get_ref<const std::string&>());
}

std::optional<bool> JsonPreferencesStore::readBool(const QString& key) const
{
    const auto* value = storedValue(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw wrongKind(key, *value, "a boolean");
    return value->get<bool>();
}

std::optional<double> JsonPreferencesStore::readDouble(const QString& key) const
{
    const auto* value = storedValue(key);
    if (!value)
        return std::nullopt;
    // The store has no integer kind: a number written without a fraction is the same value.
    if (!value->is_number())
        throw wrongKind(key, *value, "a number");
    return value->get<double>();
}

std::optional<QStringList> JsonPreferencesStore::readTextList(const QString& key) const
{
    const auto* value = storedValue(key);
    if (!value)
        return std::nullopt;
    if (!isTextList(*value))
        throw wrongKind(key, *value, "a list of texts");
    QStringList list;
    for (const auto& element : *value)
        list << fromUtf8(element.get_ref<const std::string&>());
    return list;
}

void JsonPreferencesStore::change(const std::function<void(ordered_json&)>& apply)
{
    // Work goes on in a copy, so a failure in apply or in writeFile() leaves values_ and opened_
    // as they were.
    ordered_json next = values_;
    if (!opened_) {
        // Changing before the first open must keep what the file holds; a file that cannot be
        // parsed holds nothing usable, and this change replaces it.
        FileContents contents = readFile();
        next = contents.state == FileState::readable ? std::move(contents.values)
                                                     : ordered_json::object();
    }
    apply(next);
    writeFile(next);
    // Memory follows the disk, not the other way round: were this done before writeFile(), a full
    // disk would leave readers answering with a value that was never stored.
    values_ = std::move(next);
    opened_ = true;
}

void JsonPreferencesStore::writeFile(const ordered_json& values) const
{
    // On a first run the folder may not exist yet; mkpath() creates missing parents too and
    // succeeds when the folder is already there.
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("Cannot create preferences folder %1").arg(folder));
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PlatformError(
            QStringLiteral("Cannot write preferences file %1: %2").arg(filePath_, file.errorString()));
    }
    const std::string text = values.dump(2) + "\n";
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the old file in place.
    file.write(text.data(), qint64(text.size()));
    if (!file.commit()) {
        throw PlatformError(
            QStringLiteral("Cannot write preferences file %1: %2").arg(filePath_, file.errorString()));
    }
}

QCoro::Task<void> JsonPreferencesStore::writeText(QString key, QString value)
{
    // Assigning by key replaces an existing value of whatever kind, in its old position, and
    // appends a new key at the end. Nothing in the writers suspends, so the references the lambda
    // captures stay valid while change() runs.
    change([&](ordered_json& values) { values[key.toStdString()] = value.toStdString(); });
    co_return;
}

QCoro::Task<void> JsonPreferencesStore::writeBool(QString key, bool value)
{
    change([&](ordered_json& values) { values[key.toStdString()] = value; });
    co_return;
}

QCoro::Task<void> JsonPreferencesStore::writeDouble(QString key, double value)
{
    // JSON has no form for these; written as null they would make the key unreadable.
    if (!std::isfinite(value))
        throw PlatformError(QStringLiteral("Cannot store %1 for the preference \"%2\"").arg(value).arg(key));
    change([&](ordered_json& values) { values[key.toStdString()] = value; });
    co_return;
}

QCoro::Task<void> JsonPreferencesStore::writeTextList(QString key, QStringList value)
{
    // The array is built even for an empty list, so the key then holds [] and reads back as an
    // empty list, not as absent.
    change([&](ordered_json& values) {
        auto list = ordered_json::array();
        for (const auto& text : value)
            list.push_back(text.toStdString());
        values[key.toStdString()] = std::move(list);
    });
    co_return;
}

QCoro::Task<void> JsonPreferencesStore::remove(QString key)
{
    // Erasing an absent key is no error, yet the file is still rewritten, and created if it was
    // missing.
    change([&](ordered_json& values) { values.erase(key.toStdString()); });
    co_return;
}

#pragma once

#include "utils/errors.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// A stored value read as another kind than it holds (for example a number read as text).
class PreferenceKindError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The persistent key-value store of the user's preferences. Values have one of four kinds:
// text, boolean, floating-point number and list of texts.
//
// open() makes the stored values readable; the readers then answer from what was read. Each
// reader gives nothing for an absent key and fails with a PreferenceKindError when the key holds
// a value of another kind. Writers and remove store the change at once.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // Fails with a PlatformError when the stored values cannot be read.
    virtual QCoro::Task<void> open() = 0;

    // Readers: only after a successful open() (a StateError otherwise).
    virtual std::optional<QString> readText(const QString& key) const = 0;
    virtual std::optional<bool> readBool(const QString& key) const = 0;
    virtual std::optional<double> readDouble(const QString& key) const = 0;
    virtual std::optional<QStringList> readTextList(const QString& key) const = 0;

    // Writers: fail with a PlatformError when the change cannot be stored.
    virtual QCoro::Task<void> writeText(QString key, QString value) = 0;
    virtual QCoro::Task<void> writeBool(QString key, bool value) = 0;
    virtual QCoro::Task<void> writeDouble(QString key, double value) = 0;
    virtual QCoro::Task<void> writeTextList(QString key, QStringList value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// The preferences as one JSON object in a file, each value in its own JSON kind (string,
// boolean, number, array of strings), keys in the order they were first written. Every change
// rewrites the file whole through QSaveFile, so the file is either the old or the new one.
//
// A file that exists but cannot be parsed cannot be opened (open() fails); the next change
// starts from an empty set of values and replaces it.
class JsonPreferencesStore final : public PreferencesStore {
public:
    // The file "preferences.json" in the per-user configuration folder; fails with a
    // PlatformError when the system reports none.
    JsonPreferencesStore();
    explicit JsonPreferencesStore(QString filePath);

    QString filePath() const { return filePath_; }

    QCoro::Task<void> open() override;
    std::optional<QString> readText(const QString& key) const override;
    std::optional<bool> readBool(const QString& key) const override;
    std::optional<double> readDouble(const QString& key) const override;
    std::optional<QStringList> readTextList(const QString& key) const override;
    QCoro::Task<void> writeText(QString key, QString value) override;
    QCoro::Task<void> writeBool(QString key, bool value) override;
    QCoro::Task<void> writeDouble(QString key, double value) override;
    QCoro::Task<void> writeTextList(QString key, QStringList value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    enum class FileState { missing, readable, unparsable };
    struct FileContents {
        FileState state = FileState::missing;
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        QString problem;
    };

    FileContents readFile() const;
    const nlohmann::ordered_json* storedValue(const QString& key) const;
    // Applies change to the current values and stores the result; the values in memory change
    // only when the file was written.
    void change(const std::function<void(nlohmann::ordered_json&)>& change);
    void writeFile(const nlohmann::ordered_json& values) const;

    QString filePath_;
    bool opened_ = false;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Read-only files shipped inside the program, addressed by "/"-separated keys
// such as "assets/tools/linux/exiftool".
class ResourceBundle {
public:
    virtual ~ResourceBundle() = default;
    // Every key of the bundle, in a stable order.
    virtual QStringList manifest() const = 0;
    // The bytes of one key; fails with a PlatformError when the key is unknown.
    virtual QByteArray load(const QString& key) const = 0;
};

// The Qt resources below ":/assets".
class QtResourceBundle final : public ResourceBundle {
public:
    QStringList manifest() const override;
    QByteArray load(const QString& key) const override;
};

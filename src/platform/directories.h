#pragma once

#include <QString>

// Per-user folders and the running program's own folder.
class Directories {
public:
    virtual ~Directories() = default;
    virtual QString applicationSupportDir() const = 0;
    virtual QString documentsDir() const = 0;
    virtual QString executableDir() const = 0;
    // Where photos usually are; empty when the system names no such folder.
    virtual QString picturesDir() const { return {}; }
};

class SystemDirectories final : public Directories {
public:
    // Fails with a PlatformError when the system reports no writable location.
    SystemDirectories();
    QString applicationSupportDir() const override { return applicationSupport_; }
    QString documentsDir() const override { return documents_; }
    QString executableDir() const override;
    QString picturesDir() const override;

private:
    QString applicationSupport_;
    QString documents_;
};

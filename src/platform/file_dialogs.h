#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

struct FileDialogOptions {
    QString title;           // empty: the platform's own title
    QString startDirectory;  // empty: the platform's default
    QString suggestedName;   // save dialogs only
    QStringList extensions;  // without dots ("jpg"); empty: any file
    QString filterLabel;     // label shown for the extension filter
    bool multiple = false;   // open dialogs only
};

// Native open and save dialogs. A cancelled dialog gives an empty list / no path.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QCoro::Task<QStringList> openFiles(FileDialogOptions options) = 0;
    virtual QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    QCoro::Task<QStringList> openFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;
};

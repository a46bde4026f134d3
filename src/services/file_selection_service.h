#pragma once

#include "platform/file_dialogs.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

// The native open-file dialog for photos. It opens in firstFolder (the Pictures folder) the
// first time, then in the folder of the last photos chosen, while the program runs.
class FileSelectionService {
public:
    explicit FileSelectionService(std::shared_ptr<FileDialogs> dialogs, QString firstFolder = {});

    // Several files may be chosen; the filter offers the supported photo extensions. A cancelled
    // dialog gives an empty list; a dialog that cannot be shown fails with the platform's error.
    QCoro::Task<QStringList> pickPhotoPaths();

private:
    std::shared_ptr<FileDialogs> dialogs_;
    QString startFolder_;
};

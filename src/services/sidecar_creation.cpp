#include "services/sidecar_creation.h"

#include "services/exiftool_file_argument.h"
#include "services/exiftool_command_runner.h"
#include "utils/errors.h"

#include <QFileInfo>

QCoro::Task<std::optional<QString>> createSidecarFromRaw(ExifToolCommandRunner& exifTool, QString rawPath,
                                                         QString sidecarPath)
{
    if (QFileInfo::exists(sidecarPath)) {
        const QString taken = QStringLiteral("a file of that name exists");
        co_return taken;
    }
    std::exception_ptr failure;
    ProcessResult result;
    try {
        // "-o" with an .xmp name writes a new XMP file of the source's metadata; ExifTool refuses
        // to write over an existing file. Both paths are absolute, so neither reads as an option.
        const QStringList arguments{QStringLiteral("-o"), exifToolFileArgument(sidecarPath),
                                    exifToolFileArgument(rawPath)};
        result = co_await exifTool.run(arguments);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return errorText(failure);
    if (result.exitCode != 0 || !QFileInfo(sidecarPath).isFile()) {
        QString reason = result.standardError.trimmed();
        if (reason.isEmpty())
            reason = QStringLiteral("ExifTool made no sidecar");
        co_return reason;
    }
    co_return std::nullopt;
}

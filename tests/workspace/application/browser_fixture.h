#pragma once

#include "features/workspace/application/photo_browser_controller.h"
#include "services/exif_reader_service.h"
#include "services/exiftool_service.h"
#include "services/file_selection_service.h"
#include "support/await_task.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>

namespace photo_browser_testing {

using namespace testing_support;

inline const QString reading = QStringLiteral("Reading metadata...");

// A photo browser on real services. By default no ExifTool can be found, so photos are read by
// the EXIF reader (fast); `realExifTool` uses the system's ExifTool.
struct Workspace {
    explicit Workspace(bool realExifTool = false)
    {
        Platform platform = test.platform();
        if (!realExifTool) {
            platform.values = windowsPlatformValues();
            platform.values.systemSearchCommand = writeScript(test.root.path(), "where", "exit 1");
        }
        exifTool = std::make_unique<ExifToolService>(MetadataTagMapper(), platform);
        reader = std::make_unique<ExifReaderService>(*exifTool);
        fileSelection = std::make_unique<FileSelectionService>(test.fileDialogs,
                                                               test.directories->picturesDir());
        controller = std::make_unique<PhotoBrowserController>(*reader, *fileSelection,
                                                              [this](QString message) -> QCoro::Task<void> {
                                                                  recorded << message;
                                                                  co_return;
                                                              });
        QObject::connect(controller.get(), &StateNotifier::stateChanged,
                         [this] { states << controller->state(); });
    }

    QString folder() const { return test.root.path() + "/photos"; }
    QString path(const QString& name) const { return folder() + "/" + name; }

    // Files with the given names (folders for names ending in "/"); their content is no photo,
    // which the EXIF reader reads as "no metadata".
    void makeFiles(const QStringList& names) const
    {
        for (const QString& name : names) {
            if (name.endsWith('/'))
                QDir().mkpath(path(name.chopped(1)));
            else
                writeFile(path(name), "not really a photo");
        }
    }

    QStringList paths(const QStringList& names) const
    {
        QStringList result;
        for (const QString& name : names)
            result << path(name);
        return result;
    }

    void add(const QStringList& names) { awaitTask(controller->addPaths(paths(names))); }

    const PhotoBrowserState& state() const { return controller->state(); }
    QStringList fileNames() const
    {
        QStringList names;
        for (const PhotoItem& photo : state().photos)
            names << photo.fileName;
        return names;
    }
    QStringList selectedNames() const
    {
        QStringList names;
        for (const PhotoItem& photo : state().selectedPhotos())
            names << photo.fileName;
        return names;
    }
    std::optional<QString> focusName() const
    {
        if (!state().focusedPhotoPath)
            return std::nullopt;
        return QFileInfo(*state().focusedPhotoPath).fileName();
    }
    const PhotoItem& photo(const QString& name) const
    {
        for (const PhotoItem& item : state().photos) {
            if (item.fileName == name)
                return item;
        }
        qFatal("no photo %s", qPrintable(name));
    }

    TestPlatform test;
    std::unique_ptr<ExifToolService> exifTool;
    std::unique_ptr<ExifReaderService> reader;
    std::unique_ptr<FileSelectionService> fileSelection;
    std::unique_ptr<PhotoBrowserController> controller;
    QStringList recorded;
    QList<PhotoBrowserState> states;
};

// A TIFF header whose first directory lies beyond the end of the file: the EXIF reader fails.
inline void writeDamagedPhoto(const QString& path)
{
    writeFile(path, QByteArray("II*\0", 4) + QByteArray("\xff\xff\xff\x0f", 4) + QByteArray(64, 'x'));
}

// The value of a key, or a text that shows the key was missing (so a comparison fails readably).
inline QString valueAt(const TextMap& map, const QString& key)
{
    const auto found = map.find(key);
    return found == map.end() ? "<no " + key + ">" : found->second;
}

inline QString summaryText(const PhotoItem& photo)
{
    QStringList lines;
    for (const auto& [key, value] : photo.metadataSummary)
        lines << key + ": " + value;
    return lines.join("; ");
}

} // namespace photo_browser_testing

#pragma once

#include "services/geotag_service.h"
#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class TimePlaceController;

// The "Geotag" dialog: track logs chosen in a file dialog, the zone of the camera's clock and the
// largest gap; a dry run that gives every selected photo its position or the reason it has none;
// then the positions written as a batch of their own.
// Rows: key = path, title = file name, detail = position or reason, on = it gets a position,
// parts = the moment matched to the track.
class GeotagDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holder it reads")
    Q_PROPERTY(bool zoneFromPhotos READ zoneFromPhotos WRITE setZoneFromPhotos NOTIFY inputsChanged)
    Q_PROPERTY(QString zoneText READ zoneText WRITE setZoneText NOTIFY inputsChanged)
    Q_PROPERTY(int maxGapMinutes READ maxGapMinutes WRITE setMaxGapMinutes NOTIFY inputsChanged)
    Q_PROPERTY(QString tracksText READ tracksText NOTIFY changed)
    Q_PROPERTY(QString inputError READ inputError NOTIFY inputsChanged)
    Q_PROPERTY(TextRowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canPreview READ canPreview NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(QString applyText READ applyText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY changed)

public:
    explicit GeotagDialogModel(TimePlaceController& controller, QObject* parent = nullptr);

    bool zoneFromPhotos() const { return zoneFromPhotos_; }
    void setZoneFromPhotos(bool value);
    QString zoneText() const { return zoneText_; }
    void setZoneText(const QString& value);
    int maxGapMinutes() const { return maxGapMinutes_; }
    void setMaxGapMinutes(int value);

    QString tracksText() const;
    QString inputError() const;
    TextRowListModel* rows() { return &rows_; }
    QString summaryText() const;
    bool busy() const;
    bool canPreview() const;
    bool canApply() const;
    QString applyText() const;
    QString errorText() const;
    QString outcomeText() const;

    // The request the inputs make (the tracks are the holder's); none while one cannot be read.
    std::optional<GeotagRequest> request() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void chooseTracks();
    Q_INVOKABLE void preview();
    Q_INVOKABLE void apply();

signals:
    void inputsChanged();
    void changed();

private:
    void inputChanged();
    void applyState();

    TimePlaceController& controller_;
    TextRowListModel rows_;
    int selectedCount_ = 0;
    bool zoneFromPhotos_ = true;
    QString zoneText_ = QStringLiteral("+00:00");
    int maxGapMinutes_ = 5;
    bool previewCurrent_ = false;
    QStringList previewedTracks_;
};

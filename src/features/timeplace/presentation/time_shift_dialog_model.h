#pragma once

#include "services/time_shift_plan.h"
#include "ui/text_row_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class TimePlaceController;

// The "Shift times" dialog: an amount, or reference photos with their real times (one per
// camera), and optionally a zone; a preview of every selected photo's date taken now and after;
// then the shift as a batch of its own. The preview must match the inputs before Shift runs.
// Rows: key = path, title = file name, detail = "now → after" or why it stays, on = it changes.
class TimeShiftDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell with the holder it reads")
    Q_PROPERTY(bool useReference READ useReference WRITE setUseReference NOTIFY inputsChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY inputsChanged)
    Q_PROPERTY(int referenceIndex READ referenceIndex WRITE setReferenceIndex NOTIFY inputsChanged)
    Q_PROPERTY(QString referenceTimeText READ referenceTimeText WRITE setReferenceTimeText NOTIFY inputsChanged)
    Q_PROPERTY(bool zoneEnabled READ zoneEnabled WRITE setZoneEnabled NOTIFY inputsChanged)
    Q_PROPERTY(QString zoneText READ zoneText WRITE setZoneText NOTIFY inputsChanged)
    Q_PROPERTY(bool convertZone READ convertZone WRITE setConvertZone NOTIFY inputsChanged)
    Q_PROPERTY(QStringList photoNames READ photoNames NOTIFY inputsChanged)
    Q_PROPERTY(QStringList referenceTexts READ referenceTexts NOTIFY inputsChanged)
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
    explicit TimeShiftDialogModel(TimePlaceController& controller, QObject* parent = nullptr);

    bool useReference() const { return useReference_; }
    void setUseReference(bool value);
    QString amountText() const { return amountText_; }
    void setAmountText(const QString& value);
    int referenceIndex() const { return referenceIndex_; }
    void setReferenceIndex(int value);
    QString referenceTimeText() const { return referenceTimeText_; }
    void setReferenceTimeText(const QString& value);
    bool zoneEnabled() const { return zoneEnabled_; }
    void setZoneEnabled(bool value);
    QString zoneText() const { return zoneText_; }
    void setZoneText(const QString& value);
    bool convertZone() const { return convertZone_; }
    void setConvertZone(bool value);

    QStringList photoNames() const;
    QStringList referenceTexts() const;
    QString inputError() const;
    TextRowListModel* rows() { return &rows_; }
    QString summaryText() const;
    bool busy() const;
    bool canPreview() const;
    bool canApply() const;
    QString applyText() const;
    QString errorText() const;
    QString outcomeText() const;

    // The request the inputs make; none while one of them cannot be read.
    std::optional<TimeShiftRequest> request() const;

    // The dialog opens on the photos selected now.
    Q_INVOKABLE void open();
    // Adds the chosen photo and time as its camera's reference.
    Q_INVOKABLE void addReference();
    Q_INVOKABLE void clearReferences();
    Q_INVOKABLE void preview();
    Q_INVOKABLE void apply();

signals:
    void inputsChanged();
    void changed();

private:
    void inputChanged();
    void applyState();
    std::optional<QDateTime> referenceTime() const;

    TimePlaceController& controller_;
    TextRowListModel rows_;
    QStringList paths_;
    bool useReference_ = false;
    QString amountText_ = QStringLiteral("+0:00:00");
    int referenceIndex_ = 0;
    QString referenceTimeText_;
    bool zoneEnabled_ = false;
    QString zoneText_ = QStringLiteral("+00:00");
    bool convertZone_ = false;
    QList<TimeReference> references_;
    bool previewCurrent_ = false; // the holder's preview was made from these inputs
};

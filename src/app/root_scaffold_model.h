#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The shell's navigation: three destinations, one current. The index starts at the main screen
// on every start and is not kept.
class RootScaffoldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentIndexChanged)
    Q_PROPERTY(bool mainActive READ mainActive NOTIFY currentIndexChanged)
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    // The destinations' names for object names, the same in every language.
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

public:
    enum Destination { mainDestination = 0, workflowsDestination = 1, settingsDestination = 2 };
    Q_ENUM(Destination)

    explicit RootScaffoldModel(QObject* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index);
    QString title() const { return labels().value(currentIndex_); }
    // The main screen's keyboard shortcuts act only while this is true.
    bool mainActive() const { return currentIndex_ == mainDestination; }
    QStringList labels() const;
    // Material Icons ligature names, one per destination.
    QStringList icons() const;
    QStringList keys() const;

signals:
    void currentIndexChanged();

private:
    int currentIndex_ = mainDestination;
};

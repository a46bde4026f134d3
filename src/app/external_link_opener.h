#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Opens web pages from QML: ExternalLinkOpener { id: links } ... links.open(links.documentationUrl).
// When the browser cannot be started the address goes to the clipboard and the window shows
// why, provided the opener (and so the screen holding it) still exists.
class ExternalLinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString documentationUrl READ documentationUrl CONSTANT)
    Q_PROPERTY(QString updatesUrl READ updatesUrl CONSTANT)
    Q_PROPERTY(QString issueTrackerUrl READ issueTrackerUrl CONSTANT)
    Q_PROPERTY(QString sponsorshipUrl READ sponsorshipUrl CONSTANT)

public:
    explicit ExternalLinkOpener(QObject* parent = nullptr);

    Q_INVOKABLE void open(const QString& url);

    QString documentationUrl() const;
    QString updatesUrl() const;
    QString issueTrackerUrl() const;
    QString sponsorshipUrl() const;

signals:
    // The open attempt finished (opened or handed to the clipboard).
    void finished();
};

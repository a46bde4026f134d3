#pragma once

#include <QObject>

#include <memory>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DesktopIntegration;
class TransientMessages;

// Opens web pages from QML: links.open(links.documentationUrl). Made by the shell.
// When the browser cannot be started the address goes to the clipboard and the window shows
// why, provided the opener (and so the screen holding it) still exists.
class ExternalLinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")
    Q_PROPERTY(QString documentationUrl READ documentationUrl CONSTANT)
    Q_PROPERTY(QString updatesUrl READ updatesUrl CONSTANT)
    Q_PROPERTY(QString issueTrackerUrl READ issueTrackerUrl CONSTANT)
    Q_PROPERTY(QString sponsorshipUrl READ sponsorshipUrl CONSTANT)

public:
    ExternalLinkOpener(std::shared_ptr<DesktopIntegration> desktop, TransientMessages& messages,
                       QObject* parent = nullptr);

    Q_INVOKABLE void open(const QString& url);

    QString documentationUrl() const;
    QString updatesUrl() const;
    QString issueTrackerUrl() const;
    QString sponsorshipUrl() const;

signals:
    // The open attempt finished (opened or handed to the clipboard).
    void finished();

private:
    std::shared_ptr<DesktopIntegration> desktop_;
    TransientMessages& messages_;
};

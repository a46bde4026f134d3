#pragma once

#include <QObject>
#include <QTimer>

class PhotoBrowserController;

// Gives the memory of photos that left the workspace back to the system. Their tags, rows and
// delegates are freed over the next moments (views destroy delegates late), so the release runs a
// short while after a large removal rather than at once.
class FreedMemoryRelease : public QObject {
public:
    explicit FreedMemoryRelease(PhotoBrowserController& browser, QObject* parent = nullptr);

    // Fewer photos than this leaving at once free too little to be worth a release.
    static constexpr qsizetype largeRemoval = 200;
    static constexpr int delayMs = 250;

private:
    void onBrowserChanged();

    PhotoBrowserController& browser_;
    qsizetype photoCount_ = 0;
    QTimer release_;
};

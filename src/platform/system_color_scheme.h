#pragma once

#include <QObject>

// Whether the operating system asks for dark colours, and when that changes.
class SystemColorScheme : public QObject {
    Q_OBJECT

public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    bool isDark() const { return dark_; }

signals:
    void changed(bool dark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    bool dark_ = false;
};

#pragma once

// A finger held still on a window for the style hints' press-and-hold time (the browser
// layer sets the half second that touch systems use) opens the menu a right click opens
// there (on a touch screen there is no right button). The finger's lifting then clicks
// nothing.

#include <QObject>
#include <QPoint>
#include <QTimer>

class LongPress : public QObject {
public:
    static constexpr int kSlopPixels = 10; // a finger never stays exactly still

    // Watches every touch of the application; lives as long as `parent`.
    explicit LongPress(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenu();

    QTimer m_hold;
    QPoint m_at;
    bool m_opened = false;
};

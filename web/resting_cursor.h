#pragma once

// In the browser: a text field's cursor blinks for ten seconds after the last key, click
// or touch, then stands still until the next one, as GTK's desktops do. Each blink
// redraws the program's canvas, twice a second, which a tablet pays for in battery while
// nobody types; a cursor that stands still is just as easy to find.

#include <QObject>

class QTimer;

class RestingCursor : public QObject {
public:
    explicit RestingCursor(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();

    QTimer* m_untilRest;
    int m_flashTime;
};

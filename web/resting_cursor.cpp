/*
 * Filters the whole application's events to restart a single-shot timer on input or focus; when it
 * runs out, the cursor's flash time becomes 0 until the next such event restores the value read at
 * construction.
 */
#include "web/resting_cursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

namespace {
constexpr int kBlinkingMs = 10000;
} // namespace

RestingCursor::RestingCursor(QObject* parent)
    : QObject(parent), m_untilRest(new QTimer(this)),
      m_flashTime(QGuiApplication::styleHints()->cursorFlashTime()) {
    m_untilRest->setSingleShot(true);
    m_untilRest->setInterval(kBlinkingMs);
    connect(m_untilRest, &QTimer::timeout, this, &RestingCursor::rest);
    QGuiApplication::instance()->installEventFilter(this);
    m_untilRest->start();
}

// A flash time of 0 shows the cursor without blinking; the fields follow a change at once.
void RestingCursor::rest() {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

bool RestingCursor::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
        // An inactive timer has run out, so the saved flash time must come back; a running one
        // only starts over: a key after 9 s moves the rest to 19 s.
        if (!m_untilRest->isActive())
            QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
        m_untilRest->start();
        break;
    default:
        break;
    }
    // False passes the event on, so typing and clicks still reach their receivers.
    return false;
}

/*
 * Filters the whole application's events and folds those that may alter the view into one
 * zero-delay timer, whose callback runs after the burst.
 */
#include "web/change_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ChangeWatch::ChangeWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent), m_changed(std::move(changed)) {
    QCoreApplication::instance()->installEventFilter(this);
}

void ChangeWatch::soon() {
    if (m_pending)
        return;
    m_pending = true;
    // With `this` as context, the call is dropped if the watcher is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the callback, so that a change made inside it schedules another round.
        m_pending = false;
        m_changed();
    });
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchEnd:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::EnabledChange:
        soon();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
    case QEvent::WindowStateChange:
        // Child widgets get these events too; only those of top-level windows count.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            soon();
        break;
    default:
        break;
    }
    return false;
}

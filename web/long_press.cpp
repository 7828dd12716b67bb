#include "web/long_press.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>

namespace {

// Qt turns a touch the widgets do not take into mouse events of the touch screen.
const QMouseEvent* fromFinger(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPointingDevice* device = mouse->pointingDevice();
        return device && device->type() == QInputDevice::DeviceType::TouchScreen ? mouse : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

LongPress::LongPress(QObject* parent) : QObject(parent) {
    m_hold.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &LongPress::openMenu);
    qApp->installEventFilter(this);
}

bool LongPress::eventFilter(QObject* watched, QEvent* event) {
    // The finger that opened the menu lifts without closing it: the browser's Qt hands
    // the touch itself to the menu, before any mouse event made of it.
    if (m_opened && (event->type() == QEvent::TouchUpdate || event->type() == QEvent::TouchEnd)) {
        if (event->type() == QEvent::TouchEnd)
            m_opened = false;
        return true;
    }
    const QMouseEvent* mouse = fromFinger(event);
    if (!mouse || !watched->isWidgetType())
        return false;
    const QPoint at = mouse->globalPosition().toPoint();
    switch (event->type()) {
    // A press soon after the last one may come as a double click, also elsewhere on the
    // screen (Qt sees a finger jump, not move away): held, it is a long press all the same.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_at = at;
        m_opened = false;
        m_hold.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        break;
    case QEvent::MouseMove:
        if (m_hold.isActive() && (at - m_at).manhattanLength() > kSlopPixels)
            m_hold.stop();
        break;
    default: // the finger lifted
        m_hold.stop();
        if (m_opened) {
            m_opened = false;
            return true;
        }
        break;
    }
    return false;
}

void LongPress::openMenu() {
    QWidget* under = QApplication::widgetAt(m_at);
    if (!under)
        return;
    m_opened = true;
    // The pressed control lets go without acting (a button is not clicked by a release
    // outside it), then the menu opens as on a right click.
    QMouseEvent letGo(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(under, &letGo);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, under->mapFromGlobal(m_at), m_at);
    QApplication::sendEvent(under, &menu);
}

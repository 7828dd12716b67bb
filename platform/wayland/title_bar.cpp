#include "platform/wayland/title_bar.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>

// What each title bar shows, one line whenever it changes: QT_LOGGING_RULES=
// "turmlabor.titlebar.info=true" writes it (the Wayland checks read it).
Q_LOGGING_CATEGORY(lcTitleBar, "turmlabor.titlebar", QtWarningMsg)

using QtWaylandClient::QWaylandInputDevice;
using namespace title_bar;

TitleBarDecoration::TitleBarDecoration() {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { activeChanged(); });
}

// QWindow::isActive() is also true of a window whose message has the keyboard.
bool TitleBarDecoration::isActive() const {
    return window() && QGuiApplication::focusWindow() == window();
}

void TitleBarDecoration::activeChanged() {
    if (!window() || isActive() == m_drawnActive)
        return;
    update();
    if (QWidget* widget = QWidget::find(window()->winId()))
        widget->update(); // the window's next picture carries its title bar's
}

// Only public calls into Qt's own part (and the platform screen's virtual one): a call of
// a private function of Qt's would tie the package to one Qt release.
qreal TitleBarDecoration::scale() const {
    const QScreen* screen = window()->screen();
    const qreal outputScale = screen && screen->handle() ? screen->handle()->devicePixelRatio() : 1;
    return window()->devicePixelRatio() / (outputScale > 0 ? outputScale : 1);
}

// Under an open modal window (the program's are modal to the whole program), every
// window is blocked but that one and those it has opened.
bool TitleBarDecoration::isBlocked() const {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    for (const QWindow* w = window(); w; w = w->transientParent())
        if (w == modal)
            return false;
    return true;
}

QMargins TitleBarDecoration::margins(MarginsType type) const {
    if (type == ShadowsOnly)
        return {}; // no shadows
    const int frame = qRound(kFrame * scale());
    return {frame, qRound((kFrame + kHeight) * scale()), frame, frame};
}

Layout TitleBarDecoration::layout() const {
    const Qt::WindowFlags flags = window()->flags();
    return layOut(window()->width() + 2 * kFrame, window()->title(),
                  flags.testFlag(Qt::WindowCloseButtonHint),
                  flags.testFlag(Qt::WindowMinimizeButtonHint), QGuiApplication::font());
}

TitleBarDecoration::Part TitleBarDecoration::partAt(const QPointF& local) const {
    const QPointF at = local / scale();
    if (at.y() >= kFrame + kHeight)
        return Part::None;
    // A window that a message blocks can be moved, but its boxes do nothing, as its
    // controls do: minimised, it would take its message out of sight with it.
    if (isBlocked())
        return Part::Bar;
    const Layout bar = layout();
    if (bar.closeBox.contains(at))
        return Part::Close;
    if (bar.minimiseBox.contains(at))
        return Part::Minimise;
    return Part::Bar;
}

bool TitleBarDecoration::handleMouse(QWaylandInputDevice* device, const QPointF& local,
                                     const QPointF&, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers) {
    const Part part = partAt(local);
    const bool handled = pointer(device, part, isLeftClicked(buttons), isLeftReleased(buttons));
    setMouseButtons(buttons);
    return handled;
}

bool TitleBarDecoration::handleTouch(QWaylandInputDevice* device, const QPointF& local,
                                     const QPointF&, QEventPoint::State state,
                                     Qt::KeyboardModifiers) {
    const Part part = partAt(local);
    const bool handled =
        pointer(device, part, state == QEventPoint::Pressed, state == QEventPoint::Released);
    setMouseButtons(Qt::NoButton); // a finger leaves no button held
    return handled;
}

// A press on the bar moves the window; a box acts when the press that began on it ends
// on it, as a button does. No window menu: the compositor's would offer to minimise a
// message.
bool TitleBarDecoration::pointer(QWaylandInputDevice* device, Part part, bool pressed,
                                 bool released) {
    if (part != m_hovered) {
        m_hovered = part;
        update();
    }
    if (pressed) {
        m_pressed = part;
        if (part == Part::Bar)
            startMove(device, Qt::LeftButton);
        update();
    } else if (released) {
        const Part was = m_pressed;
        m_pressed = Part::None;
        update();
        if (was == part)
            act(part);
    }
    return part != Part::None || m_pressed != Part::None;
}

void TitleBarDecoration::act(Part part) {
    if (part == Part::Close)
        window()->close(); // as the window system's close box: the window's close event
    else if (part == Part::Minimise)
        window()->showMinimized();
}

void TitleBarDecoration::paint(QPaintDevice* device) {
    const Layout bar = layout();
    report(bar);
    const QPalette palette = QGuiApplication::palette();
    const bool active = isActive();
    m_drawnActive = active;
    const QColor back = active ? palette.color(QPalette::Active, QPalette::Highlight)
                               : palette.color(QPalette::Active, QPalette::Window);
    const QColor ink = active ? palette.color(QPalette::Active, QPalette::HighlightedText)
                              : palette.color(QPalette::Active, QPalette::WindowText);
    const qreal width = window()->width() + 2 * kFrame;
    const qreal height = window()->height() + kHeight + 2 * kFrame;

    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale(), scale());
    painter.fillRect(QRectF(0, 0, width, kFrame + kHeight), back);
    painter.setPen(QPen(palette.color(QPalette::Active, QPalette::WindowText), kFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(kFrame / 2.0, kFrame / 2.0, width - kFrame, height - kFrame));

    painter.setFont(bar.titleFont);
    painter.setPen(ink);
    const QString title = window()->title();
    painter.drawText(bar.titleRect, Qt::AlignCenter,
                     bar.titleWhole
                         ? title
                         : QFontMetricsF(bar.titleFont)
                               .elidedText(title, Qt::ElideRight, bar.titleRect.width()));
    if (!bar.closeBox.isEmpty())
        drawBox(painter, bar.closeBox, Part::Close, ink);
    if (!bar.minimiseBox.isEmpty())
        drawBox(painter, bar.minimiseBox, Part::Minimise, ink);
}

void TitleBarDecoration::drawBox(QPainter& painter, const QRectF& box, Part part,
                                 const QColor& ink) const {
    if (m_hovered == part || m_pressed == part) {
        QColor shade = ink;
        shade.setAlphaF(m_pressed == part ? 0.35 : 0.18);
        painter.fillRect(box, shade);
    }
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF sign = box.adjusted(7, 7, -7, -7);
    if (part == Part::Close) {
        painter.drawLine(sign.topLeft(), sign.bottomRight());
        painter.drawLine(sign.topRight(), sign.bottomLeft());
    } else {
        painter.drawLine(sign.bottomLeft(), sign.bottomRight());
    }
}

void TitleBarDecoration::report(const Layout& bar) {
    QStringList boxes;
    if (!bar.minimiseBox.isEmpty())
        boxes << QStringLiteral("minimise");
    if (!bar.closeBox.isEmpty())
        boxes << QStringLiteral("close");
    const QString line = QStringLiteral("title bar \"") + window()->title() +
                         QStringLiteral("\": ") +
                         (bar.titleWhole ? QStringLiteral("whole") : QStringLiteral("cut")) +
                         QStringLiteral(" at ") + QString::number(bar.titleFont.pixelSize()) +
                         QStringLiteral(" px; boxes: ") +
                         (boxes.isEmpty() ? QStringLiteral("none") : boxes.join(u' '));
    if (line != m_reported) {
        m_reported = line;
        qCInfo(lcTitleBar).noquote() << line;
    }
}

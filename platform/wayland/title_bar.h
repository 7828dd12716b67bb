#pragma once

// The title bars of the program's windows where the program draws them itself: under a
// Wayland compositor without title bars of its own (GNOME's mutter, weston). Qt's own
// ones offer to minimise and maximise every window, a message too, and cut titles short.
// These offer what each window's flags allow (a message: only its close box; no window
// of the program grows, so none offers to maximise) and show the whole title.
//
// A plugin of Qt's Wayland support, built against the Qt it is loaded into: its
// interface is Qt's private one.

#include "platform/wayland/title_bar_layout.h"

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>

class QPainter;

class TitleBarDecoration : public QtWaylandClient::QWaylandAbstractDecoration {
public:
    TitleBarDecoration();
    QMargins margins(MarginsType type = Full) const override;
    bool handleMouse(QtWaylandClient::QWaylandInputDevice* device, const QPointF& local,
                     const QPointF& global, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice* device, const QPointF& local,
                     const QPointF& global, QEventPoint::State state,
                     Qt::KeyboardModifiers modifiers) override;

protected:
    void paint(QPaintDevice* device) override;

private:
    enum class Part { None, Bar, Close, Minimise };

    // QT_SCALE_FACTOR's factor: margins, input and the picture are in the surface's
    // units, the layout in device-independent pixels.
    qreal scale() const;
    bool isActive() const;
    bool isBlocked() const;
    // Qt tells a window that it is active only after its title bar has been drawn for
    // the change: drawn again, with the window, once it has.
    void activeChanged();
    title_bar::Layout layout() const;
    Part partAt(const QPointF& local) const;
    bool pointer(QtWaylandClient::QWaylandInputDevice* device, Part part, bool pressed,
                 bool released);
    void act(Part part);
    void drawBox(QPainter& painter, const QRectF& box, Part part, const QColor& ink) const;
    void report(const title_bar::Layout& layout);

    Part m_pressed = Part::None;
    Part m_hovered = Part::None;
    bool m_drawnActive = false;
    QString m_reported; // the last line written to the log: each change is written once
};

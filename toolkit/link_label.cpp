/*
 * Turns a label into a link: a left click or Space emits activated, focus changes switch the
 * underline, and painting picks its own text colour.
 */
#include "toolkit/link_label.h"

#include "toolkit/contrast.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the link and released outside it does not activate it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    // Space together with Shift, Ctrl or Alt is not taken.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit activated();
        return;
    }
    event->ignore(); // Enter and Escape do nothing here; letters may be access keys
}

void TLinkLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    setUnderlined(true);
}

void TLinkLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    setUnderlined(false);
}

void TLinkLabel::setUnderlined(bool underlined) {
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}

void TLinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPalette shown = palette();
    // The colour goes into a copy: setting the widget's own palette here would ask for another
    // repaint from within this one.
    shown.setColor(QPalette::WindowText, linkColour(shown, shown.color(backgroundRole())));
    style()->drawItemText(&painter, contentsRect(), int(alignment()), shown, isEnabled(), text(),
                          QPalette::WindowText);
}

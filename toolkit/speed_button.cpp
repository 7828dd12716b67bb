/*
 * Holds back a button's tooltip by a setting kept as a dynamic property on a surrounding widget,
 * which event() looks up afresh at each tooltip request, so that a change needs no call to the
 * buttons.
 */
#include "toolkit/speed_button.h"

#include "toolkit/access_keys.h"

#include <QEvent>
#include <QVariant>

namespace {
constexpr const char* kShowHintProperty = "turmlaborShowHint";
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAccessibleName(withoutAccessKeyMarks(caption));
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::setHint(const QString& hint) {
    setToolTip(hint);
    setAccessibleDescription(hint);
}

bool TSpeedButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !showsHints(this)) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        // The access key clicks at once, not after a pressed-look animation.
        click();
        return true;
    }
    return QToolButton::event(event);
}

void setShowsHints(QWidget* container, bool show) {
    container->setProperty(kShowHintProperty, show);
}

bool showsHints(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // An unset property reads as invalid, unlike a stored false: the search then goes on to
        // the parent, and without a setting anywhere hints show.
        const QVariant setting = w->property(kShowHintProperty);
        if (setting.isValid())
            return setting.toBool();
    }
    return true;
}

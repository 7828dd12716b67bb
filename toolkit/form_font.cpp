#include "toolkit/form_font.h"

#include "platform/platform.h"
#include "toolkit/access_keys.h"
#include "toolkit/group_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <algorithm>

QFont formFont() {
    QFont font;
    font.setFamilies(platform::formFontFamilies());
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void applyFormLook(QWidget* window) {
    window->setFont(formFont());
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window->setPalette(palette);
}

namespace {

// Around the controls inside a container (a group box, a panel).
constexpr int kContainerMargin = 6;

// What a control's text needs, measured in its font: the style's padding around it is
// not counted, so a control that shows its whole text keeps its design size.
QSize textNeeds(QWidget* control) {
    const QSize now = control->size();
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap())
            return {now.width(), std::max(now.height(), label->heightForWidth(now.width()))};
        return now.expandedTo(label->sizeHint());
    }
    if (auto* group = qobject_cast<TGroupBox*>(control))
        return now.expandedTo({group->captionRect().right() + kContainerMargin, 0});
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return now.expandedTo(
            {box->sizeHint().width(),
             std::max(box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box),
                      metrics.height())});
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return now.expandedTo({metrics.horizontalAdvance(withoutAccessKeyMarks(button->text())) + 4,
                               metrics.height() + 4});
    if (qobject_cast<QLineEdit*>(control))
        return now.expandedTo({0, metrics.height() + 6});
    return now;
}

bool overlapVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// The least room kept between a grown control and one it pushes along.
constexpr int kLeastGap = 3;

void bringRowAlong(QWidget* pushed, const QRect& before, int dy, const QList<QWidget*>& siblings);

// Moves the siblings that a grown or moved control now runs into, in the direction it
// grew or moved: one that stood to its right moves right, one below it moves down, each
// just far enough to keep a small gap (or its design gap, if smaller); and so on for what
// those then run into. A row pushed down stays a row: its label and its field go
// together.
void makeRoom(QWidget* moved, const QRect& before, bool right, bool down,
              const QList<QWidget*>& siblings) {
    const QRect now = moved->geometry();
    for (QWidget* other : siblings) {
        if (other == moved)
            continue;
        const QRect r = other->geometry();
        int dx = 0, dy = 0;
        if (right && r.left() > before.right() && overlapVertically(r, now))
            dx = now.right() + std::min(kLeastGap, r.left() - before.right()) - r.left();
        else if (down && r.top() > before.bottom() && overlapHorizontally(r, now))
            dy = now.bottom() + std::min(kLeastGap, r.top() - before.bottom()) - r.top();
        if (dx <= 0 && dy <= 0)
            continue;
        other->move(r.x() + std::max(0, dx), r.y() + std::max(0, dy));
        makeRoom(other, r, dx > 0, dy > 0, siblings);
        if (dy > 0)
            bringRowAlong(other, r, dy, siblings);
    }
}

// The controls that stood in one row with a control pushed down (a label and its field)
// go down with it. A control much taller than it (the column) is no row mate.
void bringRowAlong(QWidget* pushed, const QRect& before, int dy, const QList<QWidget*>& siblings) {
    for (QWidget* mate : siblings) {
        const QRect r = mate->geometry();
        if (mate == pushed || !overlapVertically(r, before) || overlapHorizontally(r, before) ||
            r.height() > 2 * before.height() || r.top() >= pushed->y())
            continue;
        mate->move(r.x(), r.y() + dy);
        makeRoom(mate, r, false, true, siblings);
    }
}

QList<QWidget*> controlsIn(QWidget* area) {
    QList<QWidget*> controls = area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](QWidget* w) { return w->isWindow(); });
    // In reading order, so that a control moves before its own growth is measured.
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return controls;
}

} // namespace

QSize fitControlsToTexts(QWidget* area) {
    const QList<QWidget*> controls = controlsIn(area);
    const auto extent = [&controls] {
        QRect used;
        for (QWidget* control : controls)
            used |= control->geometry();
        return used;
    };
    const QRect designed = extent();
    for (QWidget* control : controls) {
        const QRect before = control->geometry();
        QSize needed = textNeeds(control);
        // A group box or a panel grows around its controls; a control made of parts (the
        // spin edit) lays them out itself.
        if (qobject_cast<QGroupBox*>(control) ||
            QByteArray(control->metaObject()->className()) == "QFrame")
            needed = needed.expandedTo(fitControlsToTexts(control));
        else if (auto* field =
                     control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            needed = needed.expandedTo(QSize(0, field->fontMetrics().height() + 6));
        const int dx = needed.width() - before.width();
        const int dy = needed.height() - before.height();
        if (dx <= 0 && dy <= 0)
            continue;
        control->resize(needed.expandedTo(before.size()));
        makeRoom(control, before, dx > 0, dy > 0, controls);
    }
    // The area keeps its own margins around what grew.
    const QRect now = extent();
    return area->size() + QSize(std::max(0, now.right() - designed.right()),
                                std::max(0, now.bottom() - designed.bottom()));
}

#include "toolkit/form_font.h"

#include "toolkit/access_keys.h"
#include "toolkit/group_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStyle>
#include <QGroupBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <algorithm>

QFont formFont() {
    QFont font;
    // Only families that are there: each missing name costs a font lookup at start.
#if defined(Q_OS_WIN)
    // MS Sans Serif as Windows has it (a bitmap font there), else its TrueType
    // successor, else the dialog font every Windows and Wine has; never a serif face.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma")});
#else
    // Installed with the program (fonts-liberation); the style hint covers its absence.
    font.setFamilies({QStringLiteral("Liberation Sans")});
#endif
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

void fitToCaption(QWidget* control) {
    control->ensurePolished();
    const int needed = control->sizeHint().width();
    if (needed > control->width())
        control->resize(needed, control->height());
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
        // The last line may lose a pixel or two of its descent, as the design allows.
        if (label->wordWrap())
            return {now.width(), std::max(now.height(), label->heightForWidth(now.width()) - 2)};
        return now.expandedTo(label->sizeHint());
    }
    if (auto* group = qobject_cast<TGroupBox*>(control))
        return now.expandedTo({group->captionRect().right() + kContainerMargin, 0});
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const QStyle* style = box->style();
        const int text = metrics.horizontalAdvance(withoutAccessKeyMarks(box->text()));
        return now.expandedTo({style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                                   text + 1,
                               std::max(style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box),
                                        metrics.height())});
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return now.expandedTo(
            {metrics.horizontalAdvance(withoutAccessKeyMarks(button->text())) + 4,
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

// Pushes the siblings that stand to the right of (dx) or below (dy) a control's design
// rectangle by how much it grew.
void makeRoom(QWidget* grown, const QRect& before, int dx, int dy,
              const QList<QWidget*>& siblings) {
    for (QWidget* other : siblings) {
        if (other == grown)
            continue;
        const QRect r = other->geometry();
        if (dx > 0 && r.left() > before.right() && overlapVertically(r, before))
            other->move(other->x() + dx, other->y());
        if (dy > 0 && r.top() > before.bottom() && overlapHorizontally(r, before))
            other->move(other->x(), other->y() + dy);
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
        else if (auto* field = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            needed = needed.expandedTo(QSize(0, field->fontMetrics().height() + 6));
        const int dx = needed.width() - before.width();
        const int dy = needed.height() - before.height();
        if (dx <= 0 && dy <= 0)
            continue;
        control->resize(needed.expandedTo(before.size()));
        makeRoom(control, before, dx, dy, controls);
    }
    // The area keeps its own margins around what grew.
    const QRect now = extent();
    return area->size() + QSize(std::max(0, now.right() - designed.right()),
                                std::max(0, now.bottom() - designed.bottom()));
}

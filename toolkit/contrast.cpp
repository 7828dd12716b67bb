/*
 * Measures how far two colours stand apart and picks border and link colours that pass a threshold
 * against a given background. The colour functions keep no state: each choice tries candidates in
 * order and takes the first that contrastRatio accepts. The style lets its base style paint first
 * and then draws a rectangle over the result, in a colour worked out from the option's palette at
 * each paint.
 */
#include "toolkit/contrast.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace {

// Undoes the sRGB curve for one channel: 0 gives 0 and 255 gives 1, with a straight line near
// black and a power curve above it.
double channel(double value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

// A share of 0 gives `from`, 1 gives `to`: 160 towards 0 with share 0.3 gives 112. Alpha is not
// carried over, so the result is opaque.
QColor mix(const QColor& from, const QColor& to, double share) {
    const auto step = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(step(from.red(), to.red()), step(from.green(), to.green()),
                  step(from.blue(), to.blue()));
}

// A little above the threshold, so that rounding in a screenshot keeps it.
constexpr double kBoundary = 3.2;
constexpr double kText = 4.6;

void outline(const QStyleOption* option, QPainter* painter) {
    painter->save();
    painter->setPen(boundaryColour(option->palette, option->palette.color(QPalette::Window)));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so without the
    // -1 the right and bottom edges would fall outside the option's rectangle.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

// The order of the colours does not matter. White and black give 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor boundaryColour(const QPalette& palette, const QColor& background) {
    const QColor start = palette.color(QPalette::Dark);
    const QColor text = palette.color(QPalette::WindowText);
    // Step 0 is the unchanged dark shade and step 10 the full text colour, so the first match is
    // the one nearest the palette's own shade.
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const QColor candidate = mix(start, text, tenth / 10.0);
        if (contrastRatio(candidate, background) >= kBoundary)
            return candidate;
    }
    // The text colour itself stands out least badly; a palette without contrast has none.
    return contrastRatio(text, background) >=
                   contrastRatio(palette.color(QPalette::Text), background)
               ? text
               : palette.color(QPalette::Text);
}

QColor linkColour(const QPalette& palette, const QColor& background) {
    // Blue on black reaches only (0.0722 + 0.05) / 0.05 = 2.44, so there the palette's link colour
    // is tried next.
    for (const QColor& candidate : {QColor(Qt::blue), palette.color(QPalette::Link)})
        if (contrastRatio(candidate, background) >= kText)
            return candidate;
    return palette.color(QPalette::WindowText);
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
    case PE_IndicatorCheckBox:
    case PE_PanelButtonCommand:
        outline(option, painter);
        break;
    case PE_PanelButtonTool:
        // A flat button shows its edge only while raised (under the mouse) or pressed.
        if (option->state & (State_Raised | State_Sunken | State_On))
            outline(option, painter);
        break;
    default:
        break;
    }
}

void ContrastStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_ShapedFrame)
        return;
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Separator lines are frames too; an outline would turn them into boxes.
    if (frame && frame->frameShape != QFrame::NoFrame && frame->frameShape != QFrame::HLine &&
        frame->frameShape != QFrame::VLine)
        outline(option, painter);
}

void useContrastStyle() {
    QString base = platform::widgetStyle();
    if (base.isEmpty())
        base = QApplication::style()->name();
    // The proxy style owns the base style, and the application owns the proxy.
    QApplication::setStyle(new ContrastStyle(QStyleFactory::create(base)));
}

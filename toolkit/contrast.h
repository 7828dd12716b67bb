#pragma once

// Lines and texts that a weak-sighted student can see in any palette: the default look,
// a dark one, and the high-contrast themes (white on black, black on white). Frames,
// field borders and grid lines take the palette's own shade where it stands out enough
// against what lies behind it, else they move towards the text colour until it does.

#include <QColor>
#include <QProxyStyle>

class QPalette;

// The contrast ratio of two colours as WCAG 2.1 defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// A control's boundary against `background`: at least 3:1 (WCAG 2.1, 1.4.11), starting
// from the palette's dark shade and moving towards its text colour.
QColor boundaryColour(const QPalette& palette, const QColor& background);

// A link's colour against `background`: blue, as links are, where it can be read
// (4.5:1), else the palette's link colour, else its text colour.
QColor linkColour(const QPalette& palette, const QColor& background);

// The platform's style, with every field border, check box, button panel and frame
// outlined in boundaryColour against the window behind it.
class ContrastStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes ContrastStyle the application's style, once; before the first window is made.
void useContrastStyle();

#pragma once

// Where a title bar drawn by the program puts its boxes and its title, in
// device-independent pixels: the title whole where it can be, in a smaller letter where
// it must. Apart from the drawing, so that it is tested without a compositor.

#include <QFont>
#include <QRectF>
#include <QString>

namespace title_bar {

inline constexpr int kHeight = 28; // the bar, without the frame
inline constexpr int kFrame = 1;   // around the whole window
inline constexpr qreal kTitlePixelSize = 15;
inline constexpr qreal kSmallestTitlePixelSize = 11;

struct Layout {
    QRectF closeBox;        // empty without a close box
    QRectF minimiseBox;     // empty without one
    QRectF titleRect;       // where the title is drawn, centred
    QFont titleFont;        // the title's letter, at the size it fits in
    bool titleWhole = true; // false only where even the smallest letter leaves it cut
};

// For a window `width` wide (its frame included).
Layout layOut(qreal width, const QString& title, bool closeBox, bool minimiseBox,
              const QFont& font);

} // namespace title_bar

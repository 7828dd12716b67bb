#include "platform/wayland/title_bar_layout.h"

#include <QFontMetricsF>
#include <algorithm>

namespace title_bar {

namespace {
constexpr qreal kBox = kHeight - 6; // square boxes, 3 pixels from the bar's edges
constexpr qreal kGap = 6;           // between the boxes, the title and the edges

qreal titleWidth(const QString& title, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(title);
}
} // namespace

Layout layOut(qreal width, const QString& title, bool closeBox, bool minimiseBox,
              const QFont& font) {
    Layout layout;
    const qreal top = kFrame + (kHeight - kBox) / 2;
    qreal right = width - kFrame - kGap / 2;
    if (closeBox) {
        layout.closeBox = QRectF(right - kBox, top, kBox, kBox);
        right = layout.closeBox.left() - kGap / 2;
    }
    if (minimiseBox) {
        layout.minimiseBox = QRectF(right - kBox, top, kBox, kBox);
        right = layout.minimiseBox.left() - kGap / 2;
    }
    // The title is centred on the bar where it fits between the boxes that way, and
    // centred between the left edge and the boxes where it does not.
    const qreal boxes = width - kFrame - right;
    const qreal centredRoom = width - 2 * (boxes + kFrame + kGap);
    const qreal room = std::max<qreal>(0, right - kFrame - 2 * kGap);

    layout.titleFont = font;
    layout.titleFont.setBold(true);
    layout.titleFont.setPixelSize(int(kTitlePixelSize));
    qreal needed = titleWidth(title, layout.titleFont);
    // Smaller, a pixel at a time, down to the smallest letter that is still read easily.
    while (needed > room && layout.titleFont.pixelSize() > kSmallestTitlePixelSize) {
        layout.titleFont.setPixelSize(layout.titleFont.pixelSize() - 1);
        needed = titleWidth(title, layout.titleFont);
    }
    layout.titleWhole = needed <= room;
    const qreal textTop = kFrame;
    if (needed <= centredRoom)
        layout.titleRect = QRectF(boxes + kFrame + kGap, textTop, centredRoom, kHeight);
    else
        layout.titleRect = QRectF(kFrame + kGap, textTop, room, kHeight);
    return layout;
}

} // namespace title_bar

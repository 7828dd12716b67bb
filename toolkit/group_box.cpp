/*
 * Draws a group box by hand: captionRect works out where the caption goes, and paintEvent leaves a
 * gap in the frame line there before it writes the text.
 */
#include "toolkit/group_box.h"

#include "toolkit/contrast.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
}

QRect TGroupBox::captionRect() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect styleCaption =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // The caption's own text, without the room some styles leave after it.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, title().trimmed());
    constexpr int kIndent = 6;
    return {kIndent, styleCaption.top(), text.width(), styleCaption.height()};
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    // drawRect puts its right and bottom lines one pixel past the size given: a box 100 wide needs
    // 99 to keep the line at x = 99.
    QRect frame = rect().adjusted(0, 0, -1, -1);
    if (!title().isEmpty())
        frame.setTop(caption.center().y());
    painter.save();
    // The line stops two pixels short of the caption on both sides; restore() lifts this clip,
    // which would otherwise cut away the caption's text.
    painter.setClipRegion(QRegion(rect()) - caption.adjusted(-2, 0, 2, 0));
    painter.setPen(boundaryColour(palette(), palette().color(QPalette::Window)));
    painter.drawRect(frame);
    painter.restore();
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

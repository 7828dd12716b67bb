#include "toolkit/group_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
}

QRect TGroupBox::captionRect() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    constexpr int kIndent = 6;
    return caption.translated(kIndent - caption.left(), 0);
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    QRect frame = rect().adjusted(0, 0, -1, -1);
    if (!title().isEmpty())
        frame.setTop(caption.center().y());
    painter.save();
    painter.setClipRegion(QRegion(rect()) - caption.adjusted(-2, 0, 2, 0));
    painter.setPen(palette().color(QPalette::Window).darker(130));
    painter.drawRect(frame);
    painter.restore();
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

#include "toolkit/group_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    const QColor window = palette().color(QPalette::Window);
    painter.setPen(window.darker(125));
    painter.setBrush(window.darker(103));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    option.subControls = QStyle::SC_GroupBoxLabel;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

#pragma once

// A group box whose frame is drawn with two plain rectangles. The style's own frame is
// an image: reading the first image of a run costs the start of the program about 5 ms,
// before its window shows. The caption stays the style's.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TGroupBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

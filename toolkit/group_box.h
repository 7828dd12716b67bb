#pragma once

// A group box drawn as on a classic form: one plain line around the group that passes
// behind the middle of the caption, the same with every style. The style's own frame
// may be an image (Fusion's is): reading the first image of a run costs the start of the
// program about 5 ms, before its window shows. The caption sits a little in from the
// left, at the height the style gives it.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TGroupBox(const QString& caption, QWidget* parent);
    QRect captionRect() const; // where the caption is drawn

protected:
    void paintEvent(QPaintEvent* event) override;
};

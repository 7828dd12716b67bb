#pragma once

// A label that is a web link: a click anywhere in it, or Space while it has the focus,
// activates it. Tab reaches it; while it has the focus its text is underlined, so a
// keyboard user sees where the focus is. Other keys go on to the window (access keys).

#include <QLabel>

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& text, QWidget* parent);

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // In the link colour that can be read on the window behind it (see contrast.h).
    void paintEvent(QPaintEvent* event) override;

private:
    void setUnderlined(bool underlined);
};

#pragma once

// A flat button with a caption only. It never takes the focus, so the focus stays where
// the user is typing; its hint shows while the nearest ancestor that has a hint setting
// (see setShowsHints) has it on.

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& caption, QWidget* parent);
    void setHint(const QString& hint);

protected:
    bool event(QEvent* event) override;
};

// The hint setting of a container (a group box's ShowHint): buttons inside follow it.
void setShowsHints(QWidget* container, bool show);
bool showsHints(const QWidget* widget);

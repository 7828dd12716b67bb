#pragma once

class QWidget;
class QFont;

// The font every window was designed with, "MS Sans Serif" at 11 pixels. Where that face
// does not exist, the closest metric-compatible face stands in, so captions keep fitting
// their fixed-size controls.
QFont formFont();

// Button-face colour and the program font.
void applyFormLook(QWidget* window);

// Widens a control whose caption the substitute font makes wider than its design size,
// so no caption is clipped; the position stays.
void fitToCaption(QWidget* control);

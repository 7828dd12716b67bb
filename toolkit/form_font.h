#pragma once

class QFont;
class QSize;
class QWidget;

// The font every window was designed with, "MS Sans Serif" at 11 pixels: on Windows that
// face where it has its designed size on an unscaled screen, else its TrueType successor
// or Tahoma; elsewhere Liberation Sans. Whatever face comes, fitControlsToTexts makes room.
QFont formFont();

// Button-face colour and the program font.
void applyFormLook(QWidget* window);

// Makes every control in a window's client area as large as its text needs in the font
// the machine gave (a label its text, a wrapped label all its lines, a check box or a
// button its caption, a group box its title), and moves what stands to the right of or
// below a grown control along, so that nothing overlaps; containers grow around their
// controls. Controls whose text fits stay exactly at their design places and sizes.
// Returns the size the area needs now (at least its design size).
QSize fitControlsToTexts(QWidget* area);

#pragma once

// Where a text becomes long for Qt's text widgets: they lay out and shape a whole text
// on every change, which takes seconds for megabytes. Up to this length the entry field
// draws its whole text and a message shows its text in a label; a longer one is drawn
// only as far as it shows, and a message then shows it in a scrolling view.

#include <QtGlobal>

inline constexpr qsizetype kLongTextLength = 20000;

#pragma once

// Speaks a short status to screen readers without changing anything on screen: a
// notification object inside the window, renamed and shown anew for each status, which
// a screen reader reads as it appears. Qt offers no announcement of its own.

#include <QString>

class QWidget;

// Announces `status` from `window` (the window the student is working in).
void announceToScreenReaders(QWidget* window, const QString& status);

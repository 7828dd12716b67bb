#pragma once

#include <QString>

class QDialog;

// How the toolkit's controls appear to assistive technology (through Qt's bridge, AT-SPI
// on Linux): a main window is a frame and a dialog-border window a dialog, a message box
// is a modal alert carrying its text, the spin edit is a spin box with a value, the
// link label is a link that can be pressed, and the string grid is a list of its cells.
void installToolkitAccessibility();

// Marks a dialog as an alert whose text screen readers announce.
void markAsAlert(QDialog* dialog, const QString& text);

#pragma once

#include <QString>

class QDialog;
class QWidget;

// How the toolkit's controls appear to assistive technology (through Qt's bridge, AT-SPI
// on Linux): a main window is a frame and a dialog-border window a dialog, a message box
// is a modal alert whose labels carry its text, the spin edit's field is a spin box
// with a value, the
// link label is a link that can be pressed, and the string grid is a list of its cells.
void installToolkitAccessibility();

// Marks a dialog as an alert. Its labels carry its text; `longText` is for a text shown
// in no label, which then becomes the alert's description.
void markAsAlert(QDialog* dialog, const QString& longText = QString());

// Marks a widget as a notification, whose name a screen reader speaks when it appears.
void markAsNotification(QWidget* widget);

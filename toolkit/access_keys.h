#pragma once

#include <QChar>
#include <QString>

class QKeyEvent;
class QWidget;

// The character after the "&" of a caption ("&&" is a literal ampersand), or a null char.
QChar accessKeyOf(const QString& caption);

// Caption without its access-key marks, for accessible names.
QString withoutAccessKeyMarks(const QString& caption);

// For a key that reached the window unhandled: if it is a plain letter (or Alt with it)
// and the focused control takes no typed text, works the control with that access key.
bool triggerAccessKey(QWidget* window, QKeyEvent* event);

#pragma once

// The modal message box: caption "Fehler" or "Information" with the system's icon, the
// text (a "\r\n" is one line break) wrapped at half the screen's width, and one OK
// button; OK, Enter and Escape close it. Returns once it is closed.

#include <QString>

enum class MsgDlgType { Error, Information };

void MessageDlg(const QString& text, MsgDlgType type);

// The text as the dialog shows it: carriage return plus line feed is one break.
QString messageDisplayText(const QString& text);

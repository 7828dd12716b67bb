#pragma once

// The modal message box: caption "Fehler" or "Information" with the system's icon, the
// text (a "\r\n" is one line break) wrapped at half the screen's width, and one OK
// button; OK, Enter and Escape close it. Returns once it is closed.

#include <QString>
#include <functional>

enum class MsgDlgType { Error, Information };

void MessageDlg(const QString& text, MsgDlgType type);

// Test hook: while set, messages go to the recorder instead of a dialog, as if each
// were answered with OK at once.
using MessageRecorder = std::function<void(MsgDlgType type, const QString& text)>;
void setMessageRecorder(MessageRecorder recorder);

// The text as the dialog shows it: carriage return plus line feed is one break.
QString messageDisplayText(const QString& text);

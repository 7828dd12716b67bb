#pragma once

// The modal message box: caption "Fehler" or "Information" with the system's icon, the
// text (a "\r\n" is one line break) wrapped at half the screen's width, and one OK
// button; OK, Enter and Escape close it.

#include <QString>
#include <functional>

enum class MsgDlgType { Error, Information };

// Opens the message and returns at once: no event loop runs inside the caller. While it
// is open, no other window of the program takes a click or a key. Once it has been
// closed and the keyboard is back where it was, `closed` runs.
void MessageDlg(const QString& text, MsgDlgType type, std::function<void()> closed = {});

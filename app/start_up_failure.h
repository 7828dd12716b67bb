#pragma once

// What the program says when it cannot reach a display at start-up, in German and in
// English: the cause as far as it can be told from the display variables and from what
// Qt said, with what to do about it.

#include <QString>

struct DisplaySituation {
    bool x11Display = false;     // DISPLAY is set
    bool waylandDisplay = false; // WAYLAND_DISPLAY is set
    QString qtSaid;              // Qt's fatal message, which lists the plugins it found
};

DisplaySituation currentDisplaySituation(const QString& qtSaid);
QString startUpFailureText(const DisplaySituation& situation);

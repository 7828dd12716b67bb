// What Linux and the browser share: the window system is there once the program runs,
// and a start-up failure is written to the console (the browser's is its developer tools').

#include "toolkit/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

QString widgetStyle() {
    return {}; // the desktop's own style, or Qt's where there is none
}

bool windowSystemLoads() {
    return true;
}

void endAtStartUp(const QString& consoleText, const QString&) {
    std::fputs(qPrintable(consoleText), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace platform

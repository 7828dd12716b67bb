#pragma once

// Where the platforms differ, behind one interface: what a system is and does. CMake
// compiles one complete implementation: platform_linux.cpp (Linux and other Unix
// desktops), platform_windows.cpp or platform_web.cpp (the browser). Nothing else in the
// program asks which platform it runs on. What only the browser's page must hear of the
// windows is not the platform's: the toolkit tells it (toolkit/toolkit_events.h), and
// the browser layer (web/) listens.

#include <QString>
#include <QStringList>

class QApplication;
class QMenu;
class QPoint;

namespace platform {

// Before the application object. `runningMark` names what tells an installer that the
// program runs (Windows: a named mutex in the global namespace). On Linux, Qt's
// accessibility bridge uses a session bus where one runs and starts none where none does.
void prepareApplication(const QString& runningMark);

// Whether the window system can be reached from here (Windows: the platform plugin
// beside the program loads; without it Qt would show an English message of its own).
bool windowSystemLoads();

// Ends the process with exit code 1 for a start-up failure, telling the user where they
// will read it: `consoleText` on the console, or `boxText` in a message box where a
// program has no console (Windows).
[[noreturn]] void endAtStartUp(const QString& consoleText, const QString& boxText);

// Right after the application object: the fonts the program brings where the platform
// has none of its own (the browser), and how the end of the program reaches the user
// (the browser's page shows its end page).
void setUpApplication(QApplication* app);

// The widget style the windows are drawn in, by name; empty for the one Qt chooses.
QString widgetStyle();

// Where Qt's own translations are.
QString qtTextsFolder();

// The families of the windows' font, best first.
QStringList formFontFamilies();

// Opens a popup menu at a place on the screen.
void popUpMenu(QMenu* menu, const QPoint& at);

// Whether a program's wish to activate a window may go unheard, so that a modal window
// that must take the keyboard back is shown anew instead (a Wayland client: compositors
// decide alone where the keyboard goes, but give it to a window that has just opened).
bool activationIsOnlyAWish();

// Much memory in small pieces has just been freed (a megabyte-long message's layout):
// it goes back to the system, so that the program does not stay large. glibc keeps
// freed small pieces otherwise; elsewhere this does nothing.
void returnFreedMemory();

} // namespace platform

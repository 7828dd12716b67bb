#pragma once

// A modal window stays in front of the windows it blocks, with the keyboard: whenever
// one of them is made the active one while it is open (a click on it, a window switcher,
// a minimised message under a Wayland compositor, the browser's Qt on a click), the
// modal window comes back in front and takes the keyboard again, as a window manager
// keeps it there.

class QWidget;

enum class ComeBack {
    ByActivating,  // raised and activated: enough where the window stays mapped
    ByShowingAnew, // where a Wayland compositor ignores a program's wish to activate a
                   // window, it is shown anew, and a new window takes the keyboard
};

void keepInFront(QWidget* modal, ComeBack how);

// Whether the modal window is being hidden only to be shown anew (ComeBack::ByShowingAnew):
// a window that closes when it is hidden stays open.
bool isComingBack(const QWidget* modal);

// Brings a window that blocks nothing to the front with the keyboard, from minimised too:
// shown at its designed size, raised and activated; where a Wayland compositor takes
// activating as a wish only and the window is shown already, it is shown anew, since a
// new window takes the keyboard.
void comeToFront(QWidget* window);

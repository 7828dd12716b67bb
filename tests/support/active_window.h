#pragma once

// Makes a shown window the active one, as a click on its title bar would, and waits
// until the window system has done so and the keyboard is inside it (the offscreen
// platform and an X server without a window manager both honour the request).

#include <QApplication>
#include <QTest>
#include <QWidget>

inline bool makeActiveWindow(QWidget* window) {
    window->activateWindow();
    const bool hasFocusableChild = window->focusWidget() || window->nextInFocusChain() != window;
    return QTest::qWaitFor(
        [window, hasFocusableChild] {
            const QWidget* focus = QApplication::focusWidget();
            return QApplication::activeWindow() == window &&
                   (!hasFocusableChild || (focus && focus->window() == window));
        },
        5000);
}

#pragma once

// Which focus changes enter or leave a control, as opposed to a popup menu or the menu
// bar opening over it, or the whole window losing and regaining activation: after those
// the student is still in the same control.

#include <Qt>

inline bool movesBetweenControls(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

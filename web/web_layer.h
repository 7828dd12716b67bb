#pragma once

// The browser version's own part, installed by start-up in the browser build: the page's
// view of the windows for screen readers (page_view.h), which also hears the statuses
// and messages the toolkit tells of (toolkit/toolkit_events.h); the cursor that rests
// while nobody types (resting_cursor.h); on a touch screen the page's text field for the
// on-screen keyboard (page_text_input.h) and the long press for the right-click menu
// (long_press.h); the keyboard given to a window when the program hides one, which the
// browser gives to none; the windows kept inside the page's area when it shrinks; and
// the page told when the first window is drawn, so that it shows the program then.

class QApplication;

namespace web {

void install(QApplication* app);

} // namespace web

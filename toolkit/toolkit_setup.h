#pragma once

// What the toolkit sets up for the whole application, once, in two steps: before the
// application object exists (what the platform integration reads when it starts) and
// right after (the style and how the controls appear to assistive technology). Start-up
// calls both; so does each test that makes the toolkit's windows.

#include <QString>

// Before the application object: what the platform needs first (see
// platform::prepareApplication; `runningMark` tells an installer that the program runs).
void prepareToolkit(const QString& runningMark);

// Right after the application object: the contrast style, the accessibility of the
// toolkit's controls, and what the platform needs of the application.
void setUpToolkit();

#pragma once

// What the toolkit sets up for the whole application, once, in two steps: before the
// application object exists (what the platform integration reads when it starts) and
// right after (the style and how the controls appear to assistive technology). Start-up
// calls both; so does each test that makes the toolkit's windows.

// Before the application object: the session bus, only if one runs.
void prepareToolkit();

// Right after the application object: the contrast style and the accessibility of the
// toolkit's controls.
void setUpToolkit();

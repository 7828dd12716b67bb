#pragma once

// Qt's accessibility bridge talks to screen readers over the D-Bus session bus. Where no
// session bus is reachable (a bare X session, a kiosk), libdbus would autolaunch one:
// dbus-launch writes under ~/.dbus, and it and a dbus-daemon keep running after the
// program has ended. Called before the application object is made, this lets the bridge
// use a session bus wherever one exists and starts none where none does.
void useOnlyARunningSessionBus();

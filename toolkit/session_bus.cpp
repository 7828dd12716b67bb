#include "toolkit/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <sys/stat.h>
#endif

void useOnlyARunningSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return; // the session's own bus
    // The per-user bus of a systemd session, which libdbus would also find.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty()) {
        const QByteArray socket = runtimeDir + "/bus";
        struct stat status {};
        if (stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket);
            return;
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // no bus: autolaunch none
#endif
}

// Linux and other Unix desktops (X11, Wayland).

#include "platform/platform.h"
#include "platform/title_bar_plugins.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QMenu>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// Qt's accessibility bridge talks to screen readers over the D-Bus session bus. Where no
// session bus is reachable (a bare X session, a kiosk), libdbus would autolaunch one:
// dbus-launch writes under ~/.dbus, and it and a dbus-daemon keep running after the
// program has ended.
void useOnlyARunningSessionBus() {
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
}

// The windows are laid out at fixed sizes and centred on the screen, and a message must
// stay in front of the window it blocks. A Wayland client can ask for neither place nor
// stacking, and where the compositor draws no title bars the program must draw its own;
// an X client under XWayland gets the compositor's own title bars, its placement and its
// modal stacking. So where an X display is there too (GNOME and
// sway start XWayland for it), the program is an X client, and Wayland is the fallback;
// a Wayland-only session gets Wayland. sway is the exception: it floats and centres the
// fixed-size windows and draws their title bars under Wayland as well, and under its
// XWayland Qt is not told when the keyboard comes back to a window after a message
// (menu keys then fail until the next click), so in a sway session (which hands its
// programs SWAYSOCK) the program is a Wayland client. A choice made in QT_QPA_PLATFORM
// stays.
void preferX11WhereThere() {
    const bool swaySession =
        !qEnvironmentVariableIsEmpty("SWAYSOCK") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !swaySession)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Where a Wayland compositor leaves the title bars to the program (GNOME's mutter,
// weston), it gets the program's own (platform/wayland/title_bar.h) instead of Qt's, which
// offer to minimise a message and cut titles short. The plugin is built with the program
// against Qt's private interface, so it is only used with the Qt it was built for;
// another Qt keeps its own title bars. A choice made in QT_WAYLAND_DECORATION stays.
void useOwnTitleBars() {
#if defined(TURMLABOR_TITLE_BAR_PLUGINS)
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION") ||
        qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    const QString plugins = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                                            QStringLiteral(TURMLABOR_TITLE_BAR_PLUGINS));
    if (!QDir(plugins + QStringLiteral("/wayland-decoration-client")).exists())
        return;
    QCoreApplication::addLibraryPath(plugins);
    // Read whenever a window gets its title bar, so it stays set.
    qputenv("QT_WAYLAND_DECORATION", "turmlabor");
#endif
}

} // namespace

void setUpApplication(QApplication*) {
    useOwnTitleBars();
}

void prepareApplication(const QString&) {
    useOnlyARunningSessionBus();
    preferX11WhereThere();
}

// The window system is there once the program runs: without one, Qt's start fails and
// start-up says so on the console (app/start_up_failure.h).
bool windowSystemLoads() {
    return true;
}

void endAtStartUp(const QString& consoleText, const QString&) {
    std::fputs(qPrintable(consoleText), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

QString widgetStyle() {
    return {}; // the desktop's own style, or Qt's where there is none
}

QString qtTextsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// The window system places the menu and passes the keyboard on.
void popUpMenu(QMenu* menu, const QPoint& at) {
    menu->popup(at);
}

// Installed with the program (fonts-liberation); the style hint covers its absence.
QStringList formFontFamilies() {
    return {QStringLiteral("Liberation Sans")};
}

bool activationIsOnlyAWish() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform

/*
 * Chooses the start-up failure text in two steps: the display variables and Qt's message are first
 * gathered into one value, and the text then depends on that value alone.
 */
#include "app/start_up_failure.h"

#include <QRegularExpression>

namespace {

// Qt ends its message with "Available platform plugins are: eglfs, ..., xcb." (empty
// where it found none): Wayland's are wayland, wayland-egl and wayland-brcm.
bool qtFoundNoWaylandPlugin(const QString& qtSaid) {
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are:([^\\n]*)"));
    const QRegularExpressionMatch found = available.match(qtSaid);
    // Without a plugin list, as when qtSaid is empty, nothing is known about the plugins and the
    // answer is false; a list that is there but empty gives true.
    return found.hasMatch() && !found.captured(1).contains(QLatin1String("wayland"));
}

} // namespace

DisplaySituation currentDisplaySituation(const QString& qtSaid) {
    // A variable set to an empty string counts as absent, like an unset one. The values follow the
    // order of the struct's fields.
    return {!qEnvironmentVariableIsEmpty("DISPLAY"),
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), qtSaid};
}

QString startUpFailureText(const DisplaySituation& situation) {
    // WAYLAND_DISPLAY set, DISPLAY unset and a list of "eglfs, xcb" give the package hint; with
    // DISPLAY set too, the general text is returned.
    if (situation.waylandDisplay && !situation.x11Display &&
        qtFoundNoWaylandPlugin(situation.qtSaid))
        return QStringLiteral(
            "Turmlabor: Die Wayland-Anzeige ist da, aber Qts Wayland-Unterstützung ist nicht "
            "installiert (Paket qt6-wayland: sudo apt install qt6-wayland).\n"
            "Turmlabor: The Wayland display is there, but Qt's Wayland support is not "
            "installed (package qt6-wayland: sudo apt install qt6-wayland).\n");
    return QStringLiteral("Turmlabor: Keine grafische Anzeige erreichbar (DISPLAY bzw. "
                          "WAYLAND_DISPLAY fehlt oder antwortet nicht).\n"
                          "Turmlabor: No graphical display reachable (DISPLAY or WAYLAND_DISPLAY "
                          "is unset or does not answer).\n");
}

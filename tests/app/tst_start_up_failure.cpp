// What the program says when no display can be reached: the cause it can tell.

#include "app/start_up_failure.h"

#include <QtTest>

namespace {

// Qt's last words when no platform plugin could be started, with the plugins it found.
QString qtFound(const QString& plugins) {
    // The full stop follows the last plugin directly, so the list ends in "xcb." and an empty one
    // leaves only the full stop after the colon.
    return QStringLiteral("This application failed to start because no Qt platform plugin "
                          "could be initialized. Reinstalling the application may fix this "
                          "problem.\n\nAvailable platform plugins are: ") +
           plugins + u'.';
}

} // namespace

class TestStartUpFailure : public QObject {
    Q_OBJECT

private slots:
    // Each row gives which displays were named, what Qt said, and a phrase the answer must
    // contain.
    void namesTheCause_data() {
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("qtSaid");
        QTest::addColumn<QString>("cause");
        const QString noDisplay = QStringLiteral("Keine grafische Anzeige erreichbar");
        const QString noWayland = QStringLiteral("Paket qt6-wayland");
        // Shared by several rows, so that there the display flags alone decide between the two
        // causes.
        const QString withoutWayland = qtFound(QStringLiteral("eglfs, offscreen, vnc, xcb"));
        QTest::newRow("Wayland only, Qt without its Wayland support")
            << false << true << withoutWayland << noWayland;
        QTest::newRow("Wayland only, Qt found no plugin at all")
            << false << true << qtFound(QString()) << noWayland;
        // Here the support is in the list, so the missing package cannot be the cause.
        QTest::newRow("Wayland only, Qt's Wayland support there but no answer")
            << false << true << qtFound(QStringLiteral("wayland-egl, wayland, xcb")) << noDisplay;
        QTest::newRow("an X display that does not answer")
            << true << false << withoutWayland << noDisplay;
        // A named X display outweighs the missing Wayland support, although Wayland is set as
        // well.
        QTest::newRow("both displays: X was tried first")
            << true << true << withoutWayland << noDisplay;
        QTest::newRow("neither display") << false << false << withoutWayland << noDisplay;
        // Without any plugin list nothing shows that Wayland support is missing, so the general
        // cause is expected. This differs from the row with an empty list.
        QTest::newRow("Qt said nothing of its plugins") << false << true << QString() << noDisplay;
    }
    void namesTheCause() {
        QFETCH(bool, x11);
        QFETCH(bool, wayland);
        QFETCH(QString, qtSaid);
        QFETCH(QString, cause);
        const QString text = startUpFailureText({x11, wayland, qtSaid});
        QVERIFY2(text.contains(cause), qPrintable(text));
        // Trimmed first, because a line break at the end would otherwise count as a third, empty
        // line.
        const QStringList lines = text.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 2); // German, then English
        QVERIFY(lines[0].startsWith(QLatin1String("Turmlabor: ")));
        QVERIFY(lines[1].startsWith(QLatin1String("Turmlabor: ")));
    }
};

// Runs without a GUI application, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestStartUpFailure)
#include "tst_start_up_failure.moc"

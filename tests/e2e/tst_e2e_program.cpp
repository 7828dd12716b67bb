// Starts the real program in a real X server and checks what a user sees: the window
// titles and sizes the window system reports, and screenshots of the main window and the
// info window (written to the build folder for a person to look at).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {

QString run(const QStringList& args, int timeoutMs = 10000) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString waitForWindow(const QString& title) {
    for (int i = 0; i < 100; ++i) {
        const QString ids = run({"search", "--onlyvisible", "--name", "^" + title + "$"});
        if (!ids.isEmpty())
            return ids.split(u'\n').first();
        QTest::qWait(100);
    }
    return {};
}

QSize windowSize(const QString& id) {
    // xdotool prints "WIDTH=..." and "HEIGHT=..." lines with --shell.
    const QString out = run({"getwindowgeometry", "--shell", id});
    QSize size;
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// Gives the window the keyboard focus (there is no window manager to do it) and waits
// until it has it, then presses the keys in it.
void pressIn(const QString& windowId, const QString& keys) {
    run({"windowfocus", "--sync", windowId});
    run({"key", keys});
}

struct WindowPlace {
    QPoint pos;
    QSize size;
};

WindowPlace windowPlace(const QString& id) {
    const QString out = run({"getwindowgeometry", "--shell", id});
    WindowPlace place;
    for (const QString& line : out.split(u'\n')) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith("X="))
            place.pos.setX(value.toInt());
        else if (line.startsWith("Y="))
            place.pos.setY(value.toInt());
        else if (line.startsWith("WIDTH="))
            place.size.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            place.size.setHeight(value.toInt());
    }
    return place;
}

QImage grab(const QString& id) {
    const WindowPlace place = windowPlace(id);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, place.pos.x(), place.pos.y(), place.size.width(), place.size.height())
        .toImage();
}

bool isOneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// Waits until the window has been drawn and draws no more: two looks one poll apart
// show the same pixels, and not an empty area.
bool waitUntilDrawn(const QString& id) {
    QImage last;
    for (int poll = 0; poll < 200; ++poll) {
        const QImage now = grab(id);
        if (!now.isNull() && now == last && !isOneColour(now))
            return true;
        last = now;
        QTest::qWait(50);
    }
    return false;
}

// Waits until the window is drawn, then saves the whole screen.
void screenshot(const QString& id, const QString& name) {
    QVERIFY2(waitUntilDrawn(id), qPrintable(name + ": the window never settled"));
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(!shot.isNull());
    const QString path = QDir::cleanPath(QStringLiteral(TURMLABOR_SCREENSHOT_DIR "/") + name);
    QVERIFY(shot.save(path));
    qInfo("screenshot written to %s", qPrintable(path));
}

} // namespace

// The leftmost column of a strip of the screen that holds dark (text) pixels.
int leftmostDarkColumn(const QImage& strip) {
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y)
            if (qGray(strip.pixel(x, y)) < 80)
                return x;
    return -1;
}

// How many lines of text stand between the columns left and right: bands of rows with
// dark pixels, taller than a frame's line.
int textBands(const QImage& image, int left, int right) {
    constexpr int kTallerThanALine = 4;
    int bands = 0;
    int height = 0;
    for (int y = 0; y <= image.height(); ++y) {
        bool dark = false;
        for (int x = left; y < image.height() && x < right && x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 80;
        if (dark) {
            ++height;
            continue;
        }
        if (height >= kTallerThanALine)
            ++bands;
        height = 0;
    }
    return bands;
}

class E2EProgram : public QObject {
    Q_OBJECT

    // The window with this title lies wholly on the screen; a screenshot shows it.
    void checkOnScreen(const QString& title, const QString& shot, QString* id) {
        *id = waitForWindow(title);
        QVERIFY2(!id->isEmpty(), qPrintable(title + " did not appear"));
        QVERIFY2(waitUntilDrawn(*id), qPrintable(title + " never settled"));
        const WindowPlace place = windowPlace(*id);
        const QRect frame(place.pos, place.size);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                        .arg(title)
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
        screenshot(*id, shot);
    }

private slots:
    void commandLineSwitchesChangeNothing() {
        // The program reads no command line: Qt's own switches are not handed on either.
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TURMLABOR_EXECUTABLE),
                      {"-qwindowtitle", "Fremd", "-reverse", "-platform", "foo"});
        QVERIFY(program.waitForStarted());
        const QString main = waitForWindow(QStringLiteral("Turmlabor - Demonstration"));
        QVERIFY2(!main.isEmpty(), "the program did not start with its own title");
        QVERIFY(waitUntilDrawn(main));
        // Not mirrored: the menu bar's first item, Datei, stands at the left.
        const QImage window = grab(main);
        const int left = leftmostDarkColumn(window.copy(0, 0, window.width(), 18));
        QVERIFY2(left >= 0 && left < window.width() / 3, qPrintable(QString::number(left)));
        program.terminate();
        QVERIFY(program.waitForFinished(5000));
    }

    void onAProjectorAtTwiceTheSizeEveryWindowFitsTheScreen() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TURMLABOR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QString main, options, info, message;
        checkOnScreen(QStringLiteral("Turmlabor - Demonstration"), "e2e-scale2-main.png", &main);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(windowSize(main).width(), 2 * 255);
        pressIn(main, QStringLiteral("alt+i"));
        checkOnScreen(QStringLiteral("Optionen"), "e2e-scale2-options.png", &options);
        pressIn(main, QStringLiteral("alt+f"));
        checkOnScreen(QStringLiteral("Info"), "e2e-scale2-info.png", &info);
        if (QTest::currentTestFailed())
            return;
        pressIn(info, QStringLiteral("s"));
        QTRY_VERIFY_WITH_TIMEOUT(run({"search", "--onlyvisible", "--name", "^Info$"}).isEmpty(),
                                 5000);
        pressIn(main, QStringLiteral("alt+l")); // no stack yet: an error message
        checkOnScreen(QStringLiteral("Fehler"), "e2e-scale2-message.png", &message);
        if (QTest::currentTestFailed())
            return;
        pressIn(message, QStringLiteral("Return"));
        pressIn(main, QStringLiteral("alt+n"));
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void withoutADisplayItSaysSoAndEnds_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display named") << QString();
        QTest::newRow("a display where no server answers") << QStringLiteral(":97");
    }
    void withoutADisplayItSaysSoAndEnds() {
        QFETCH(QString, display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TURMLABOR_EXECUTABLE), {});
        QVERIFY(program.waitForFinished(10000));
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no crash, no core dump
        QCOMPARE(program.exitCode(), 1);
        // Qt's own words first, naming the platform plugin; the program's cause last.
        const QStringList lines = error.trimmed().split(u'\n');
        QVERIFY2(lines.size() > 2, qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("platform plugin")), qPrintable(error));
        QVERIFY2(lines[lines.size() - 2].contains("Keine grafische Anzeige erreichbar"),
                 qPrintable(error));
        QVERIFY2(lines.last().contains("No graphical display reachable"), qPrintable(error));
    }

    void mainWindowAndInfoWindow() {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TURMLABOR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());

        const QString main = waitForWindow(QStringLiteral("Turmlabor - Demonstration"));
        QVERIFY2(!main.isEmpty(), "main window did not appear");
        QCOMPARE(run({"getwindowname", main}), QStringLiteral("Turmlabor - Demonstration"));
        const QSize size = windowSize(main);
        QCOMPARE(size.width(), 255);
        QVERIFY2(size.height() > 307, "client area of 307 pixels plus the menu bar");

        // Erzeugen and two pushes, typed as a user would; the keys reach the program in
        // order, and the column then shows two elements.
        run({"windowfocus", "--sync", main});
        for (const QStringList& step : {QStringList{"key", "alt+e"},
                                        {"type", "42"},
                                        {"key", "alt+p"},
                                        {"type", "Hallo"},
                                        {"key", "alt+p"}})
            run(step);
        constexpr int kColumnLeft = 176, kColumnRight = 251; // inside the grid's border
        QTRY_COMPARE_WITH_TIMEOUT(textBands(grab(main), kColumnLeft, kColumnRight), 2, 10000);
        screenshot(main, QStringLiteral("e2e-main-window.png"));

        pressIn(main, QStringLiteral("alt+f"));
        const QString info = waitForWindow(QStringLiteral("Info"));
        QVERIFY2(!info.isEmpty(), "info window did not appear");
        QCOMPARE(windowSize(info), QSize(306, 200));
        screenshot(info, QStringLiteral("e2e-info-window.png"));
        pressIn(info, QStringLiteral("s"));
        QTRY_VERIFY_WITH_TIMEOUT(run({"search", "--onlyvisible", "--name", "^Info$"}).isEmpty(),
                                 5000);

        pressIn(main, QStringLiteral("alt+i"));
        const QString options = waitForWindow(QStringLiteral("Optionen"));
        QVERIFY2(!options.isEmpty(), "options window did not appear");
        QCOMPARE(windowSize(options), QSize(203, 211));
        screenshot(options, QStringLiteral("e2e-options-window.png"));

        // Programmende ends the program also while the options window is shown.
        pressIn(main, QStringLiteral("alt+n"));
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0); // a sanitizer report would make it fail
    }
};

QTEST_MAIN(E2EProgram)
#include "tst_e2e_program.moc"

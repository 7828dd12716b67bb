#include "app/program.h"

#include "app/services.h"
#include "app/start_up_failure.h"
#include "info/info_form.h"
#include "options/form_opt.h"
#include "platform/platform.h"
#include "stack/haupt_form.h"
#include "toolkit/toolkit_setup.h"
#include "turmlabor_settings.h"
#if defined(Q_OS_WASM)
#include "web/web_layer.h"
#endif

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The program's icon (a small tower of blocks), for every window of the program. Only the
// sizes a title bar, task bar or window switcher draws: each window hands every size to
// the window system when it is made, and with the 128 and 256 pixel ones that took each
// window (the main window, every message) about 8 ms. Launchers take the large sizes
// from the installed icon theme.
QIcon programIcon() {
    QIcon icon;
    for (int size : {48, 64})
        icon.addFile(QStringLiteral(":/icons/turmlabor-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Qt's notes while the application object connects to the display; shown once it has.
QStringList& heldMessages() {
    static QStringList messages;
    return messages;
}

// Says why the program cannot start, where the user reads it (a console, or on Windows,
// which gives a program none, a message box), and ends with exit code 1. On the console
// Qt's own notes and its last word come first, then the cause as the program reads it.
[[noreturn]] void cannotStart(const QString& qtSaid = QString()) {
    QString console;
    for (const QString& message : std::as_const(heldMessages()))
        console += message + u'\n';
    if (!qtSaid.isEmpty())
        console += qtSaid + u'\n';
    platform::endAtStartUp(
        console + startUpFailureText(currentDisplaySituation(qtSaid)),
        QStringLiteral("Turmlabor kann nicht starten: Ein Teil des Programms fehlt "
                       "(platforms\\qwindows.dll) oder wurde gesperrt, etwa von einem "
                       "Virenschutzprogramm.\n\nBitte installieren Sie Turmlabor neu oder "
                       "wenden Sie sich an die Betreuung der Schulrechner."));
}

// While the application object connects to the display, a fatal message from Qt means
// that no display could be reached (on Windows: that the platform plugin is missing, or a
// virus scanner took it away). Qt would abort with a core dump; the program says what is
// wrong and ends with exit code 1. A Windows program has no console to say it on: it
// shows a message box.
void startUpMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages() << text;
        return;
    }
    cannotStart(text);
}

// Does a piece of work once, right after the watched window has been drawn for the
// first time.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> work)
        : QObject(window), m_work(std::move(work)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

Program::Program()
    : Program(std::make_unique<DialogMessenger>(),
              std::make_unique<ScreenReaderAnnouncer>([this] { return speakingWindow(); })) {
}

Program::Program(std::unique_ptr<Messenger> messages, std::unique_ptr<Announcer> announcer)
    : m_messages(std::move(messages)), m_announcer(std::move(announcer)),
      m_stapel(m_options, *m_messages, *m_announcer) {
    m_stapel.returnFreedMemoryWith(&platform::returnFreedMemory);
    m_main = std::make_unique<THauptForm>(
        m_stapel, m_options,
        THauptForm::OtherWindows{.options = [this]() -> QWidget* { return &optionsWindow(); },
                                 .info = showInfoWindow});
    // Reading the first image file of a run takes about 3 ms: the window shows first, and
    // its icon and the options window follow a moment later.
    new AfterFirstPaint(m_main.get(), [this] {
        QApplication::setWindowIcon(programIcon());
        optionsWindow();
    });
}

TFormOpt& Program::optionsWindow() {
    if (!m_optionsWindow)
        m_optionsWindow = std::make_unique<TFormOpt>(m_options);
    return *m_optionsWindow;
}

Program::~Program() = default;

// Statuses are spoken from the main window, also while the options window is in front:
// they tell of the stack, which lives there.
QWidget* Program::speakingWindow() const {
    return m_main.get();
}

std::unique_ptr<QApplication> startApplication(char* programName) {
    // Qt sees only the program's name: switches such as -platform or -qwindowtitle
    // change nothing.
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    // The class part of WM_CLASS on X11, and the caption of a message before the start.
    QCoreApplication::setApplicationName(QStringLiteral("Turmlabor"));
    // The setup looks for this mark and refuses to replace files in use.
    prepareToolkit(QStringLiteral("Turmlabor-laeuft"));
    if (!platform::windowSystemLoads())
        cannotStart();
    std::unique_ptr<QApplication> app;
    {
        const QtMessageHandler previous = qInstallMessageHandler(startUpMessages);
        app = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previous);
    }
    for (const QString& message : std::as_const(heldMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages().clear();
    setUpToolkit();
#if defined(Q_OS_WASM)
    // The browser version's own part: the page's view of the windows and its inputs.
    web::install(app.get());
#endif
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf16(TURMLABOR_APP_ID));

    // All the program's texts are German; so are the menus Qt itself adds (the entry
    // field's editing menu), where the German translation is installed.
    auto* qtTexts = new QTranslator(app.get());
    if (qtTexts->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      platform::qtTextsFolder()))
        QApplication::installTranslator(qtTexts);
    return app;
}

#include "app/program.h"

#include "app/services.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/toolkit_setup.h"
#include "turmlabor_settings.h"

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
#include <cstdlib>
#include <functional>
#include <utility>
#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#endif
#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#endif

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

#ifdef Q_OS_WIN
// A Windows program has no console to say why it cannot start: it shows a message box,
// and ends with exit code 1.
[[noreturn]] void sayCannotStart() {
    MessageBoxW(nullptr,
                L"Turmlabor kann nicht starten: Ein Teil des Programms fehlt "
                L"(platforms\\qwindows.dll) oder wurde gesperrt, etwa von einem "
                L"Virenschutzprogramm.\n\nBitte installieren Sie Turmlabor neu oder wenden Sie "
                L"sich an die Betreuung der Schulrechner.",
                L"Turmlabor", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::_Exit(1);
}

// Whether the platform plugin beside the program can be loaded. Without it Qt would
// show an English message box of its own before the program could say anything. It
// stays loaded: Qt, which loads it next, finds it there.
bool platformPluginLoads() {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe, length);
    path = path.substr(0, path.find_last_of(L"\\/")) + L"\\platforms\\qwindows.dll";
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) != nullptr;
}
#endif

// Qt's notes while the application object connects to the display; shown once it has.
QStringList& heldMessages() {
    static QStringList messages;
    return messages;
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
#ifdef Q_OS_WIN
    sayCannotStart();
#endif
    std::fputs("Turmlabor: Keine grafische Anzeige erreichbar (DISPLAY bzw. WAYLAND_DISPLAY "
               "fehlt oder antwortet nicht).\n"
               "Turmlabor: No graphical display reachable (DISPLAY or WAYLAND_DISPLAY is "
               "unset or does not answer).\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

#ifdef Q_OS_WIN
// While the program runs, it holds a named mutex in the global namespace, which the setup
// looks for: it refuses to replace files in use, also when a deployment tool runs it in
// another session. Windows releases it with the process.
void markAsRunning() {
    CreateMutexW(nullptr, FALSE, L"Global\\Turmlabor-laeuft");
}
#endif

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

// Where Qt's own German texts are: the system's, or in the browser inside the program.
QString qtTextsFolder() {
#ifdef Q_OS_WASM
    return QStringLiteral(":/web");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// Programmende and Datei › Beenden end the run: in the browser the program's page
// (data/web/turmlabor-page.js) then shows its end page. Qt's loader itself passes over an
// end with exit code 0.
void tellThePageTheEnd([[maybe_unused]] QApplication* app) {
#ifdef Q_OS_WASM
    // The event loop of the browser's Qt does not come back from quitting: the end is the
    // main window's closing, which ends the program everywhere.
    QObject::connect(app, &QGuiApplication::lastWindowClosed, [] {
        emscripten::val page = emscripten::val::global("window");
        if (page["turmlaborEnded"].typeOf().as<std::string>() == "function")
            page.call<void>("turmlaborEnded");
    });
#endif
}

// A browser offers the program none of its fonts: it brings the one it draws with.
void addBundledFonts() {
#ifdef Q_OS_WASM
    const QDir fonts(QStringLiteral(":/web/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
#endif
}

} // namespace

Program::Program()
    : Program(std::make_unique<DialogMessenger>(),
              std::make_unique<ScreenReaderAnnouncer>([this] { return speakingWindow(); })) {
}

Program::Program(std::unique_ptr<Messenger> messages, std::unique_ptr<Announcer> announcer)
    : m_messages(std::move(messages)), m_announcer(std::move(announcer)),
      m_stapel(m_options, *m_messages, *m_announcer) {
    m_main = std::make_unique<THauptForm>(m_stapel, m_options,
                                          [this]() -> QWidget* { return &optionsWindow(); });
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
    prepareToolkit();
#ifdef Q_OS_WIN
    markAsRunning();
    if (!platformPluginLoads())
        sayCannotStart();
#endif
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
    addBundledFonts();
    tellThePageTheEnd(app.get());
    // The class part of WM_CLASS on X11.
    QApplication::setApplicationName(QStringLiteral("Turmlabor"));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf16(TURMLABOR_APP_ID));

    // All the program's texts are German; so are the menus Qt itself adds (the entry
    // field's editing menu), where the German translation is installed.
    auto* qtTexts = new QTranslator(app.get());
    if (qtTexts->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      qtTextsFolder()))
        QApplication::installTranslator(qtTexts);
    return app;
}

#include "app/program.h"

#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/session_bus.h"
#include "turmlabor_settings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace {

// The program's icon (a small tower of blocks), for every window of the program.
QIcon programIcon() {
    QIcon icon;
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/turmlabor-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Qt's notes while the application object connects to the display; shown once it has.
QStringList& heldMessages() {
    static QStringList messages;
    return messages;
}

// While the application object connects to the display, a fatal message from Qt means
// that no display could be reached. Qt would abort with a core dump; the program says
// what is wrong, in two plain lines, and ends with exit code 1.
void startUpMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages() << text;
        return;
    }
    std::fputs("Turmlabor: Keine grafische Anzeige erreichbar (DISPLAY bzw. WAYLAND_DISPLAY "
               "fehlt oder antwortet nicht).\n"
               "Turmlabor: No graphical display reachable (DISPLAY or WAYLAND_DISPLAY is "
               "unset or does not answer).\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

Program::Program() {
    QApplication::setWindowIcon(programIcon());
    m_options = std::make_unique<TFormOpt>();
    m_main = std::make_unique<THauptForm>(*m_options, m_options.get());
    THauptForm* main = m_main.get();
    m_options->actOn(main->stapel(), [main](bool on) { main->showButtonHints(on); });
}

// The options window goes first: its timer must not outlive the main window.
Program::~Program() {
    m_options.reset();
    m_main.reset();
}

std::unique_ptr<QApplication> startApplication(char* programName) {
    // Qt sees only the program's name: switches such as -platform or -qwindowtitle
    // change nothing.
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    useOnlyARunningSessionBus();
    std::unique_ptr<QApplication> app;
    {
        const QtMessageHandler previous = qInstallMessageHandler(startUpMessages);
        app = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previous);
    }
    for (const QString& message : std::as_const(heldMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages().clear();
    // The class part of WM_CLASS on X11.
    QApplication::setApplicationName(QStringLiteral("Turmlabor"));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf16(TURMLABOR_APP_ID));

    // All the program's texts are German; so are the menus Qt itself adds (the entry
    // field's editing menu), where the German translation is installed.
    auto* qtTexts = new QTranslator(app.get());
    if (qtTexts->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    return app;
}

// The browser (Qt for WebAssembly). What only the page needs (its view of the windows for
// screen readers, its text input, the long press) is the browser layer's (web/).

#include "platform/platform.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <emscripten/val.h>
#include <string>

namespace platform {

namespace {

// Opens the menu once the right mouse button has been released and that release has
// reached its receiver.
class MenuAfterRelease : public QObject {
public:
    MenuAfterRelease(QMenu* menu, const QPoint& at) : QObject(menu), m_menu(menu), m_at(at) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, m_menu, [menu = m_menu, at = m_at] { menu->popup(at); });
            deleteLater();
        }
        return false;
    }

private:
    QMenu* m_menu;
    QPoint m_at;
};

} // namespace

// Qt's own on-screen-keyboard support for the browser loses every character of a word
// but the last and leaves an iPad without a keyboard; the page's text field stands in for
// it (web/page_text_input.h), so Qt makes none.
void prepareApplication(const QString&) {
    qputenv("QT_IM_MODULE", "none");
}

// A browser offers the program none of its fonts: it brings them, in :/web/fonts.
// Programmende and Datei › Beenden end the run: the program's page
// (web/page/turmlabor-page.js) then shows its end page. The event loop of the browser's
// Qt does not come back from quitting: the end is the main window's closing, which ends
// the program everywhere.
void setUpApplication(QApplication* app) {
    const QDir fonts(QStringLiteral(":/web/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    QObject::connect(app, &QGuiApplication::lastWindowClosed, [] {
        emscripten::val page = emscripten::val::global("window");
        if (page["turmlaborEnded"].typeOf().as<std::string>() == "function")
            page.call<void>("turmlaborEnded");
    });
}

// The page is there once the program runs.
bool windowSystemLoads() {
    return true;
}

// Written to the console, which is the browser's developer tools'; the page says that
// the program could not start.
void endAtStartUp(const QString& consoleText, const QString&) {
    std::fputs(qPrintable(consoleText), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

QString widgetStyle() {
    return {}; // Qt's own for the browser
}

// The browser has none: the program brings Qt's German texts inside.
QString qtTextsFolder() {
    return QStringLiteral(":/web");
}

QStringList formFontFamilies() {
    return {QStringLiteral("Liberation Sans")};
}

// The release of the right button would close a menu that opened on its press, so the
// menu opens once the button is up.
void popUpMenu(QMenu* menu, const QPoint& at) {
    if (QGuiApplication::mouseButtons() & Qt::RightButton) {
        new MenuAfterRelease(menu, at);
        return;
    }
    menu->popup(at);
}

bool activationIsOnlyAWish() {
    return false; // the browser's Qt keeps its own windows
}

// The allocator gives large freed blocks back by itself.
void returnFreedMemory() {
}

} // namespace platform

// The browser (Qt for WebAssembly); with platform_console.cpp.

#include "toolkit/platform.h"

#include "toolkit/form.h"
#include "web/long_press.h"
#include "web/page_text_input.h"
#include "web/page_view.h"
#include "web/resting_cursor.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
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

// When the page's area shrinks (a tablet turned upright, a phone's keyboard taking room),
// a window that no longer fits moves back in as far as it can; the page scrolls where
// the area is smaller than the window.
void keepWindowsInside(const QRect& area) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup)
            continue;
        const QRect frame = window->frameGeometry();
        const QPoint to(std::clamp(frame.x(), area.left(),
                                   std::max(area.left(), area.right() + 1 - frame.width())),
                        std::clamp(frame.y(), area.top(),
                                   std::max(area.top(), area.bottom() + 1 - frame.height())));
        if (to != frame.topLeft())
            window->move(to);
    }
}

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
// On a touch screen (a tablet, a phone, a Chromebook's screen) the page's text field
// brings up the on-screen keyboard, and a long press opens the right-click menu. The
// windows stay inside the page's area when it shrinks. A screen reader reads and works
// the windows through the page's view of them.
void setUpApplication(QApplication* app) {
    const QDir fonts(QStringLiteral(":/web/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    new PageView(app);
    new RestingCursor(app);
    if (emscripten::val::global("navigator")["maxTouchPoints"].as<int>() > 0) {
        new PageTextInput(app);
        new LongPress(app);
    }
    QObject::connect(app->primaryScreen(), &QScreen::geometryChanged, app, keepWindowsInside);
    QObject::connect(app, &QGuiApplication::lastWindowClosed, [] {
        emscripten::val page = emscripten::val::global("window");
        if (page["turmlaborEnded"].typeOf().as<std::string>() == "function")
            page.call<void>("turmlaborEnded");
    });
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

// The window this one belongs to, else the main window, takes the keyboard.
bool activationIsOnlyAWish() {
    return false; // the browser's Qt keeps its own windows
}

void windowHidden() {
    QTimer::singleShot(0, [] {
        if (QApplication::activeWindow() || QApplication::activeModalWidget())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TForm*>(window) && window->isVisible()) {
                window->activateWindow();
                return;
            }
    });
}

// The page's live region and alert (web/page_view.h).
void announceStatus(const QString& status) {
    PageView::announce(status);
}

void messageOpened(const QString& caption, const QString& text) {
    PageView::alert(caption, text);
}

void messageClosed() {
    PageView::alertClosed();
}

// The allocator gives large freed blocks back by itself.
void returnFreedMemory() {
}

} // namespace platform

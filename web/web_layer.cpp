#include "web/web_layer.h"

#include "toolkit/form.h"
#include "toolkit/toolkit_events.h"
#include "web/long_press.h"
#include "web/page_text_input.h"
#include "web/page_view.h"
#include "web/resting_cursor.h"

#include <QApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <emscripten/val.h>
#include <string>

namespace web {

namespace {

// The window system would give the keyboard to the window below; the browser's Qt gives
// it to none, so the first shown window of the program takes it.
void giveKeyboardToAWindow() {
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

// When the page's area shrinks (a tablet turned upright, a phone's keyboard taking room),
// a window that no longer fits moves back in as far as it can; the page scrolls where
// the area is smaller than the window.
void keepWindowsInside(const QRect& area) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup)
            moveInside(window, area);
}

// The browser's Qt makes a window active before its controls are shown, and so gives
// the keyboard to none of them: once the window is active, it goes where the window
// keeps it, else to the window's first control that takes it.
void giveKeyboardInTheActiveWindow() {
    QWidget* window = QApplication::activeWindow();
    if (!window || QApplication::focusWidget() || QApplication::activePopupWidget())
        return;
    QWidget* control = window->focusWidget();
    for (QWidget* next = window->nextInFocusChain(); !control && next && next != window;
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(window) && next->isEnabled())
            control = next;
    if (control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}

class KeyboardOnActivation : public QObject {
public:
    explicit KeyboardOnActivation(QApplication* app) : QObject(app) {
        app->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            static_cast<QWidget*>(watched)->windowType() != Qt::Popup)
            QTimer::singleShot(0, this, giveKeyboardInTheActiveWindow);
        return false;
    }
};

// The page shows the program only once its first window is drawn (turmlaborDrawn in
// web/page/turmlabor-page.js): told after that window's first paint has been handed to
// the browser's Qt, which puts it in the canvas on the browser's next animation frame.
class FirstFrameReport : public QObject {
public:
    explicit FirstFrameReport(QApplication* app) : QObject(app) { app->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<TForm*>(watched) &&
            static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                emscripten::val page = emscripten::val::global("window");
                if (page["turmlaborDrawn"].typeOf().as<std::string>() == "function")
                    page.call<void>("turmlaborDrawn");
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void install(QApplication* app) {
    new FirstFrameReport(app);
    new KeyboardOnActivation(app);
    new PageView(app);
    new RestingCursor(app);
    if (emscripten::val::global("navigator")["maxTouchPoints"].as<int>() > 0) {
        // Half a second, as touch systems hold for their menus.
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(500);
        new PageTextInput(app);
        new LongPress(app);
    }
    ToolkitEvents& events = ToolkitEvents::instance();
    QObject::connect(&events, &ToolkitEvents::statusAnnounced, app, &PageView::announce);
    QObject::connect(&events, &ToolkitEvents::messageOpened, app, &PageView::alert);
    QObject::connect(&events, &ToolkitEvents::messageClosed, app, &PageView::alertClosed);
    QObject::connect(&events, &ToolkitEvents::windowHidden, app, giveKeyboardToAWindow);
    QObject::connect(app->primaryScreen(), &QScreen::geometryChanged, app, keepWindowsInside);
}

} // namespace web

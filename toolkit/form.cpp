/*
 * Builds top-level windows that take their size from an inner client widget, and handles their
 * placing, modal showing and the return of the keyboard. Size changes go to the client, and the
 * layout makes the frame follow. Showing a form modally stores an object that remembers the
 * focused widget; hiding the form hands that object to a timer, and its destructor gives the focus
 * back.
 */
#include "toolkit/form.h"

#include "platform/platform.h"
#include "toolkit/access_keys.h"
#include "toolkit/form_font.h"
#include "toolkit/stay_in_front.h"
#include "toolkit/toolkit_events.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A dialog that belongs to a window is a dialog to the window system too, which keeps
// it with that window.
Qt::WindowFlags flagsFor(BorderStyle border, const QWidget* owner) {
    const Qt::WindowType type = border == BorderStyle::Dialog && owner ? Qt::Dialog : Qt::Window;
    // With CustomizeWindowHint the window gets only the title bar parts named here, so a minimize
    // button appears for BorderStyle::Single alone.
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (border == BorderStyle::Single)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

TForm::TForm(BorderStyle border, QWidget* parent)
    : QWidget(parent, flagsFor(border, parent)), m_border(border), m_client(new QWidget(this)) {
    applyFormLook(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A fixed-size layout keeps the frame from being resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_client);
}

int TForm::clientWidth() const {
    return m_client->width();
}

void TForm::setClientSize(int width, int height) {
    m_client->setFixedSize(width, height);
    adjustSize();
}

void TForm::fitToTexts() {
    const QSize needed = fitControlsToTexts(m_client);
    if (needed != m_client->size())
        setClientSize(needed.width(), needed.height());
}

void TForm::setClientWidth(int width) {
    setClientSize(width, m_client->height());
}

QMenuBar* TForm::mainMenu() {
    // Made on the first call, so a form that never asks has no menu bar. It sits in the layout
    // above the client: the window grows by its height while the client keeps its size.
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        layout()->setMenuBar(m_menuBar);
        adjustSize();
    }
    return m_menuBar;
}

void TForm::centreOnScreen() {
    adjustSize();
    ::centreOnScreen(this);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() places the frame's corner too, so both sides of
    // the sum match.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void popUpMenu(QMenu* menu, const QPoint& at) {
    platform::popUpMenu(menu, at);
}

QWidget* dialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

KeyboardReturns::KeyboardReturns() : m_focused(QApplication::focusWidget()) {
}

// The focus reason matters: movesBetweenControls is false for it, so a TEdit getting the keyboard
// back keeps its caret and selection instead of selecting everything.
KeyboardReturns::~KeyboardReturns() {
    if (m_focused && m_focused->isVisible()) {
        m_focused->activateWindow();
        m_focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TForm::showModal() {
    // Must come before the form is shown and activated, since the constructor records whichever
    // widget has the focus at that moment.
    m_keyboardReturns = std::make_shared<KeyboardReturns>();
    setWindowModality(Qt::ApplicationModal);
    keepInFront(this, ComeBack::ByShowingAnew);
    showAsDesigned(this);
    raise();
    activateWindow();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys that no control took: a plain letter works the control whose access key it
    // is, as long as the focused control takes no typed text.
    if (triggerAccessKey(this, event))
        return;
    QWidget::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keepOnScreen();
}

void TForm::keepOnScreen() {
    if (const QScreen* shownOn = screen())
        moveInside(this, shownOn->availableGeometry());
}

void moveInside(QWidget* window, const QRect& area) {
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return;
    // In an area from 0 to 1919, a frame 400 wide at x 1700 moves to 1919 + 1 - 400 = 1520. A
    // frame 2000 wide would give -80; std::max raises that to 0, which keeps the bounds in the
    // order std::clamp requires and the title bar's left end in view.
    const QPoint to(
        std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
        std::clamp(frame.y(), area.top(),
                   std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (to != frame.topLeft())
        window->move(to);
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (isComingBack(this))
        return; // shown again at once: the keyboard stays with it
    // The empty lambda only holds the object: it is destroyed after the timer fires, and the
    // destructor then returns the focus. The move leaves the member null, so each modal showing
    // needs a new one.
    if (m_keyboardReturns) {
        // Once the window system has dealt with the hiding.
        QTimer::singleShot(0, qApp, [keyboard = std::move(m_keyboardReturns)] {});
        return;
    }
    // A spontaneous hide comes from the window system, as when the window is minimized, and is not
    // reported.
    if (!event->spontaneous())
        emit ToolkitEvents::instance().windowHidden();
}

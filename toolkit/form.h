#pragma once

// The base of every window: a top-level widget with a fixed client area in which the
// controls sit at their design positions, an optional menu bar above it, the
// button-face colour and the program's font.

#include <QPointer>
#include <QWidget>
#include <memory>

class QMenu;
class QMenuBar;
class KeyboardReturns;

enum class BorderStyle {
    Single, // fixed frame with system menu and minimise box
    Dialog  // fixed frame whose title bar has only the close box
};

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(BorderStyle border, QWidget* parent = nullptr);

    // A dialog border (only the close box): screen readers hear a dialog, not a frame.
    bool isDialog() const { return m_border == BorderStyle::Dialog; }

    // The area below the menu bar that holds the controls.
    QWidget* client() const { return m_client; }
    int clientWidth() const;
    void setClientSize(int width, int height);
    void setClientWidth(int width);

    // Creates the menu bar on first use.
    QMenuBar* mainMenu();

    void centreOnScreen();
    // Once the controls are made: every text fits the font this machine gives, the
    // client area growing with it (see fitControlsToTexts).
    void fitToTexts();
    // Shows the window modally and returns at once; once it is hidden again, the keyboard
    // goes back where it was.
    void showModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Moves the window in just far enough to lie wholly on the screen's available area
    // (a design position can run off a small or magnified screen).
    void keepOnScreen();

    BorderStyle m_border;
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    std::shared_ptr<KeyboardReturns> m_keyboardReturns; // while shown modally
};

// Shows a window at its designed size and place. QWidget::show() asks the platform for
// the default state, and in the browser that is full screen for every window.
inline void showAsDesigned(QWidget* window) {
    window->showNormal();
}

// Opens a window's popup menu at a place on the screen, as the platform needs it.
void popUpMenu(QMenu* menu, const QPoint& at);

// Moves a top-level window so that its frame stands in the middle of the primary
// screen's available area.
void centreOnScreen(QWidget* window);

// Moves a top-level window whose frame reaches out of `area` back in just far enough to
// lie wholly inside; a window larger than the area keeps its top left corner in it.
void moveInside(QWidget* window, const QRect& area);

// While it lives, remembers where the keyboard is; when it ends (a modal window has
// closed), the keyboard goes back there, as a window system gives it back. The browser
// would leave it nowhere until the next click.
class KeyboardReturns {
public:
    KeyboardReturns();
    ~KeyboardReturns();
    KeyboardReturns(const KeyboardReturns&) = delete;
    KeyboardReturns& operator=(const KeyboardReturns&) = delete;

private:
    QPointer<QWidget> m_focused;
};

// The window a dialog opened now belongs to, so that a window manager keeps the two
// together: the active modal window, else the active window, else none.
QWidget* dialogOwner();

#pragma once

// (The names the page and the program use: web/PROTOCOL.md.)
// In the browser on a touch device: the page's own text field stands over the program's
// focused line edit, so that tapping it brings up the on-screen keyboard (a canvas
// cannot). What the keyboard changes there (letters, autocorrect, dead keys and input
// methods, deletion, paste) reaches the line edit as typed text does, through its key
// filter and rules; the line edit's text then goes back into the page's field, so the
// field shows what the rules kept. The page part is in web/page/turmlabor-page.js
// (window.turmlaborTextInput).

#include <QObject>
#include <QPointer>

class QLineEdit;
class QObject;
class QWidget;

// The line edit a control types into: every field of the program is one (the width
// field's too), anything else none.
QLineEdit* lineEditOf(QObject* control);

// Types a change reported by a text field of the page into `field` as a keyboard would:
// the characters from `start` to `end` (UTF-16 positions in the field's text) replaced by
// `inserted`, through the field's key filter and rules.
void typeIntoField(QLineEdit* field, int start, int end, const QString& inserted);

class PageTextInput : public QObject {
public:
    explicit PageTextInput(QObject* parent);

    // The page's field reports a change: the characters from `start` to `end` (UTF-16
    // positions in the text it was given last) were replaced by `inserted`.
    void edited(int start, int end, const QString& inserted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* now);
    void showOverField();
    void sendText();

    QPointer<QWidget> m_focus;   // the control with the keyboard
    QPointer<QLineEdit> m_field; // its line edit (a spin box's is inside it)
    bool m_editing = false;
};

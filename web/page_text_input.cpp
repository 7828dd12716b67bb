#include "web/page_text_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

PageTextInput* current = nullptr;

emscripten::val pageField() {
    return emscripten::val::global("window")["turmlaborTextInput"];
}

void textEdited(int start, int end, const std::string& inserted) {
    if (current)
        current->edited(start, end, QString::fromStdString(inserted));
}

} // namespace

// Every field the program has is a line edit (the width field's too: toolkit/spin_edit.h).
QLineEdit* lineEditOf(QObject* control) {
    return qobject_cast<QLineEdit*>(control);
}

EMSCRIPTEN_BINDINGS(turmlabor_page_text_input) {
    emscripten::function("turmlaborTextEdited", &textEdited);
}

PageTextInput::PageTextInput(QObject* parent) : QObject(parent) {
    current = this;
    pageField().call<void>("connect", emscripten::val::module_property("turmlaborTextEdited"));
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
    qApp->installEventFilter(this); // windows that move, menus that open over the field
}

void PageTextInput::focusChanged(QWidget* now) {
    if (m_field)
        m_field->disconnect(this);
    m_focus = now;
    m_field = lineEditOf(now);
    if (!m_field || m_field->isReadOnly()) {
        m_field = nullptr;
        pageField().call<void>("hide");
        return;
    }
    connect(m_field, &QLineEdit::textChanged, this, &PageTextInput::sendText);
    connect(m_field, &QLineEdit::selectionChanged, this, &PageTextInput::sendText);
    connect(m_field, &QLineEdit::cursorPositionChanged, this, &PageTextInput::sendText);
    showOverField();
}

// The field's place on the canvas, in CSS pixels, with what the page needs to know of it.
void PageTextInput::showOverField() {
    const QRect screen = m_field->screen()->geometry();
    const QPoint at = m_field->mapToGlobal(QPoint(0, 0)) - screen.topLeft();
    const bool numeric =
        m_field->inputMethodHints() & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly);
    pageField().call<void>("show", at.x(), at.y(), m_field->width(), m_field->height(),
                           m_focus->accessibleName().toStdString(), numeric);
    sendText();
}

void PageTextInput::sendText() {
    if (!m_field || m_editing)
        return;
    const int start =
        m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
    const int end = m_field->hasSelectedText() ? m_field->selectionEnd() : start;
    pageField().call<void>("update", m_field->text().toStdString(), start, end);
}

// As typed: the replaced characters selected, then the new ones as committed text, which
// the field's key filter sees character by character; a deletion as backspace.
void typeIntoField(QLineEdit* field, int start, int end, const QString& inserted) {
    const int length = int(field->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (end > start)
        field->setSelection(start, end - start);
    else
        field->setCursorPosition(start);
    if (inserted.isEmpty()) {
        if (end > start) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
            QApplication::sendEvent(field, &press);
        }
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(inserted);
        QApplication::sendEvent(field, &commit);
    }
}

void PageTextInput::edited(int start, int end, const QString& inserted) {
    if (!m_field)
        return;
    // Each change of the field's text, cursor or selection would give the page the text
    // again; once, afterwards, is enough.
    m_editing = true;
    typeIntoField(m_field, start, end, inserted);
    m_editing = false;
    sendText(); // what the rules kept, also when nothing changed
}

// The page's field lies over the canvas: it follows its window when that moves, and
// gives way while a menu is open, which may be drawn where it lies.
bool PageTextInput::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move &&
        type != QEvent::Resize)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !m_field)
        return false;
    if (window->windowType() == Qt::Popup) {
        if (type == QEvent::Show)
            pageField().call<void>("hide");
        else if (type == QEvent::Hide && QApplication::focusWidget() == m_focus)
            showOverField();
    } else if (window == m_field->window() && (type == QEvent::Move || type == QEvent::Resize)) {
        showOverField();
    }
    return false;
}

#include "toolkit/edit.h"

#include "toolkit/focus_change.h"
#include "toolkit/long_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <limits>

namespace {

bool isPrintable(const QString& text) {
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127;
}

bool isCtrlAlt(Qt::KeyboardModifiers mods) {
    return (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
}

} // namespace

bool isAccessKeyPress(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty();
}

QStringList charactersOf(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters << text.mid(i, length);
        i += length - 1;
    }
    return characters;
}

QString typedCharacter(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    // AltGr arrives as Ctrl+Alt on Windows: what it types is a typed character.
    if (isCtrlAlt(mods) && !(mods & Qt::MetaModifier))
        return isPrintable(event->text()) ? event->text() : QString();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {};
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        break;
    }
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key - Qt::Key_A + 1));
        return {};
    }
    const QString text = event->text();
    return isPrintable(text) ? text : QString();
}

QString insertedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    // Format characters (zero-width joiners, direction marks) go in with any modifiers:
    // on Windows they are typed with Ctrl+Shift.
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const bool surrogatePair =
        first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || surrogatePair)
        return text;
    return {};
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max()); // no length limit
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { drawFor(t.size()); });
}

// The line edit's "no echo" mode lays out nothing; this field then draws the beginning
// of its text itself.
void TEdit::drawFor(qsizetype length) {
    const EchoMode mode = length > kLongTextLength ? QLineEdit::NoEcho : QLineEdit::Normal;
    if (echoMode() != mode)
        setEchoMode(mode);
}

void TEdit::paintEvent(QPaintEvent* event) {
    // The line edit's own painting measures its whole text, also when it shows none.
    if (!drawsOnlyTheBeginning()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 1, -2, -1); // the line edit's own inner margins
    painter.setClipRect(area);
    const QFontMetrics metrics = fontMetrics();
    // At most four characters per pixel can be seen; the rest ends in an ellipsis.
    const qsizetype visible = 4 * qsizetype(area.width()) + 1;
    const QString beginning = text().left(visible);
    const QString shown = metrics.elidedText(beginning, Qt::ElideRight, area.width());
    const auto xOf = [&](qsizetype position) {
        return area.left() + (position >= beginning.size()
                                  ? metrics.horizontalAdvance(shown)
                                  : metrics.horizontalAdvance(beginning.left(position)));
    };
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (hasSelectedText()) {
        const int from = xOf(selectionStart());
        const int to = xOf(selectionEnd());
        painter.fillRect(QRect(from, area.top(), std::max(1, to - from), area.height()),
                         palette().brush(group, QPalette::Highlight));
    }
    painter.setPen(palette().color(group, QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    if (hasFocus() && !hasSelectedText()) { // a steady caret where typing goes
        const int x = xOf(cursorPosition());
        painter.drawLine(x, area.top() + 1, x, area.bottom() - 1);
    }
}

int TEdit::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Alt with a key is an access key, never typed text; unhandled, it goes to the window.
    if (isAccessKeyPress(event)) {
        event->ignore();
        return;
    }
    // Whatever text the event would put in (with Meta, Super or Hyper held too, several
    // characters at once, a format character with Ctrl+Shift) is typed one character
    // after the other through the filter, which sees what its predecessors made.
    const QString inserted = insertedText(event);
    if (!inserted.isEmpty() && m_keyFilter) {
        for (QString key : charactersOf(inserted)) {
            m_keyFilter(key);
            if (!key.isEmpty())
                insert(key);
        }
        event->accept();
        return;
    }
    QString key = typedCharacter(event);
    if (!key.isEmpty() && m_keyFilter) {
        m_keyFilter(key);
        if (key.isEmpty()) {
            event->accept(); // dropped: the field does nothing at all
            return;
        }
    }
    // The line edit copies nothing while it draws only the beginning; the field does.
    if (drawsOnlyTheBeginning() && hasSelectedText() &&
        (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))) {
        QGuiApplication::clipboard()->setText(selectedText());
        if (event->matches(QKeySequence::Cut) && !isReadOnly())
            del();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insertPasted(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::insertPasted(const QString& text) {
    if (text.size() <= kUndoableInsert) {
        insert(text);
        return;
    }
    const int from = selStart();
    QString next = this->text();
    next.replace(from, selectedText().size(), text);
    drawFor(next.size()); // before the text arrives, so the line edit never lays it out
    setText(next);
    setCursorPosition(from + static_cast<int>(text.size()));
}

QAction* editMenuItem(const QMenu* menu, QKeySequence::StandardKey key) {
    const QString shortcut = u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->text().endsWith(shortcut))
            return item;
    }
    return nullptr;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = editMenuItem(menu, QKeySequence::Paste)) {
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this,
                [this] { insertPasted(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The X11 selection, pasted with the middle button.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        insertPasted(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText() ||
        event->mimeData()->text().size() <= kUndoableInsert) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertPasted(event->mimeData()->text());
    event->acceptProposedAction();
}

// Characters composed with dead keys, compose sequences or an input method arrive here
// instead of as key presses. Each one passes the key filter as if it had been typed, one
// after the other, so the filter sees the text its predecessors made; the pre-edit text
// is shown as the input method draws it.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QStringList characters = charactersOf(event->commitString());
    if (!m_keyFilter || characters.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    for (qsizetype i = 0; i < characters.size(); ++i) {
        QString key = characters[i];
        m_keyFilter(key);
        const bool first = i == 0;
        const int from = first ? event->replacementStart() : 0;
        const int length = first ? event->replacementLength() : 0;
        if (i + 1 < characters.size()) {
            QInputMethodEvent single;
            single.setCommitString(key, from, length);
            QLineEdit::inputMethodEvent(&single);
        } else {
            event->setCommitString(key, from, length); // with the pre-edit that follows
            QLineEdit::inputMethodEvent(event);
        }
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming from another control, the whole text is selected; a mouse click places the
    // caret instead, as in any edit.
    if (movesBetweenControls(event->reason()) && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

#include "toolkit/edit.h"

#include "toolkit/focus_change.h"
#include "toolkit/form.h"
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
#include <QTextBoundaryFinder>
#include <limits>

namespace {

bool isPrintable(const QString& text) {
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127;
}

bool isCtrlAlt(Qt::KeyboardModifiers mods) {
    return (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
}

// Far enough around a position to find any character boundary a person types.
constexpr int kNear = 64;

enum class Run { Space, Punctuation, Word };

// What run the character at i belongs to; a low surrogate or a combining mark belongs to
// the character before it.
Run runAt(const QString& text, int i) {
    const int base = std::max(0, i - kNear);
    while (i > base && (text[i].isLowSurrogate() || text[i].isMark()))
        --i;
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[i], text[i + 1]);
    if (QChar::isSpace(c))
        return Run::Space;
    if (QChar::isPunct(c) || QChar::isSymbol(c))
        return Run::Punctuation;
    return Run::Word;
}

} // namespace

int nextCharacterStop(const QString& text, int position) {
    const int size = int(text.size());
    if (position >= size)
        return size;
    const int length = std::min(kNear, size - position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + position, length);
    const qsizetype next = finder.toNextBoundary();
    return position + int(next > 0 ? next : length);
}

int previousCharacterStop(const QString& text, int position) {
    if (position <= 0)
        return 0;
    const int from = std::max(0, position - kNear);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from,
                               position - from);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return from + int(previous > 0 ? previous : 0);
}

int nextWordStop(const QString& text, int position) {
    const int size = int(text.size());
    while (position < size && runAt(text, position) == Run::Space)
        ++position;
    if (position < size) {
        const Run run = runAt(text, position);
        while (position < size && runAt(text, position) == run)
            ++position;
    }
    while (position < size && runAt(text, position) == Run::Space)
        ++position;
    return position;
}

int previousWordStop(const QString& text, int position) {
    while (position > 0 && runAt(text, position - 1) == Run::Space)
        --position;
    if (position > 0) {
        const Run run = runAt(text, position - 1);
        while (position > 0 && runAt(text, position - 1) == run)
            --position;
    }
    return position;
}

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
    if (echoMode() == mode)
        return;
    // The line edit marks a text it does not show as secret for input methods, which then
    // stop composing; this one is no secret.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(mode);
    setInputMethodHints(hints);
}

QRect TEdit::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 1, -2, -1); // the line edit's own inner margins
}

QRect TEdit::characterRect(int position) const {
    const QString& all = text();
    if (position < 0 || position >= all.size())
        return {};
    const QFontMetrics metrics = fontMetrics();
    const QRect area = textArea();
    // A long text is drawn from its beginning; a short one where the line edit has
    // scrolled it, which its caret tells.
    const int start =
        drawsOnlyTheBeginning()
            ? area.left()
            : cursorRect().center().x() - metrics.horizontalAdvance(all.left(cursorPosition()));
    if (drawsOnlyTheBeginning() && position > 4 * area.width())
        return {};
    const int x = start + metrics.horizontalAdvance(all.left(position));
    const int width =
        metrics.horizontalAdvance(all.mid(position, nextCharacterStop(all, position) - position));
    const QRect r(x, area.top(), std::max(1, width), area.height());
    return r.intersects(area) ? r : QRect();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // An input method places its window at the caret, which the line edit does not know
    // while it draws only the beginning.
    if (query == Qt::ImCursorRectangle && drawsOnlyTheBeginning()) {
        const QRect area = textArea();
        const int position = cursorPosition();
        const QRect at = characterRect(position);
        const int x = at.isValid() ? at.left()
                                   : area.left() + fontMetrics().horizontalAdvance(text().left(
                                                       std::min(position, 4 * area.width())));
        return QRect(std::min(x, area.right()), area.top(), 1, area.height());
    }
    return QLineEdit::inputMethodQuery(query);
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
    const QRect area = textArea();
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
    if (stepInLongText(event)) {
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

void TEdit::moveCaretTo(int position, bool mark) {
    if (!mark) {
        setCursorPosition(position);
        return;
    }
    const int caret = cursorPosition();
    const int anchor = !hasSelectedText()          ? caret
                       : caret == selectionStart() ? selectionEnd()
                                                   : selectionStart();
    setSelection(anchor, position - anchor);
}

void TEdit::copySelection() {
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

bool TEdit::stepInLongText(const QKeyEvent* event) {
    if (!drawsOnlyTheBeginning())
        return false;
    using K = QKeySequence;
    const QString& all = text();
    const int caret = cursorPosition();
    // The line edit copies nothing while it draws only the beginning; the field does.
    if (event->matches(K::Copy) || event->matches(K::Cut)) {
        copySelection();
        if (event->matches(K::Cut) && !isReadOnly())
            del();
        return true;
    }
    struct Step {
        K::StandardKey key;
        int (*stop)(const QString&, int);
        bool mark;
    };
    static const Step steps[] = {
        {K::MoveToNextChar, nextCharacterStop, false},
        {K::MoveToPreviousChar, previousCharacterStop, false},
        {K::SelectNextChar, nextCharacterStop, true},
        {K::SelectPreviousChar, previousCharacterStop, true},
        {K::MoveToNextWord, nextWordStop, false},
        {K::MoveToPreviousWord, previousWordStop, false},
        {K::SelectNextWord, nextWordStop, true},
        {K::SelectPreviousWord, previousWordStop, true},
    };
    for (const Step& step : steps) {
        if (!event->matches(step.key))
            continue;
        // An arrow without Shift leaves a selection at its end, as in any text field.
        if (!step.mark && hasSelectedText() &&
            (step.key == K::MoveToNextChar || step.key == K::MoveToPreviousChar))
            setCursorPosition(step.key == K::MoveToNextChar ? selectionEnd() : selectionStart());
        else
            moveCaretTo(step.stop(all, caret), step.mark);
        return true;
    }
    const struct {
        K::StandardKey key;
        int (*stop)(const QString&, int);
    } deletions[] = {{K::Delete, nextCharacterStop},
                     {K::DeleteEndOfWord, nextWordStop},
                     {K::DeleteStartOfWord, previousWordStop}};
    for (const auto& deletion : deletions) {
        if (!event->matches(deletion.key))
            continue;
        if (isReadOnly())
            return true;
        if (!hasSelectedText())
            setSelection(caret, deletion.stop(all, caret) - caret);
        del();
        return true;
    }
    return false;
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
    // The line edit offers no Copy and no Cut while it draws only the beginning.
    if (drawsOnlyTheBeginning()) {
        if (QAction* copy = editMenuItem(menu, QKeySequence::Copy)) {
            copy->setEnabled(hasSelectedText());
            copy->disconnect(this);
            connect(copy, &QAction::triggered, this, [this] { copySelection(); });
        }
        if (QAction* cut = editMenuItem(menu, QKeySequence::Cut)) {
            cut->setEnabled(hasSelectedText() && !isReadOnly());
            cut->disconnect(this);
            connect(cut, &QAction::triggered, this, [this] {
                copySelection();
                del();
            });
        }
    }
    popUpMenu(menu, event->globalPos());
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

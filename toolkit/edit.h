#pragma once

// A single-line edit with the two events the program's entry fields use: a key filter
// that sees every typed character before the field acts on it and may drop it, and the
// change event after every change of the text, also one made by code (QLineEdit's
// textChanged).

#include <QKeySequence>
#include <QLineEdit>
#include <functional>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    // key holds one character (or a control character such as 8 for backspace); the
    // filter clears it to drop the key.
    using KeyFilter = std::function<void(QString& key)>;
    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }

    // Start of the selection, or the caret position when nothing is selected.
    int selStart() const;

    // A paste or drop longer than this goes in as one step without an undo record per
    // character (the line edit keeps one for each, and never gives their memory back);
    // it ends the undo history, as the program's own writes do.
    static constexpr qsizetype kUndoableInsert = 65536;
    // Puts a pasted or dropped text in place of the selection, at the caret.
    void insertPasted(const QString& text);

    // A long text is drawn only as far as the field shows it, its beginning: the line
    // edit lays out its whole text on every blink of the caret too. The text stays whole.
    // It is still a text field in every other way: it copies, steps the caret by
    // character and by word, takes dead keys and input methods, and screen readers read
    // it as text.
    bool drawsOnlyTheBeginning() const { return echoMode() == QLineEdit::NoEcho; }

    // Where the character at a position is drawn, in the field's coordinates; empty when
    // it is not in view.
    QRect characterRect(int position) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFor(qsizetype length);
    // Where the text stands inside the frame.
    QRect textArea() const;
    // The caret keys and the deleting keys, in a long text: the line edit would measure
    // the steps on its layout, which is empty then.
    bool stepInLongText(const QKeyEvent* event);
    // Moves the caret; with `mark`, the selection runs from its anchor to there.
    void moveCaretTo(int position, bool mark);
    void copySelection();

    KeyFilter m_keyFilter;
};

// The character a key event types, the way the form toolkit reported it: printable
// text, Backspace 8, Enter 13, Escape 27, Ctrl+letter its control character. A printable
// character typed with Ctrl+Alt (AltGr on Windows) is typed text. Empty for keys that
// type nothing and for those that never reach a key filter (Tab, Alt+...).
QString typedCharacter(const QKeyEvent* event);

// The text a line edit would insert for a key event that is no editing command: a
// printable text (also with Meta, Super or Hyper held, also several characters), or a
// format character with any modifiers; nothing with Ctrl or Ctrl+Shift otherwise.
QString insertedText(const QKeyEvent* event);

// Whether a key event is an access key (Alt, without Ctrl, with a character) rather than
// typed text.
bool isAccessKeyPress(const QKeyEvent* event);

// The item of a line edit's editing menu that does what a standard key does (the
// menu names each item's key after a tab), or none.
class QAction;
class QMenu;
QAction* editMenuItem(const QMenu* menu, QKeySequence::StandardKey key);

// The characters of a text one by one, a surrogate pair as one character.
QStringList charactersOf(const QString& text);

// Caret stops in a text, found near the position (a long text is never measured whole):
// the next or previous character boundary (a surrogate pair, a letter with its
// combining marks is one character), and the start of the next or previous word (a run
// of letters and digits, or of punctuation; spaces after a word belong to it).
int nextCharacterStop(const QString& text, int position);
int previousCharacterStop(const QString& text, int position);
int nextWordStop(const QString& text, int position);
int previousWordStop(const QString& text, int position);

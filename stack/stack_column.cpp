#include "stack/stack_column.h"

#include "options/conversions.h"
#include "options/options.h"
#include "options/whole_number.h"

#include <algorithm>

namespace stack {

const QString kMsgStackExists =
    QStringLiteral("Es existiert schon ein Stapel.\r\nMehr sind in dieser Demo nicht möglich!");
const QString kMsgNoStack = QStringLiteral("Es existiert noch kein Stapel!");
const QString kMsgStackEmpty = QStringLiteral("Der Stapel ist leer!");
const QString kMsgIsEmptyTrue = QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!");
const QString kMsgIsEmptyFalse =
    QStringLiteral("Rückgabewert FALSE:\r\nDer Stapel ist nicht leer!");
const QString kMsgPoppedPrefix = QStringLiteral("Folgender Eintrag wurde entnommen:\r\n\r\n");
const QString kMsgTopPrefix = QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n");

QString stackStatus(qint32 anzahl, const QString& top) {
    if (anzahl <= 0)
        return QStringLiteral("Stapel leer");
    // Only a longer text gets the ellipsis: 80 characters are spoken whole, 81 become the first 80
    // plus "…".
    constexpr qsizetype kSpokenLength = 80;
    QString shown = top.left(kSpokenLength);
    if (shown.size() < top.size())
        shown += u'…';
    // An element may be an empty text; it gets words of its own so that it is not heard as a
    // missing top.
    if (shown.isEmpty())
        shown = QStringLiteral("leerer Eintrag");
    const QString count =
        anzahl == 1 ? QStringLiteral("1 Element") : QStringLiteral("%1 Elemente").arg(anzahl);
    return count + QStringLiteral(", oben: ") + shown;
}

// Three elements start at row 12 - 3 = 9; from twelve on the result stays 0. An empty stack gives
// 12, one past the last fixed row, so callers check the count before reading a cell.
int topRow(qint32 anzahl) {
    return std::max(0, kFixedRows - anzahl);
}

// Twelve elements still fit the fixed rows, the thirteenth changes the layout. This must be the
// same limit at which push inserts rows and removeTopElement removes them.
ColumnLayout layoutFor(qint32 anzahl) {
    return anzahl > kFixedRows ? ColumnLayout::RowPerElement : ColumnLayout::FixedRows;
}

QString normalisedNumberEntry(const QString& entry) {
    const QString text = entry == QStringLiteral("-") ? QStringLiteral("0") : entry;
    const auto number = readWholeNumber(text);
    return number ? QString::number(*number) : text;
}

namespace {

// Where the stack's changes go while no window shows it: nowhere.
class NoGrid : public StackGrid {
public:
    QString cell(int) const override { return {}; }
    void setCell(int, const QString&) override {}
    void insertRow(int) override {}
    void removeRow(int) override {}
    void resetRows(int) override {}
    void rewriteCells(int, const std::function<void(QString&)>&) override {}
};

class NoWindow : public StackWindow {
public:
    QString entryText() const override { return {}; }
    void setEntryText(const QString&) override {}
    void clearEntry() override {}
    void showColumn(bool) override {}
    void ansichtAnpassen(ColumnLayout) override {}
};

// They live as long as the program, so m_grid and m_window can point at them and need no null
// check.
NoGrid noGrid;
NoWindow noWindow;

} // namespace

// The quotes flag starts from the option's present value, so the first quotingChanged is compared
// with the state that elements pushed from now on will have.
StackColumn::StackColumn(const Options& options, Messenger& messages, Announcer& announcer,
                         QObject* parent)
    : QObject(parent), m_options(options), m_messages(messages), m_announcer(announcer),
      m_grid(&noGrid), m_window(&noWindow), m_gaensefuesschen(options.quoting()) {
    connect(&options, &Options::quotingChanged, this, &StackColumn::quotingChanged);
    connect(&options, &Options::numbersOnlyChanged, this, &StackColumn::numbersOnlyChanged);
}

// A new window's grid holds no elements, and a window that goes takes its elements with
// it: either way there is no stack.
void StackColumn::attach(StackGrid& grid, StackWindow& window) {
    m_grid = &grid;
    m_window = &window;
    m_anzahl = 0;
    m_stapelExistiert = false;
}

void StackColumn::detach() {
    attach(noGrid, noWindow);
}

// Shows the error itself, so a caller only has to return on false.
bool StackColumn::requireStack() {
    if (!m_stapelExistiert)
        m_messages.show(MessageKind::Error, kMsgNoStack);
    return m_stapelExistiert;
}

bool StackColumn::requireElements() {
    if (m_anzahl <= 0)
        m_messages.show(MessageKind::Error, kMsgStackEmpty);
    return m_anzahl > 0;
}

// Pop's removal: below twelve elements the column keeps its twelve rows and only the
// cell is emptied; above, the top row goes.
void StackColumn::removeTopElement() {
    // Needs at least one element; pop checks that first. The count drops before the test: from 13
    // to 12 the top row is removed and twelve remain, from 12 to 11 cell 12 - (11 + 1) = 0 is
    // emptied.
    m_anzahl -= 1;
    if (m_anzahl < kFixedRows)
        m_grid->setCell(kFixedRows - (m_anzahl + 1), QString());
    else
        m_grid->removeRow(0);
}

// `what` names the change, when the count and the top alone do not tell it.
void StackColumn::announceStatus(const QString& what) {
    if (!m_announcer.listening())
        return;
    // The status is built only when someone listens. With no elements the cell is not read, since
    // topRow would point below the column.
    const QString status =
        stackStatus(m_anzahl, m_anzahl > 0 ? m_grid->cell(topRow(m_anzahl)) : QString());
    m_announcer.announce(what.isEmpty() ? status : what + QStringLiteral(": ") + status);
}

void StackColumn::ansichtAnpassen() {
    m_window->ansichtAnpassen(layoutFor(m_anzahl));
}

void StackColumn::erzeugen() {
    if (m_stapelExistiert) {
        m_messages.show(MessageKind::Error, kMsgStackExists);
        return;
    }
    m_window->showColumn(true);
    m_stapelExistiert = true;
    m_anzahl = 0;
    ansichtAnpassen();
    m_announcer.announce(QStringLiteral("Stapel erzeugt, leer"));
}

void StackColumn::leer() {
    if (!requireStack())
        return;
    m_messages.show(MessageKind::Information, m_anzahl > 0 ? kMsgIsEmptyFalse : kMsgIsEmptyTrue);
}

void StackColumn::push() {
    if (!requireStack())
        return;
    // The normalised text goes back into the field first, and the element is then read from the
    // field, so what is stored is what the field holds.
    if (m_options.numbersOnly()) {
        const QString entry = m_window->entryText();
        const QString normalised = normalisedNumberEntry(entry);
        if (normalised != entry)
            m_window->setEntryText(normalised);
    }
    const QString entry = m_window->entryText();
    const QString element = m_options.quoting() ? u'"' + entry + u'"' : entry;

    // The count goes up first and gives the row: the first element lands in row 12 - 1 = 11, the
    // twelfth in row 0. The thirteenth finds no free row, so one is inserted at the top and the
    // others move down.
    m_anzahl += 1;
    if (m_anzahl <= kFixedRows) {
        m_grid->setCell(kFixedRows - m_anzahl, element);
    } else {
        m_grid->insertRow(0);
        m_grid->setCell(0, element);
    }
    ansichtAnpassen();
    m_window->clearEntry();
    announceStatus();
}

void StackColumn::pop() {
    if (!requireStack() || !requireElements())
        return;
    // The stack is changed before the message, so a timer running inside the message's
    // loop already sees the new state.
    const QString text = m_grid->cell(topRow(m_anzahl));
    // The text has to be read before this step, which empties or removes its cell.
    removeTopElement();
    const bool report = m_options.popReturnsValue();
    if (report)
        m_messages.show(MessageKind::Information, kMsgPoppedPrefix + text);
    // Runs after the message and takes the count as it is then, so a change made during the
    // message's loop is included in the layout.
    ansichtAnpassen();
    if (!report)
        announceStatus(QStringLiteral("Entnommen"));
}

void StackColumn::top() {
    if (!requireStack() || !requireElements())
        return;
    ansichtAnpassen();
    const QString text = m_grid->cell(topRow(m_anzahl));
    m_messages.show(MessageKind::Information, kMsgTopPrefix + text);
}

void StackColumn::neuBeginnen() {
    // Remembered before the flag is cleared, because the announcement at the end depends on it.
    const bool hadStack = m_stapelExistiert;
    // Popping every element leaves twelve empty rows; the grid gets there in one step.
    if (m_anzahl > 0)
        m_grid->resetRows(kFixedRows);
    m_stapelExistiert = false;
    m_anzahl = 0;
    m_window->showColumn(false);
    m_window->clearEntry();
    m_announcer.announce(hadStack ? QStringLiteral("Stapel gelöscht")
                                  : QStringLiteral("Neu begonnen, kein Stapel"));
}

void StackColumn::quotingChanged(bool on) {
    // Acts only when the flag and the new value differ, so a repeated signal cannot quote an
    // element twice. The flag also follows the option while the stack is empty, when there is
    // nothing to rewrite.
    if (m_gaensefuesschen && !on) {
        m_gaensefuesschen = false;
        loescheGaensefuesschen();
        announceRewrite(QStringLiteral("Anführungszeichen entfernt"));
    } else if (!m_gaensefuesschen && on) {
        m_gaensefuesschen = true;
        setzeGaensefuesschen();
        announceRewrite(QStringLiteral("Anführungszeichen gesetzt"));
    }
}

void StackColumn::setzeGaensefuesschen() {
    // Starts at the top element's row, so the free rows above it get no quotes and stay empty. The
    // flag is left to quotingChanged.
    if (m_anzahl > 0)
        m_grid->rewriteCells(topRow(m_anzahl), conversions::addQuotes);
}

void StackColumn::loescheGaensefuesschen() {
    if (m_anzahl > 0)
        m_grid->rewriteCells(topRow(m_anzahl), conversions::removeQuotes);
}

void StackColumn::numbersOnlyChanged(bool on) {
    // An empty stack ends here too, before the entry field is looked at.
    if (!on || m_anzahl <= 0)
        return;
    const bool quoting = m_options.quoting();
    m_grid->rewriteCells(topRow(m_anzahl),
                         [quoting](QString& text) { conversions::keepOnlyNumbers(text, quoting); });
    const QString field = m_window->entryText();
    const QString numeric = conversions::numericEntry(field);
    if (numeric != field)
        m_window->setEntryText(numeric);
    announceRewrite(QStringLiteral("Nur Zahlen"));
}

// A conversion is heard only when it rewrote stored elements.
void StackColumn::announceRewrite(const QString& what) {
    if (m_anzahl > 0)
        announceStatus(what);
}

} // namespace stack

/*
 * Runs each stack operation from the main window. An operation first checks that a stack exists
 * and, for taking or reading the top, that it holds an element; otherwise a message is shown and
 * nothing changes. The elements are changed first and the view is told afterwards, because the
 * view reads them back from here. Elements are stored without quote characters, and a flag decides
 * whether reading one adds them. Changes to the quoting and numbers-only options arrive as
 * signals, and other options are read when an operation needs them.
 */
#include "stack/stack_model.h"

#include "options/options.h"
#include "options/whole_number.h"
#include "stack/numbers_only.h"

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

namespace {
// A spoken top is cut to so many characters; a little more is read to tell that it was.
constexpr qsizetype kSpokenLength = 80;
constexpr qsizetype kSpokenTopLength = kSpokenLength + 2;
} // namespace

QString elementCount(qint32 anzahl) {
    return anzahl == 1 ? QStringLiteral("1 Element") : QStringLiteral("%1 Elemente").arg(anzahl);
}

QString stackStatus(qint32 anzahl, const QString& top) {
    if (anzahl <= 0)
        return QStringLiteral("Stapel leer");
    // A 200-character element arrives here as 82 characters, so the cut to 80 is shorter and gets
    // the ellipsis. One that reads as exactly 80 arrives whole and gets none.
    QString shown = top.left(kSpokenLength);
    if (shown.size() < top.size())
        shown += u'…';
    // An element pushed from an empty field would be heard as silence. With quoting on it reads as
    // two quote characters and does not come here.
    if (shown.isEmpty())
        shown = QStringLiteral("leerer Eintrag");
    return elementCount(anzahl) + QStringLiteral(", oben: ") + shown;
}

QString normalisedNumberEntry(const QString& entry) {
    const QString text = entry == QStringLiteral("-") ? QStringLiteral("0") : entry;
    const auto number = readWholeNumber(text);
    return number ? QString::number(*number) : text;
}

namespace {

// Where the stack's changes go while no window shows it: nowhere.
class NoView : public StackView {
public:
    void elementPushed() override {}
    void elementPopped() override {}
    void elementsRewritten() override {}
    void elementsCleared() override {}
};

class NoWindow : public StackWindow {
public:
    QString entryText() const override { return {}; }
    void setEntryText(const QString&) override {}
    void clearEntry() override {}
    void showColumn(bool) override {}
    void ansichtAnpassen() override {}
};

// With these in place m_view and m_window are never null, so the operations call them without
// checking. They hold no state, so several models could share them.
NoView noView;
NoWindow noWindow;

} // namespace

StackModel::StackModel(const Options& options, Messenger& messages, Announcer& announcer,
                       QObject* parent)
    : QObject(parent), m_options(options), m_messages(messages), m_announcer(announcer),
      m_view(&noView), m_window(&noWindow), m_elements(this), m_gaensefuesschen(options.quoting()) {
    // The constructor has already read the current quoting state, so the signal only has to bring
    // later changes.
    connect(&options, &Options::quotingChanged, this, &StackModel::quotingChanged);
    connect(&options, &Options::numbersOnlyChanged, this, &StackModel::numbersOnlyChanged);
}

void StackModel::attach(StackView& view, StackWindow& window) {
    // Cleared directly, not through clearElements(), so that no view is called while one window
    // takes over from another.
    m_elements.clear();
    m_view = &view;
    m_window = &window;
    m_stapelExistiert = false;
}

// Must run before the attached view and window are destroyed, since the model keeps plain pointers
// to them.
void StackModel::detach() {
    attach(noView, noWindow);
}

// fromTop must be below anzahl(); it is not checked here. The two quotes count towards maxLength:
// with quoting on, Hallo fits a limit of 7, while a limit of 4 gives the opening quote and Hal,
// with no closing quote.
QString StackModel::element(qsizetype fromTop, qsizetype maxLength) const {
    const QString& text = m_elements.fromTop(fromTop);
    const qsizetype quotes = m_gaensefuesschen ? 2 : 0;
    if (maxLength < 0 || text.size() + quotes <= maxLength)
        return m_gaensefuesschen ? u'"' + text + u'"' : text;
    if (!m_gaensefuesschen)
        return text.left(maxLength);
    QString shown;
    // A limit of 0 has no room even for the opening quote, and would ask for -1 characters of the
    // text below.
    if (maxLength > 0) {
        shown.reserve(maxLength);
        shown.append(u'"');
        shown.append(QStringView(text).left(maxLength - 1));
    }
    return shown;
}

bool StackModel::requireStack() {
    if (!m_stapelExistiert)
        m_messages.show(MessageKind::Error, kMsgNoStack, {});
    return m_stapelExistiert;
}

bool StackModel::requireElements() {
    if (m_elements.empty())
        m_messages.show(MessageKind::Error, kMsgStackEmpty, {});
    return !m_elements.empty();
}

void StackModel::clearElements() {
    if (m_elements.empty())
        return;
    m_elements.clear();
    m_view->elementsCleared();
}

// `what` names the change, when the count and the top alone do not tell it.
void StackModel::announceStatus(const QString& what) {
    // An empty stack has no element 0 to read, so the empty text stands in for it.
    const QString status =
        stackStatus(anzahl(), m_elements.empty() ? QString() : element(0, kSpokenTopLength));
    m_announcer.announce(what.isEmpty() ? status : what + QStringLiteral(": ") + status);
}

void StackModel::ansichtAnpassen() {
    m_window->ansichtAnpassen();
}

void StackModel::erzeugen() {
    if (m_stapelExistiert) {
        m_messages.show(MessageKind::Error, kMsgStackExists, {});
        return;
    }
    m_window->showColumn(true);
    m_stapelExistiert = true;
    clearElements();
    ansichtAnpassen();
    m_announcer.announce(QStringLiteral("Stapel erzeugt, leer"));
}

void StackModel::leer() {
    if (!requireStack())
        return;
    m_messages.show(MessageKind::Information,
                    m_elements.empty() ? kMsgIsEmptyTrue : kMsgIsEmptyFalse, {});
}

void StackModel::push() {
    if (!requireStack())
        return;
    if (m_options.numbersOnly()) {
        const QString entry = m_window->entryText();
        const QString normalised = normalisedNumberEntry(entry);
        if (normalised != entry)
            m_window->setEntryText(normalised);
    }
    // The field is read again because the normalised text may just have been written to it: a lone
    // minus sign is pushed as 0.
    m_elements.push(m_window->entryText());
    m_view->elementPushed();
    ansichtAnpassen();
    m_window->clearEntry();
    announceStatus();
}

void StackModel::pop() {
    if (!requireStack() || !requireElements())
        return;
    // The stack is changed before the message, so a timer running while the message is
    // open already sees the new state.
    const QString text = element(0);
    // The returned text is dropped: it comes as stored, while the copy taken above has the quotes
    // the student sees.
    m_elements.pop();
    m_view->elementPopped();
    if (m_options.popReturnsValue()) {
        // The view follows once the message has been closed.
        m_messages.show(MessageKind::Information, kMsgPoppedPrefix + text,
                        [this] { ansichtAnpassen(); });
        return;
    }
    ansichtAnpassen();
    announceStatus(QStringLiteral("Entnommen"));
}

void StackModel::top() {
    if (!requireStack() || !requireElements())
        return;
    // The top is brought into view first, so that it can be seen behind the message.
    ansichtAnpassen();
    m_messages.show(MessageKind::Information, kMsgTopPrefix + element(0), {});
}

void StackModel::neuBeginnen() {
    // Remembered before the flag is reset, since it picks the announcement. Starting over is
    // allowed without a stack and then still empties the entry field.
    const bool hadStack = m_stapelExistiert;
    clearElements();
    m_stapelExistiert = false;
    m_window->showColumn(false);
    m_window->clearEntry();
    m_announcer.announce(hadStack ? QStringLiteral("Stapel gelöscht")
                                  : QStringLiteral("Neu begonnen, kein Stapel"));
}

// Acts only when the state really differs, so a repeated signal neither redraws nor announces
// anything.
void StackModel::quotingChanged(bool on) {
    if (m_gaensefuesschen && !on) {
        loescheGaensefuesschen();
        announceRewrite(QStringLiteral("Anführungszeichen entfernt"));
    } else if (!m_gaensefuesschen && on) {
        setzeGaensefuesschen();
        announceRewrite(QStringLiteral("Anführungszeichen gesetzt"));
    }
}

// Every element reads with its quotes from now on; none is rewritten.
void StackModel::setzeGaensefuesschen() {
    m_gaensefuesschen = true;
    if (!m_elements.empty())
        m_view->elementsRewritten();
}

// Only the added quotes disappear. Quote characters that were typed into the entry are part of the
// stored text and stay.
void StackModel::loescheGaensefuesschen() {
    m_gaensefuesschen = false;
    if (!m_elements.empty())
        m_view->elementsRewritten();
}

void StackModel::numbersOnlyChanged(bool on) {
    if (!on || m_elements.empty())
        return;
    // Marks the elements present now, before the view reads them again. With three elements the
    // mark is 3, so a fourth, at index 3, reads as it was pushed. An empty stack has returned
    // above, which leaves the entry field alone too.
    m_elements.keepOnlyNumbers();
    m_view->elementsRewritten();
    const QString field = m_window->entryText();
    const QString numeric = numbers_only::numericEntry(field);
    if (numeric != field)
        m_window->setEntryText(numeric);
    announceRewrite(QStringLiteral("Nur Zahlen"));
}

// A conversion is heard only when it rewrote stored elements.
void StackModel::announceRewrite(const QString& what) {
    if (!m_elements.empty())
        announceStatus(what);
}

} // namespace stack

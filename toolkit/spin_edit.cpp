#include "toolkit/spin_edit.h"

#include "toolkit/edit.h"
#include "toolkit/focus_change.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

QToolButton* makeArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    return button;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent, ValueReader reader)
    : QWidget(parent), m_reader(std::move(reader)), m_edit(new QLineEdit(this)),
      m_up(makeArrowButton(this, Qt::UpArrow)), m_down(makeArrowButton(this, Qt::DownArrow)) {
    // The field takes the focus for the control; the control itself is no tab stop.
    // (The policy is set first: setting it afterwards would pass it on to the field.)
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    // An on-screen keyboard shows its number pad.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_up->setAccessibleName(QStringLiteral("Höher"));
    m_down->setAccessibleName(QStringLiteral("Niedriger"));
    connect(m_up, &QToolButton::clicked, this, &TSpinEdit::stepUp);
    connect(m_down, &QToolButton::clicked, this, &TSpinEdit::stepDown);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            // Told of the field, the spin button that holds the focus, so it is spoken.
            QAccessibleValueChangeEvent event(m_edit, value());
            QAccessible::updateAccessibility(&event);
        }
        emit changed();
    });
}

int TSpinEdit::value() const {
    return m_reader(m_edit->text()).value_or(m_min);
}

void TSpinEdit::setValue(int value) {
    setText(QString::number(std::clamp(value, m_min, m_max)));
}

void TSpinEdit::setRange(int min, int max) {
    m_min = min;
    m_max = max;
}

QString TSpinEdit::text() const {
    return m_edit->text();
}

void TSpinEdit::setText(const QString& text) {
    if (text != m_edit->text())
        m_edit->setText(text);
}

void TSpinEdit::stepUp() {
    // Wide steps of a value near the limits must not overflow before clamping.
    setValue(static_cast<int>(std::clamp<qint64>(qint64(value()) + m_increment, m_min, m_max)));
}

void TSpinEdit::stepDown() {
    setValue(static_cast<int>(std::clamp<qint64>(qint64(value()) - m_increment, m_min, m_max)));
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The field fills the control; the two buttons stand on top of each other at its right.
    const int buttonWidth = 15;
    const int upper = height() / 2;
    m_edit->setGeometry(0, 0, width() - buttonWidth, height());
    m_up->setGeometry(width() - buttonWidth, 0, buttonWidth, upper);
    m_down->setGeometry(width() - buttonWidth, upper, buttonWidth, height() - upper);
}

// Digits, signs and the decimal separator of the current locale (the other one is
// dropped like any other character).
bool TSpinEdit::acceptsTypedText(const QString& text) const {
    if (text == QLocale().decimalPoint())
        return true;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-'))
            return false;
    }
    return true;
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up) {
            stepUp();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            stepDown();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QApplication::beep();
            return true;
        }
        // Alt with a key is an access key, never typed text: it goes on to the window.
        if (isAccessKeyPress(key)) {
            key->ignore();
            return true;
        }
        // What a key would put in, AltGr (Ctrl+Alt) and Meta included, every character.
        const QStringList typed = charactersOf(insertedText(key));
        if (!std::all_of(typed.begin(), typed.end(),
                         [this](const QString& c) { return acceptsTypedText(c); })) {
            QApplication::beep();
            return true;
        }
        break;
    }
    case QEvent::InputMethod: {
        // Composed characters (dead keys, compose, input methods) pass the same rule.
        auto* input = static_cast<QInputMethodEvent*>(event);
        QString kept;
        for (const QString& c : charactersOf(input->commitString())) {
            if (acceptsTypedText(c))
                kept += c;
        }
        if (kept != input->commitString()) {
            QApplication::beep();
            input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        }
        break;
    }
    case QEvent::FocusIn:
        if (movesBetweenControls(static_cast<QFocusEvent*>(event)->reason())) {
            // After a mouse click the press would place the caret; select once it is done.
            QTimer::singleShot(0, m_edit, [edit = m_edit] {
                if (edit->hasFocus())
                    edit->selectAll();
            });
        }
        break;
    case QEvent::FocusOut: {
        if (!movesBetweenControls(static_cast<QFocusEvent*>(event)->reason()))
            break; // a menu opening or another window becoming active is no leaving
        const int v = value();
        if (v < m_min || v > m_max)
            setValue(v);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

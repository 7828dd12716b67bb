/*
 * Works the button or labelled control whose caption marks the pressed key. triggerAccessKey sifts
 * the event by modifiers, text and focus, then compares its character, ignoring case, with what
 * accessKeyOf reads from the captions. Buttons come before labels, and the first match ends the
 * search.
 */
#include "toolkit/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

QChar accessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1];
        // Steps over the second ampersand too, so "A&&B &C" yields C and not B.
        ++i;
    }
    return QChar();
}

QString withoutAccessKeyMarks(const QString& caption) {
    QString result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unexamined, so "&&" leaves one "&"; a lone "&" at
        // the very end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        result.append(caption[i]);
    }
    return result;
}

namespace {

bool takesTypedText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) != nullptr;
}

bool matches(const QString& caption, QChar key) {
    const QChar mark = accessKeyOf(caption);
    return !mark.isNull() && mark.toLower() == key.toLower();
}

} // namespace

bool triggerAccessKey(QWidget* window, QKeyEvent* event) {
    // A keypad digit counts as a plain one. The exact comparisons below refuse Ctrl, and with it
    // AltGr arriving as Ctrl+Alt.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier && mods != Qt::AltModifier)
        return false;
    if (event->text().size() != 1 || !event->text()[0].isLetterOrNumber())
        return false;
    if (takesTypedText(QApplication::focusWidget()))
        return false;
    const QChar key = event->text()[0];

    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || !matches(button->text(), key))
            continue;
        // Focus moves before the click, so a click handler that sets the focus elsewhere has the
        // last word.
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->isVisible() && matches(label->text(), key)) {
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}

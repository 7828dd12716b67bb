// The entry field's rules, typed through real key events into the real main window.

#include "program_fixture.h"
#include "stack/stack_model.h"
#include "toolkit/edit.h"
#include "toolkit/long_text.h"
#include "toolkit/spin_edit.h"
#include "toolkit_test_main.h"
#include "watchdog.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace {

// One step of a typing sequence: characters to type, a key with modifiers, characters
// that an input method commits (dead keys, compose), or a Ctrl+Alt chord that types a
// character (AltGr on Windows).
struct Step {
    // What this text means depends on the other members: typed key by key when no key is set,
    // carried by one key event when there is one, or committed in one piece.
    QString text;
    // Key_unknown stands for no key and makes perform() type the text.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    bool commit = false;
};

Step type(const QString& text) {
    return {text};
}
// Leaves the text empty, which sends perform() to its last branch, a plain key click.
Step press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return {QString(), key, mods};
}
Step commit(const QString& text) {
    return {text, Qt::Key_unknown, Qt::NoModifier, true};
}
Step altGr(Qt::Key key, const QString& text) {
    return {text, key, Qt::ControlModifier | Qt::AltModifier};
}

// Types text key by key, also characters that have no key code of their own.
void typeInto(QWidget* w, const QString& text) {
    // Goes by code points, not by QChar, so a character made of a surrogate pair is sent as one
    // event and not as two halves.
    for (const uint codePoint : text.toUcs4()) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
        // keyClicks() derives key codes from ASCII characters. From 0x80 on the character travels
        // only as the text of an event with an unknown key.
        if (codePoint < 0x80)
            QTest::keyClicks(w, ch);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, ch, Qt::NoModifier);
    }
}

// The order of the branches matters. A commit step also has text and no key, so it would be typed
// if it were not tested first; a chord has text too and would lose its key and modifiers in the
// typing branch.
void perform(QWidget* w, const Step& step) {
    if (step.commit) {
        QInputMethodEvent event;
        event.setCommitString(step.text);
        QApplication::sendEvent(w, &event);
    } else if (step.key != Qt::Key_unknown && !step.text.isEmpty()) {
        QTest::sendKeyEvent(QTest::Click, w, step.key, step.text, step.mods);
    } else if (!step.text.isEmpty()) {
        typeInto(w, step.text);
    } else {
        QTest::keyClick(w, step.key, step.mods);
    }
}

} // namespace

// Lets a list of steps be stored in a QVariant, which the test data table and QFETCH need. The
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Step>)

class EntryFieldTest : public QObject {
    Q_OBJECT
    ProgramFixture f;

    TEdit* field() const { return f.mainWindow()->EdFeld; }

private slots:
    void init() {
        f.start();
        // The typing tests depend on the field having the focus.
        field()->setFocus();
    }
    void cleanup() { f.stop(); }

    void typing_data() {
        // A row gives the state before the steps (option, start text, caret) and the state
        // expected after them (text, caret).
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");

        const QList<Step> none;
        // Of the six characters typed, the two quotes are dropped: a, b, - and 1 remain, and the
        // caret stands at 4. A minus in the middle is ordinary text while numbers-only is off.
        QTest::newRow("off: every key but the quote")
            << false << "" << 0 << QList<Step>{type("a\"b-\"1")} << "ab-1" << 4;
        QTest::newRow("off: typographic quotes are text")
            << false << "" << 0 << QList<Step>{type(QString::fromUtf8("„x“«»"))}
            << QString::fromUtf8("„x“«»") << 5;
        // The minus is typed at the end but moves to the front. The caret stays behind the last
        // digit, now at 3.
        QTest::newRow("on: 1, 2, minus gives -12")
            << true << "" << 0 << QList<Step>{type("12-")} << "-12" << 3;
        // The caret starts at 0, in front of the minus. The digit must not end up there, so the
        // text becomes -512 with the caret at 1, between the minus and the 5.
        QTest::newRow("on: 5 before the leading minus lands behind it")
            << true << "-12" << 0 << QList<Step>{type("5")} << "-512" << 1;
        QTest::newRow("on: a second minus is dropped")
            << true << "-12" << 3 << QList<Step>{type("-")} << "-12" << 3;
        QTest::newRow("on: letters, Enter, Escape and the quote are dropped")
            << true << "4" << 1
            << QList<Step>{type("ab\""), press(Qt::Key_Return), press(Qt::Key_Escape)} << "4" << 1;
        QTest::newRow("on: backspace works")
            << true << "-12" << 3 << QList<Step>{press(Qt::Key_Backspace)} << "-1" << 2;
        // Backspace at 1 removes the leading minus and leaves 12-3. The remaining minus is then
        // the first one and moves to the front, giving -123.
        QTest::newRow("on: deleting the leading minus of -12-3 gives -123")
            << true << "-12-3" << 1 << QList<Step>{press(Qt::Key_Backspace)} << "-123" << 0;
        QTest::newRow("on: arrows and Home pass")
            << true << "12" << 2 << QList<Step>{press(Qt::Key_Home), type("3")} << "312" << 1;
        QTest::newRow("off: a quote composed with a dead key is dropped")
            << false << "a" << 1 << QList<Step>{commit("\"")} << "a" << 1;
        QTest::newRow("off: composed letters are text")
            << false << "" << 0 << QList<Step>{commit("é"), commit("ñ")} << "éñ" << 2;
        QTest::newRow("on: composed characters are dropped like typed ones")
            << true << "" << 0 << QList<Step>{commit("é"), commit("^"), type("5")} << "5" << 1;
        // The commit arrives as one string but has to give what typing would: 1, then -1, then
        // -12, while the second minus and the x are dropped.
        QTest::newRow("on: a long commit keeps the minus rule")
            << true << "" << 0 << QList<Step>{commit("1-2-x")} << "-12" << 3;
        QTest::newRow("on: AltGr characters are dropped")
            << true << "" << 0 << QList<Step>{altGr(Qt::Key_Q, "@"), altGr(Qt::Key_E, "€")} << ""
            << 0;
        QTest::newRow("off: an AltGr quote is dropped")
            << false << "" << 0 << QList<Step>{altGr(Qt::Key_2, "\"")} << "" << 0;
    }
    void typing() {
        QFETCH(bool, numbersOnly);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);

        field()->setText(start); // before the option, so the start text stays as given
        // No stack exists in this test, so switching the option on does not strip the start text.
        // The row that begins with -12-3 relies on this to keep its two minus signs.
        f.optionsWindow()->CBnurZahlen->setChecked(numbersOnly);
        field()->setCursorPosition(caret);
        for (const Step& step : steps)
            perform(field(), step);
        // The select-all step is the only one that leaves a selection.
        if (field()->hasSelectedText())
            QTest::keyClick(field(), Qt::Key_End);
        QCOMPARE(field()->text(), text);
        QCOMPARE(field()->cursorPosition(), caretAfter);
    }

    void aDropPassesOnlyTheChangeRuleLikeAPaste_data() {
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("text");
        // Typing would drop these quotes. A drop does not pass the filter for typed characters, so
        // they stay.
        QTest::newRow("off: a dropped quote stays") << false << "\"x\""
                                                    << "\"x\"";
        // Only the first minus is moved: 12-3-4 becomes -123-4, and the second minus stays in its
        // place.
        QTest::newRow("on: the first minus moves to the front") << true << "12-3-4"
                                                                << "-123-4";
    }
    void aDropPassesOnlyTheChangeRuleLikeAPaste() {
        QFETCH(bool, numbersOnly);
        QFETCH(QString, dropped);
        QFETCH(QString, text);
        f.optionsWindow()->CBnurZahlen->setChecked(numbersOnly);
        QMimeData data;
        data.setText(dropped);
        const QPoint at = field()->rect().center();
        // The field gets a drag enter before the drop, as in a real drag. Both events go straight
        // to it, so no mouse movement is needed.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field(), &drop);
        QCOMPARE(field()->text(), text);
    }

    void digitReplacesTheSelectedText() {
        f.optionsWindow()->CBnurZahlen->setChecked(true);
        QTest::keyClicks(field(), QStringLiteral("12-"));
        field()->selectAll();
        // The field already begins with a minus, so this one is dropped. The selection has to
        // survive it, or the 7 typed next would be added to -12 and not replace it.
        QTest::keyClicks(field(), QStringLiteral("-"));
        QCOMPARE(field()->text(), QStringLiteral("-12"));
        QVERIFY(field()->hasSelectedText());
        QTest::keyClicks(field(), QStringLiteral("7"));
        QCOMPARE(field()->text(), QStringLiteral("7"));
    }

    void shortcutsAreBlockedButTheContextMenuPastes() {
        f.optionsWindow()->CBnurZahlen->setChecked(true);
        QApplication::clipboard()->setText(QStringLiteral("12-3-4"));
        // The clipboard holds text, so the empty field shows that the shortcut itself was blocked.
        QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field()->text(), QString());

        // The field's own editing menu still pastes; only the change rule acts on it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field()->mapToGlobal(QPoint(5, 5)));
        // The lambda waits for the next pass of the event loop, by which time the event sent below
        // has opened the menu. A QVERIFY that fails in it leaves only the lambda.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* item : menu->actions()) {
                // Finds the item by its shortcut, which stands at the end of its text, because the
                // wording depends on the language.
                if (item->text().endsWith(QLatin1String("+V"))) { // Paste / Einfügen
                    item->trigger();
                    break;
                }
            }
            menu->close();
        });
        {
            // The inner block ends the guard's life as soon as sendEvent() has returned.
            Watchdog guard("the editing menu");
            QApplication::sendEvent(field(), &event);
        }
        // The pasted 12-3-4 becomes -123-4: the filter for typed characters would have dropped the
        // second minus, but the change rule only moves the first.
        QTRY_COMPARE(field()->text(), QStringLiteral("-123-4"));

        // Copy and undo are blocked too.
        field()->selectAll();
        // Emptied first, so that a copy that got through would show.
        QApplication::clipboard()->clear();
        QTest::keyClick(field(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString());
        QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field()->text(), QStringLiteral("-123-4"));

        // Push cannot read it as a number and stores it unchanged.
        f.erzeugen();
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(f.cell(11), QStringLiteral("\"-123-4\""));
    }

    // Key events that carry text in unusual ways: each reaches the entry field and the
    // width field through the real event path, with numbers-only off and on.
    void unusualKeyEventsPassTheRules_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("entryOff"); // the entry field, numbers-only off
        QTest::addColumn<QString>("entryOn");  // the entry field, numbers-only on
        QTest::addColumn<QString>("width");    // the width field (starting empty)
        const int meta = Qt::MetaModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const QString zwnj = QString(QChar(0x200C));
        const QString rlm = QString(QChar(0x200F));
        QTest::newRow("Super+Shift+' types no quote")
            << int(Qt::Key_QuoteDbl) << "\"" << (meta | shift) << 1 << false << ""
            << ""
            << "";
        QTest::newRow("Super+A is a typed a") << int(Qt::Key_A) << "a" << meta << 1 << false << "a"
                                              << ""
                                              << "";
        // The Meta modifier does not stop a character from being typed. The digit fits the rules
        // of both fields, so it arrives in all three cases.
        QTest::newRow("Super+7 is a typed 7") << int(Qt::Key_7) << "7" << meta << 1 << false << "7"
                                              << "7"
                                              << "7";
        QTest::newRow("Alt+B is an access key, not text")
            << int(Qt::Key_B) << "b" << int(Qt::AltModifier) << 1 << false << ""
            << ""
            << "";
        QTest::newRow("Ctrl+Shift with a zero-width non-joiner")
            << int(Qt::Key_unknown) << zwnj << ctrlShift << 1 << false << zwnj << ""
            << "";
        QTest::newRow("Ctrl+Shift with a right-to-left mark")
            << int(Qt::Key_unknown) << rlm << ctrlShift << 1 << false << rlm << ""
            << "";
        // The event is not taken or refused as a whole: with numbers-only off the a stays and the
        // quote goes.
        QTest::newRow("two characters in one event, each filtered")
            << int(Qt::Key_A) << "a\"" << 0 << 1 << false << "a"
            << ""
            << "";
        QTest::newRow("a counted auto-repeat of quotes")
            << int(Qt::Key_QuoteDbl) << "\"\"" << 0 << 2 << true << ""
            << ""
            << "";
        QTest::newRow("a counted auto-repeat of digits")
            << int(Qt::Key_4) << "44" << 0 << 2 << true << "44"
            << "44"
            << "44";
        // Here the two fields differ. With numbers-only on, the entry field picks out the digits
        // and gets 12, while the width field takes nothing from an event that contains a letter.
        QTest::newRow("digits and a letter in one event")
            << int(Qt::Key_1) << "1x2" << 0 << 1 << false << "1x2"
            << "12"
            << "";
    }
    void unusualKeyEventsPassTheRules() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, mods);
        QFETCH(int, count);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, entryOff);
        QFETCH(QString, entryOn);
        QFETCH(QString, width);
        auto send = [&](QWidget* target) {
            // Built by hand because the QTest helpers offer no way to set the repeat flag and the
            // count. No release event follows.
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text, autoRepeat,
                            ushort(count));
            QApplication::sendEvent(target, &press);
        };
        QLineEdit* entry = f.mainWindow()->EdFeld;
        // The field is emptied in each pass, so what the first pass typed cannot show up in the
        // second.
        for (const bool numbersOnly : {false, true}) {
            f.optionsWindow()->CBnurZahlen->setChecked(numbersOnly);
            entry->setText(QString());
            entry->setFocus();
            send(entry);
            QCOMPARE(entry->text(), numbersOnly ? entryOn : entryOff);
        }
        // Checked once, after the loop, while numbers-only is still on from its last pass.
        QLineEdit* widthField = f.optionsWindow()->SpinEdit->editor();
        widthField->setText(QString());
        send(widthField);
        QCOMPARE(widthField->text(), width);
    }

    // Undo brings back only what the user typed: the program's own writes (Push's
    // clear, numbers-only stripping) end the field's undo history.
    void undoNeverBringsBackWhatTheProgramTook_data() {
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Ctrl+Z after Push") << false << false;
        QTest::newRow("menu Undo after Push, numbers-only on") << true << true;
        QTest::newRow("Ctrl+Z after Push, numbers-only on") << true << false;
    }
    void undoNeverBringsBackWhatTheProgramTook() {
        QFETCH(bool, numbersOnly);
        QFETCH(bool, fromMenu);
        QLineEdit* entry = f.mainWindow()->EdFeld;
        f.erzeugen();
        entry->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier); // pasted, so it gets in
        // The stack exists but is empty, so switching the option on leaves the pasted abc alone.
        // The digits typed next make it abc12.
        f.optionsWindow()->CBnurZahlen->setChecked(numbersOnly);
        QTest::keyClicks(entry, QStringLiteral("12"));
        const QString pushed = entry->text();
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(entry->text(), QString());
        // The field must have forgotten its history altogether, not merely have become empty.
        QVERIFY(!entry->isUndoAvailable());
        if (fromMenu) {
            // The caller owns the menu that createStandardContextMenu() returns, so the smart
            // pointer deletes it.
            std::unique_ptr<QMenu> menu(entry->createStandardContextMenu());
            QAction* undo = editMenuItem(menu.get(), QKeySequence::Undo);
            QVERIFY(undo);
            QVERIFY(!undo->isEnabled());
            // Triggering a disabled action does nothing, so the field has to stay empty.
            undo->trigger();
        } else {
            QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(entry->text(), QString());
        // Confirms that there was a text that a faulty undo could have brought back.
        QVERIFY(!pushed.isEmpty());
        if (numbersOnly)
            return; // numbers-only blocks Ctrl+letter keys
        // What the user types afterwards is undone as usual.
        QTest::keyClicks(entry, QStringLiteral("7"));
        // Undo takes back the 7 and stops at the empty field; it does not go on to the pushed
        // text.
        QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entry->text(), QString());
    }

    // A long paste goes in whole and as one step: the field keeps no undo record per
    // character of it. A short one is undone as usual.
    void pastesGoInWholeAndLongOnesLeaveNoUndoRecords_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("length");
        // Four ways of inserting, with two lengths for each, give eight rows. The long text is
        // four times the limit up to which an insertion can be undone.
        for (const char* how : {"Ctrl+V", "Shift+Insert", "context menu", "drop"}) {
            QTest::addRow("%s, short", how) << how << 10;
            QTest::addRow("%s, long", how) << how << int(TEdit::kUndoableInsert) * 4;
        }
    }
    void pastesGoInWholeAndLongOnesLeaveNoUndoRecords() {
        QFETCH(QString, how);
        QFETCH(int, length);
        TEdit* entry = f.mainWindow()->EdFeld;
        // One x fewer plus the closing umlaut gives exactly the wanted length. The differing last
        // character shows whether the end of the text arrived.
        const QString pasted = QString(length - 1, u'x') + QString::fromUtf8("ä");
        entry->setText(QStringLiteral("<>"));
        // The caret stands between the two brackets, so the later comparison also shows that the
        // text went in at the caret and left both neighbours alone.
        entry->setCursorPosition(1);
        entry->setFocus();
        QApplication::clipboard()->setText(pasted);
        if (how == QLatin1String("Ctrl+V")) {
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("Shift+Insert")) {
            QTest::keyClick(entry, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("context menu")) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    entry->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(entry, &event);
            // The menu may appear a moment after the event, so the test waits for it before
            // looking for the item.
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* paste = editMenuItem(menu, QKeySequence::Paste);
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            QMimeData data;
            data.setText(pasted);
            // Where it lands depends on the font: only its whole text and undo are checked.
            const QPoint at = entry->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(entry, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(entry, &drop);
            // The two extra characters are the brackets written at the start.
            QCOMPARE(entry->text().size(), pasted.size() + 2);
            // Undo is available only up to the limit. A longer insertion leaves no undo step, not
            // even one for the whole text.
            QCOMPARE(entry->isUndoAvailable(), length <= TEdit::kUndoableInsert);
            return;
        }
        QCOMPARE(entry->text(), u'<' + pasted + u'>');
        QCOMPARE(entry->cursorPosition(), 1 + pasted.size());
        QCOMPARE(entry->isUndoAvailable(), length <= TEdit::kUndoableInsert);
    }

    // A text of megabytes is drawn only as far as the field shows it, but it stays whole:
    // copied, pushed and cleared like any other.
    void aLongTextIsDrawnFromItsBeginningAndStaysWhole() {
        TEdit* entry = f.mainWindow()->EdFeld;
        entry->setFocus();
        // The picture of the empty field, to be compared with the filled one below.
        const QImage empty = entry->grab().toImage();
        const QString pasted = QStringLiteral("Anfang ") + QString(3000000, u'x') + u'ä';
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text(), pasted);
        QVERIFY(entry->drawsOnlyTheBeginning());
        QVERIFY(entry->grab().toImage() != empty); // its beginning shows

        // The clipboard still holds the same text from the paste, so without clearing it the next
        // comparison would pass even if nothing had been copied.
        QApplication::clipboard()->clear();
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(entry, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), pasted);

        f.erzeugen();
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(f.mainWindow()->GridStapel->cell(11), u'"' + pasted + u'"');
        QCOMPARE(entry->text(), QString());
        // Push empties the field, and with that it has to return to drawing its text in full.
        QVERIFY(!entry->drawsOnlyTheBeginning());
        // A text of exactly kLongTextLength characters still counts as short; drawing only the
        // beginning starts with one more.
        entry->setText(QString(kLongTextLength, u'y')); // up to the limit: drawn in full
        QVERIFY(!entry->drawsOnlyTheBeginning());
    }

    // A text just past the limit: drawn from its beginning, and still a text field for
    // screen readers, the editing menu, input methods and the caret keys.
    void aLongTextStaysAnOrdinaryTextField() {
        TEdit* entry = f.mainWindow()->EdFeld;
        // The words take up 18 characters, including the space at the end, so the filler brings
        // the total to one above the limit.
        const QString text =
            QStringLiteral("Anfang zwei, drei ") + QString(kLongTextLength + 1 - 18, u'x');
        QCOMPARE(text.size(), kLongTextLength + 1);
        entry->setFocus();
        entry->setText(text);
        QVERIFY(entry->drawsOnlyTheBeginning());

        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(reader->role(), QAccessible::EditableText);
        // To a screen reader the field must not look like a password field, and the character
        // count must be that of the whole text, not of the part drawn.
        QVERIFY(!reader->state().passwordEdit);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Eintrag"));
        QCOMPARE(reader->textInterface()->characterCount(), text.size());
        QCOMPARE(reader->textInterface()->text(0, 6), QStringLiteral("Anfang"));
        QVERIFY(reader->textInterface()->characterRect(0).isValid());

        // The editing menu copies and cuts the whole selection.
        entry->selectAll();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, entry->rect().center(),
                                  entry->mapToGlobal(entry->rect().center()));
        QApplication::sendEvent(entry, &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* copy = editMenuItem(menu, QKeySequence::Copy);
        // QLineEdit disables Copy and Cut while its echo mode hides the text, so both being
        // enabled shows that a long text is not treated that way.
        QVERIFY(copy->isEnabled());
        QVERIFY(editMenuItem(menu, QKeySequence::Cut)->isEnabled());
        QApplication::clipboard()->clear();
        copy->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), text);

        // Word by word, and a character at a time over what a dead key composes.
        entry->setCursorPosition(0);
        // The words start at 0, 7 and 13, and the comma is at 11. Ctrl+Right goes from 0 to 7.
        QTest::keyClick(entry, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(entry->cursorPosition(), 7);
        // Selecting the next word stops in front of the comma, at 11. The following step skips the
        // comma and the space to 13, and the step back stops at the comma again.
        QTest::keyClick(entry, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(entry->selectedText(), QStringLiteral("zwei"));
        QTest::keyClick(entry, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(entry->cursorPosition(), 13);
        QTest::keyClick(entry, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(entry->cursorPosition(), 11);
        QVERIFY(entry->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(!(entry->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhHiddenText));
        entry->setCursorPosition(0);
        QInputMethodEvent deadKey;
        // An e and a combining accent: two code units that form one visible character.
        deadKey.setCommitString(QStringLiteral("e\u0301"));
        QApplication::sendEvent(entry, &deadKey);
        QCOMPARE(entry->text().left(3), QStringLiteral("e\u0301A"));
        // From behind the accent the caret must pass both units in one step and land at 0, not
        // between them. Delete then removes both as well.
        QTest::keyClick(entry, Qt::Key_Left);
        QCOMPARE(entry->cursorPosition(), 0);
        QTest::keyClick(entry, Qt::Key_Delete);
        QCOMPARE(entry->text().left(2), QStringLiteral("An"));
    }

    void caretStopsKeepCharactersWhole_data() {
        // The four results are the stops reached from the same start position, counted in code
        // units.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("nextCharacter");
        QTest::addColumn<int>("previousCharacter");
        QTest::addColumn<int>("nextWord");
        QTest::addColumn<int>("previousWord");
        const QString emoji = QStringLiteral("\U0001F600");
        // From the comma at 2, the next character is at 3, but the next word begins at 4, as the
        // space is skipped.
        QTest::newRow("words and punctuation") << QStringLiteral("ab, cd") << 2 << 3 << 1 << 4 << 0;
        // The emoji fills positions 1 and 2, so the next stop is 3 and not 2. It also ends there
        // as a word, separate from the b.
        QTest::newRow("a surrogate pair") << (u'a' + emoji + u'b') << 1 << 3 << 0 << 3 << 0;
        // The e at 1 and its accent at 2 belong together, so the next character is at 3. The next
        // word, the y, begins at 4.
        QTest::newRow("a combining accent")
            << QStringLiteral("xe\u0301 y") << 1 << 3 << 0 << 4 << 0;
        // At the end of the text the forward stops stay at its length of 2 and do not run past it.
        QTest::newRow("at the ends") << QStringLiteral("ab") << 2 << 2 << 1 << 2 << 0;
    }

    void caretStopsKeepCharactersWhole() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, nextCharacter);
        QFETCH(int, previousCharacter);
        QFETCH(int, nextWord);
        QFETCH(int, previousWord);
        QCOMPARE(nextCharacterStop(text, from), nextCharacter);
        QCOMPARE(previousCharacterStop(text, from), previousCharacter);
        QCOMPARE(nextWordStop(text, from), nextWord);
        QCOMPARE(previousWordStop(text, from), previousWord);
    }

    void shortcutsWorkWhileNumbersOnlyIsOff() {
        QApplication::clipboard()->setText(QStringLiteral("a\"b"));
        // A typed quote is dropped, but a pasted one gets in. Push stores it unchanged and sets
        // its own quotes around the text.
        QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field()->text(), QStringLiteral("a\"b"));
        f.erzeugen();
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(f.cell(11), QStringLiteral("\"a\"b\""));
    }

    void writingFromCodeRunsTheChangeRuleAtOnce() {
        f.optionsWindow()->CBnurZahlen->setChecked(true);
        int changes = 0;
        connect(field(), &QLineEdit::textChanged, this, [&] { ++changes; });
        field()->setText(QStringLiteral("4-2"));
        QCOMPARE(field()->text(), QStringLiteral("-42"));
        // Writing 4-2 raises the first signal, and the change rule's correction to -42 the second.
        // Both come before setText() returns.
        QCOMPARE(changes, 2); // the write and the moved minus
        field()->setText(QStringLiteral("-42"));
        QCOMPARE(changes, 2); // an unchanged text raises nothing
    }

    void pushReadsTheFieldAsANumber() {
        f.erzeugen();
        field()->setText(QStringLiteral("$1F"));
        f.optionsWindow()->CBnurZahlen->setChecked(true); // empty stack: the field is left alone
        QCOMPARE(field()->text(), QStringLiteral("$1F"));
        // The dollar sign marks a hexadecimal number: 1F is 1 * 16 + 15 = 31, and that is what
        // gets stored.
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(f.cell(11), QStringLiteral("\"31\""));
        // The field was emptied by the push before, so it now holds a lone minus, which is stored
        // as 0.
        QTest::keyClicks(field(), QStringLiteral("-"));
        f.mainWindow()->SpBEinfuegenElement->click();
        QCOMPARE(f.cell(10), QStringLiteral("\"0\""));
    }
};

TOOLKIT_TEST_MAIN(EntryFieldTest)
#include "tst_entry_field.moc"

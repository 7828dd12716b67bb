// Drives the real main window with keys and clicks.

#include "fake_stack_world.h"
#include "options/form_opt.h"
#include "program_fixture.h"
#include "stack/stack_model.h"
#include "toolkit/group_box.h"
#include "toolkit/speed_button.h"
#include "toolkit/spin_edit.h"
#include "toolkit_test_main.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

// Starts the whole program afresh for each test and works its main window through clicks, keys,
// menu actions and option changes, then checks what a user would see: geometry, focus, cell texts
// and messages. The shared fixture holds the running program and records messages, so checks can
// read them without a dialog blocking the run. Most tests need a stack to be created before
// entries are pushed, because the column is hidden until then. A few tests build windows or
// programs of their own to check lifetimes. Widths recur as sums: the column starts at x = 174,
// and 2 pixels follow it.
class MainWindowTest : public QObject {
    Q_OBJECT
    ProgramFixture f;

    // Reads the popup after sendEvent has returned, so it relies on the handler opening its menu
    // without waiting for it to close. The result is null if nothing popped up or the popup is no
    // QMenu. The caller closes the menu. A widget that ignores the event passes it to its parent,
    // which is how a label can lead to the window's menu.
    QMenu* openContextMenuOn(QWidget* w) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees the
    // stack or options of another.
    void init() { f.start(); }
    // This runs after a failed test as well. A failing check returns from its function at once and
    // can leave a menu open, so the popup is closed here before the program it belongs to is
    // stopped.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        f.stop();
    }

    void startsAsDesigned() {
        THauptForm* w = f.mainWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Turmlabor - Demonstration"));
        // 255 is 174 for the column's left edge, 79 for its width and 2 beyond it. The column is
        // placed and sized like this even while it is hidden.
        QCOMPARE(w->client()->size(), QSize(255, 307));
        QVERIFY(!w->GridStapel->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
        // The width of 79 is the 75 of the one column plus 4; the later width checks use the same
        // 4.
        QCOMPARE(w->GridStapel->geometry(), QRect(174, 0, 79, 303));
        QCOMPARE(w->GridStapel->rowCount(), 12);
        QCOMPARE(w->GridStapel->defaultColWidth(), 75);
        QCOMPARE(w->anzahl(), 0);
        // The program's icon, on every window, once the main window has been drawn; in the
        // sizes a window system draws, not the large ones each window would hand over.
        QTRY_VERIFY(!w->windowIcon().availableSizes().isEmpty());
        QCOMPARE(w->windowIcon().availableSizes(), (QList<QSize>{{48, 48}, {64, 64}}));
        // Equal cache keys mean that both windows share the same icon data, not just icons that
        // look alike.
        QCOMPARE(f.optionsWindow()->windowIcon().cacheKey(), w->windowIcon().cacheKey());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal limits stop the user from resizing. The window still changes its own width when
        // the column needs a scroll bar.
        QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
        // Captions fit their controls.
        for (QLabel* label : w->findChildren<QLabel*>())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }

    void theGroupCaptionIsNotCutOff() {
        const auto* group = qobject_cast<TGroupBox*>(f.mainWindow()->GroupBox);
        // The cast gives null if the group box is a plain QGroupBox, which has no captionRect to
        // ask.
        QVERIFY(group);
        const QFontMetrics metrics = group->fontMetrics();
        if (metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W'))
            QSKIP("no real font here (the offscreen platform under Wine finds none): every "
                  "character is an equally wide box, so no caption can be measured");
        const QRect caption = group->captionRect();
        // Both rectangles are in the group box's own coordinates, so no mapping is needed. A null
        // caption rectangle fails too, because QRect::contains rejects it.
        QVERIFY2(group->rect().contains(caption),
                 qPrintable(QStringLiteral("caption at %1,%2 %3x%4 in a box %5 wide")
                                .arg(caption.x())
                                .arg(caption.y())
                                .arg(caption.width())
                                .arg(caption.height())
                                .arg(group->width())));
    }

    // The steps build on each other: the first key must come before a stack exists, and the look
    // and the pop need the entry pushed before them. Keys go to the window rather than to a button
    // because Qt Test offers them to the shortcuts first.
    void accessKeysWorkTheButtons() {
        THauptForm* w = f.mainWindow();
        QTest::keyClick(w, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(f.lastMessage(), (Message{MessageKind::Error, stack::kMsgNoStack}));
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QVERIFY(w->GridStapel->isVisible());
        QTest::keyClicks(w->EdFeld, QStringLiteral("42"));
        QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        // The column fills from the bottom: with 12 rows numbered from 0, the first entry lands in
        // row 11. The quotes come from the quoting option, which is on at the start.
        QCOMPARE(f.cell(11), QStringLiteral("\"42\""));
        QTest::keyClick(w, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(f.lastMessage(),
                 (Message{MessageKind::Information,
                          QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n\"42\"")}));
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(f.lastMessage(),
                 (Message{MessageKind::Information,
                          QStringLiteral("Folgender Eintrag wurde entnommen:\r\n\r\n\"42\"")}));
        QCOMPARE(w->anzahl(), 0);
        // The stack is empty but still exists after the last pop, so creating another one is
        // refused.
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(f.lastMessage(), (Message{MessageKind::Error, stack::kMsgStackExists}));
        // The focus never left the entry field.
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
    }

    void labelAccessKeyMovesToTheEntryField() {
        THauptForm* w = f.mainWindow();
        w->EdFeld->setText(QStringLiteral("abc"));
        // Without this the field could already hold the focus, and the check would pass even if
        // the key did nothing.
        w->EdFeld->clearFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
        // QLineEdit selects its whole text when the focus arrives by a shortcut, so the next typed
        // character replaces the old entry.
        QCOMPARE(w->EdFeld->selectedText(), QStringLiteral("abc"));
    }

    void menuItemsAndPopupItems() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        f.push(QStringLiteral("a"));
        w->MenueNeubeginnen->trigger();
        QVERIFY(!w->GridStapel->isVisible());
        w->SpBSchlangeLeer->click(); // the stack is gone
        QCOMPARE(f.lastMessage(), (Message{MessageKind::Error, stack::kMsgNoStack}));
        // The expected error is dropped here so that the empty list at the end of the test speaks
        // for all the steps that follow.
        f.messages.clear();

        // Optionen in the menu bar acts on one click, without a sub-menu.
        QMenuBar* bar = w->findChild<QMenuBar*>();
        // The menu bar is one widget for all its entries, so the click has to be aimed at the
        // middle of this entry's area.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w->MenueOptionen).center());
        QTRY_VERIFY(f.optionsWindow()->isVisible());
        // An open sub-menu would be the active popup, so having none shows that the click went
        // straight to the action.
        QVERIFY(!QApplication::activePopupWidget());
        f.optionsWindow()->hide();

        // The popup opens anywhere but on the entry field and carries N, O, I, B.
        QMenu* popup = openContextMenuOn(w->Label2);
        QCOMPARE(popup, w->PopupMenu1);
        QStringList keys;
        for (QAction* item : popup->actions())
            keys << QKeySequence::mnemonic(item->text()).toString();
        QCOMPARE(keys, QStringList({"Alt+N", "Alt+O", "Alt+I", "Alt+B"}));
        popup->close();
        QCOMPARE(openContextMenuOn(w->SpBEinfuegenElement), w->PopupMenu1);
        w->PopupMenu1->close();
        // Starting over removed the stack and hid the column, so a new one is created to make the
        // grid visible. Its viewport is the widget that lies under the mouse.
        f.erzeugen();
        QCOMPARE(openContextMenuOn(w->GridStapel->viewport()), w->PopupMenu1);
        w->PopupMenu1->close();
        QMenu* editMenu = openContextMenuOn(w->EdFeld);
        // Null passes as well: what matters is that the field does not open the window's popup,
        // whether or not it shows an editing menu of its own.
        QVERIFY(editMenu != w->PopupMenu1);
        if (editMenu)
            editMenu->close();

        f.push(QStringLiteral("b"));
        w->Neubeginnen2->trigger();
        QCOMPARE(w->anzahl(), 0);
        QVERIFY(f.messages.empty());
    }

    void everyExitClosesTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Programmende") << "button";
        QTest::newRow("Datei > Beenden") << "menu";
        QTest::newRow("popup Beenden") << "popup";
        QTest::newRow("close box") << "close";
    }
    // Closes the window in the least tidy state, with an entry on the stack and the options window
    // open. The empty message list shows that no way out asks a question or warns. The row named
    // "close" takes the final else branch.
    void everyExitClosesTheWindow() {
        QFETCH(QString, how);
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        f.push(QStringLiteral("x"));
        f.optionsWindow()->show();
        if (how == "button")
            QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
        else if (how == "menu")
            w->MenueDatei_Beenden->trigger();
        else if (how == "popup")
            w->Beenden1->trigger();
        else
            w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(f.messages.empty());
    }

    void clickingTheGridKeepsTheFocusInTheEntryField() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        f.push(QStringLiteral("1"));
        w->EdFeld->setText(QStringLiteral("typed"));
        // The cursor stands inside the word with nothing selected, so the full selection checked
        // below must result from the click.
        w->EdFeld->setCursorPosition(2);
        const int row = w->GridStapel->row();
        // The point lies far down the column, which is 303 high, so a grid that took the click
        // would move its current row there.
        QTest::mouseClick(w->GridStapel->viewport(), Qt::LeftButton, {}, QPoint(10, 270));
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
        QCOMPARE(w->EdFeld->selectedText(), QStringLiteral("typed"));
        QCOMPARE(w->GridStapel->row(), row);
        QVERIFY(!w->GridStapel->drawSelection());
    }

    // With 30 entries and 12 visible rows, the top row can be at most 30 - 12 = 18. Page Down goes
    // from 0 to 12, and the next one stops at 18 instead of 24. Page Up from 18 gives 18 - 12 = 6.
    void keysInTheEntryFieldScrollTheColumn_data() {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("topRow");
        QTest::newRow("Page Down shows the next twelve")
            << QList<QKeyCombination>{Qt::Key_PageDown} << 12;
        QTest::newRow("Page Down stops at the bottom")
            << QList<QKeyCombination>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 18;
        QTest::newRow("Page Up goes back")
            << QList<QKeyCombination>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 6;
        QTest::newRow("Ctrl+End shows the bottom")
            << QList<QKeyCombination>{Qt::Key_End | Qt::CTRL} << 18;
        QTest::newRow("Ctrl+Home shows the top")
            << QList<QKeyCombination>{Qt::Key_End | Qt::CTRL, Qt::Key_Home | Qt::CTRL} << 0;
    }
    // The keys go to the entry field, not to the grid, and must scroll the column without moving
    // its current cell. The typed "ab" shows that they neither change the text nor take the focus
    // away.
    void keysInTheEntryFieldScrollTheColumn() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, topRow);
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        for (int i = 1; i <= 30; ++i)
            f.push(QString::number(i));
        QTest::keyClicks(w->EdFeld, QStringLiteral("ab"));
        for (QKeyCombination key : keys)
            QTest::keyClick(w->EdFeld, key.key(), key.keyboardModifiers());
        QCOMPARE(w->GridStapel->topRow(), topRow);
        // The scroll bar counts in rows, not pixels, so its value equals the top row.
        QCOMPARE(w->GridStapel->verticalScrollBar()->value(), topRow);
        QCOMPARE(w->GridStapel->row(), 0); // the current cell stays
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
        QCOMPARE(w->EdFeld->text(), QStringLiteral("ab")); // no character typed
    }

    // Coming back from the menu bar must not select the text, unlike arriving by the label's
    // access key. A selection would make the next character wipe out the entry.
    void leavingTheMenuBarByKeyboardKeepsTheEntryAsItWas() {
        THauptForm* w = f.mainWindow();
        QTest::keyClicks(w->EdFeld, QStringLiteral("abc"));
        w->EdFeld->setCursorPosition(1);
        QMenuBar* bar = w->findChild<QMenuBar*>();
        // Pressing and releasing Alt by itself activates the menu bar; no letter is involved.
        QTest::keyClick(w->EdFeld, Qt::Key_Alt); // the menu bar takes the keyboard
        QTRY_COMPARE(QApplication::focusWidget(), bar);
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), w->EdFeld);
        QVERIFY(!w->EdFeld->hasSelectedText());
        QTest::keyClicks(w->EdFeld, QStringLiteral("X"));
        // The cursor was left after the first character, so X lands between a and b. Had
        // everything been selected, the field would hold just X.
        QCOMPARE(w->EdFeld->text(), QStringLiteral("aXbc"));
    }

    void columnGrowsAndShrinksWithTheStack() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        // 13 is the first count that no longer fits the 12 rows, so it is the smallest stack that
        // needs a scroll bar.
        for (int i = 1; i <= 13; ++i)
            f.push(QString::number(i));
        QCOMPARE(w->GridStapel->rowCount(), 13);
        // 96 is 75 for the column, 4 around it and 17 for the scroll bar. The window follows with
        // 174 + 96 + 2 = 272.
        QCOMPARE(w->GridStapel->width(), 96);
        QCOMPARE(w->clientWidth(), 272);
        QVERIFY(w->GridStapel->verticalScrollBar()->isVisible());
        QCOMPARE(w->GridStapel->viewport()->width(), 75); // full column beside the bar
        QCOMPARE(f.cell(0), QStringLiteral("\"13\""));
        w->SpBLoeschenElement->click();
        QCOMPARE(w->GridStapel->rowCount(), 12);
        QCOMPARE(w->GridStapel->width(), 79);
        QCOMPARE(w->clientWidth(), 255);
        // The hiding is waited for, since the scroll bar may disappear in a later pass of the
        // event loop than the change of width.
        QTRY_VERIFY(!w->GridStapel->verticalScrollBar()->isVisible());
    }

    // With the real message: the stack has changed when it opens, nothing reaches the
    // window while it is open, and the column is fitted and the keyboard back in the
    // entry field once it is closed.
    void popFitsTheColumnOnlyOnceItsMessageIsClosed() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        for (int i = 1; i <= 13; ++i)
            f.push(QString::number(i));
        // From here on the pop opens a real dialog. The message is still recorded, as the count at
        // the end of the test shows.
        f.realDialogs = true;
        QCOMPARE(QApplication::focusWidget(), w->EdFeld);
        w->SpBLoeschenElement->click();
        // The click has returned although the dialog is open, so the message does not hold up its
        // caller. The guarded pointer turns null when the dialog is deleted, which is what the
        // wait further down looks for.
        QPointer<QWidget> message = QApplication::activeModalWidget();
        QVERIFY(message);
        QCOMPARE(w->anzahl(), 12);
        QCOMPARE(w->GridStapel->rowCount(), 12);
        QCOMPARE(w->GridStapel->width(), 96); // still as wide as with a scroll bar
        QTRY_VERIFY(message->isVisible());
        // A click on Push, through the window system as a real click comes.
        const QPoint onPush =
            w->SpBEinfuegenElement->mapTo(w, w->SpBEinfuegenElement->rect().center());
        // Sent to the native window, the click passes Qt's check for modal dialogs and is held
        // back. A click sent straight to the button widget would skip that check and push an
        // entry. The position is therefore mapped to the window's coordinates.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, onPush);
        QCOMPARE(w->anzahl(), 12);
        QTest::keyClick(message, Qt::Key_Return);
        QTRY_VERIFY(!message);
        QCOMPARE(w->GridStapel->width(), 79);
        QCOMPARE(w->clientWidth(), 255);
        QTRY_COMPARE(QApplication::focusWidget(), w->EdFeld);
        // Just the pop's own message was recorded; the blocked click on Push added none.
        QCOMPARE(f.messages.size(), size_t(1));
    }

    void topLeavesAScrolledColumnAndPushBringsRowZeroBack() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        for (int i = 1; i <= 20; ++i)
            f.push(QString::number(i));
        QCOMPARE(w->GridStapel->topRow(), 0);
        // 8 is the lowest scroll position here: 20 entries less 12 visible rows.
        w->GridStapel->verticalScrollBar()->setValue(8);
        QCOMPARE(w->GridStapel->topRow(), 8);
        QCOMPARE(w->GridStapel->row(), 0); // scrolling does not move the current row
        w->SpBAnsehenVorne->click();
        QCOMPARE(f.lastMessage().text, stack::kMsgTopPrefix + QStringLiteral("\"20\""));
        QCOMPARE(w->GridStapel->topRow(), 8);
        f.push(QStringLiteral("21"));
        // The new entry goes into row 0, which the scrolled column did not show, so pushing
        // scrolls back to the top.
        QCOMPARE(w->GridStapel->topRow(), 0);
        QCOMPARE(w->GridStapel->row(), 0);
    }

    void standsAloneWithTheStackAndOptionsItIsHanded() {
        // Locals are destroyed in reverse order, so the window goes first, then the model, then
        // the messenger, announcer and options they were handed. Keep this order when adding
        // anything.
        Options options;
        options.setQuoting(false);
        FakeMessenger messages;
        FakeAnnouncer announcer;
        stack::StackModel stapel(options, messages, announcer);
        THauptForm alone(stapel, options);
        alone.SpBErzeugen->click();
        alone.EdFeld->setText(QStringLiteral("a"));
        alone.SpBEinfuegenElement->click();
        // With quoting off, the cell holds the bare text instead of the quoted one seen in the
        // other tests.
        QCOMPARE(alone.GridStapel->cell(11), QStringLiteral("a"));
        QCOMPARE(stapel.anzahl(), 1);
        alone.MenueOptionen->trigger(); // no options window to show: nothing happens
        // Qt lists top-level widgets even when they are hidden, so this window counts although it
        // was never shown.
        QVERIFY(QApplication::topLevelWidgets().contains(&alone));
    }

    // Each window owns only its controls: either may go first, and what is left goes on.
    void theWindowsGoInEitherOrder_data() {
        QTest::addColumn<bool>("mainWindowFirst");
        QTest::newRow("the main window first") << true;
        QTest::newRow("the options window first") << false;
    }
    // Nothing before the main window's first drawing needs the options window: it is
    // made right after, or when Optionen asks for it first.
    void theOptionsWindowIsMadeAfterTheFirstDrawing() {
        // The fixture's program has its own options window, which FormOpt would still point to. It
        // has to go before the null check below can mean anything.
        f.stop();
        {
            Program program(std::make_unique<FakeMessenger>(), std::make_unique<FakeAnnouncer>());
            QCOMPARE(FormOpt, nullptr);
            program.mainWindow().show();
            QTRY_VERIFY(FormOpt != nullptr);
        }
        {
            // This main window is never shown, so no first drawing can have made the options
            // window; the menu action must do it. The inner scopes end one program before the next
            // begins.
            Program program(std::make_unique<FakeMessenger>(), std::make_unique<FakeAnnouncer>());
            program.mainWindow().MenueOptionen->trigger();
            QVERIFY(FormOpt && FormOpt->isVisible());
        }
        // Restarts the fixture so that cleanup finds a running program to stop, as after the other
        // tests.
        f.start();
    }

    void theWindowsGoInEitherOrder() {
        QFETCH(bool, mainWindowFirst);
        Options options;
        FakeMessenger messages;
        FakeAnnouncer announcer;
        stack::StackModel stapel(options, messages, announcer);
        auto optionsWindow = std::make_unique<TFormOpt>(options);
        // Becomes null by itself when the options window is deleted, so the function handed to the
        // main window then returns null instead of a dangling pointer. That function captures this
        // variable by reference, so it is declared before the main window and outlives it.
        QPointer<QWidget> shown = optionsWindow.get();
        auto main = std::make_unique<THauptForm>(
            stapel, options,
            THauptForm::OtherWindows{.options = [&shown] { return shown.data(); }, .info = {}});
        main->SpBErzeugen->click();
        main->EdFeld->setText(QStringLiteral("a"));
        main->SpBEinfuegenElement->click();
        if (mainWindowFirst) {
            main.reset(); // the stack went with the window that showed it
            QCOMPARE(stapel.anzahl(), 0);
            QVERIFY(!stapel.stapelExistiert());
            // Each of these changes an option after the main window is gone. Its connections must
            // have gone with it, or a change would reach a deleted window.
            optionsWindow->CBAnfuehrungszeichen->setChecked(false);
            optionsWindow->CBnurZahlen->setChecked(true);
            optionsWindow->CBHinweiseAnzeigen->setChecked(false);
            optionsWindow->SpinEdit->setValue(100);
            // The value set in the spin box has reached the shared options without the main
            // window's help.
            QCOMPARE(options.columnWidth(), 100);
        } else {
            optionsWindow.reset();
            main->MenueOptionen->trigger(); // nothing left to show
            // The main window still follows the options directly: the cell loses its quotes, and a
            // width of 100 makes the column 100 + 4 = 104.
            options.setQuoting(false);
            options.setColumnWidth(100);
            QCOMPARE(main->GridStapel->cell(11), QStringLiteral("a"));
            QCOMPARE(main->clientWidth(), 174 + 104 + 2);
        }
    }

    // The window decides how the column looks for each width and layout.
    void theColumnWidthResizesColumnAndWindow() {
        THauptForm* w = f.mainWindow();
        // No stack exists yet, so this also shows that a hidden column and the window around it
        // are resized.
        f.options().setColumnWidth(100);
        QCOMPARE(w->GridStapel->defaultColWidth(), 100);
        QCOMPARE(w->GridStapel->width(), 104);
        QCOMPARE(w->clientWidth(), 174 + 104 + 2);
        f.erzeugen();
        for (int i = 1; i <= 13; ++i)
            f.push(QString::number(i));
        // With 13 entries the scroll bar is present and keeps its full 17 beside a column of just
        // 10. The column becomes 31 wide and the window 174 + 31 + 2 = 207.
        f.options().setColumnWidth(10);
        QCOMPARE(w->GridStapel->width(), 10 + 4 + 17); // beside the scroll bar
        QCOMPARE(w->clientWidth(), 174 + 31 + 2);
    }

    // The cases live in the stack's own tests; this one shows the real grid is reached.
    void neuBeginnenReachesTheRealGrid() {
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        for (int i = 1; i <= 20; ++i)
            f.push(QString::number(i));
        w->MenueNeubeginnen->trigger();
        QCOMPARE(w->GridStapel->rowCount(), 12);
        QCOMPARE(w->GridStapel->gridLineWidth(), 0);
        QVERIFY(!w->GridStapel->isVisible());
        // Starting over resets the rows and hides the grid but leaves the window at its wide size.
        // Creating the next stack brings it back to 255.
        QCOMPARE(w->clientWidth(), 272);
        f.erzeugen();
        QCOMPARE(w->clientWidth(), 255);
        QCOMPARE(w->GridStapel->gridLineWidth(), 1);
        // Checks all 12 rows, since texts of the 20 old entries could otherwise show up again in
        // the new column.
        for (int row = 0; row < 12; ++row)
            QCOMPARE(f.cell(row), QString());
    }

    void hintsFollowTheGroupBoxSetting() {
        THauptForm* w = f.mainWindow();
        QCOMPARE(w->SpBErzeugen->toolTip(), QStringLiteral("Erzeuge einen Stapel"));
        QCOMPARE(w->SpBSchlangeLeer->toolTip(), QStringLiteral("Ist der Stapel leer?"));
        QCOMPARE(w->SpBEinfuegenElement->toolTip(), QStringLiteral("Element stapeln"));
        QCOMPARE(w->SpBLoeschenElement->toolTip(), QStringLiteral("Entnimm Element"));
        QCOMPARE(w->SpBAnsehenVorne->toolTip(), QStringLiteral("Sieh oberstes Element an"));
        // Returns the tip a button shows, or an empty string for none. It first waits until the
        // last tip is gone, because hideText may act with a delay and the old text would be taken
        // for the new one. Sending the help event directly saves the wait that real hovering
        // needs.
        auto hover = [](QWidget* button) {
            QToolTip::hideText();
            (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
            QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(button, &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(hover(w->SpBErzeugen), QStringLiteral("Erzeuge einen Stapel"));
        // The setting is switched through its check box, so the whole path from the options window
        // to the button's hint is covered.
        f.optionsWindow()->CBHinweiseAnzeigen->setChecked(false);
        QCOMPARE(hover(w->SpBErzeugen), QString());
        f.optionsWindow()->CBHinweiseAnzeigen->setChecked(true);
        QCOMPARE(hover(w->SpBAnsehenVorne), QStringLiteral("Sieh oberstes Element an"));
        // Tips belong to the application, not to one test, so the last one is removed here.
        QToolTip::hideText();
    }

    void pastedTextsArePushedAndPoppedUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // 1 << 20 is 1,048,576 characters, far beyond the 32,767 a QLineEdit accepts by default,
        // so a field with the usual limit would cut the text.
        QTest::newRow("one megabyte") << QString(1 << 20, u'x');
        // Each of these characters takes two UTF-16 units, so code that splits or counts single
        // units would damage them.
        QTest::newRow("emoji") << QString::fromUtf8("🙂🥞");
        QTest::newRow("tab and control characters") << QStringLiteral("a\tb\x01\x1b");
        // The entry is not escaped: a lone quote between the added quotes gives three in a row.
        QTest::newRow("lone quote") << QStringLiteral("\"");
    }
    void pastedTextsArePushedAndPoppedUnchanged() {
        QFETCH(QString, text);
        THauptForm* w = f.mainWindow();
        f.erzeugen();
        QApplication::clipboard()->setText(text);
        // Empties the field first, because pasting inserts at the cursor and an empty clipboard
        // text would leave any old content in place.
        w->EdFeld->clear();
        w->EdFeld->paste();
        QCOMPARE(w->EdFeld->text(), text);
        w->SpBEinfuegenElement->click();
        QCOMPARE(f.cell(11), u'"' + text + u'"');
        // repaint draws at once, so the grid has to cope with even the huge and the unprintable
        // texts before the pop removes them.
        w->GridStapel->repaint();
        w->SpBLoeschenElement->click();
        QCOMPARE(f.lastMessage().text, stack::kMsgPoppedPrefix + u'"' + text + u'"');
    }

    void controlsHaveAccessibleNames() {
        // The search covers children at every depth, so a new button, line edit, label or grid
        // without an accessible name fails here, and the message gives its class. Other widgets,
        // such as plain containers, are not checked.
        for (QWidget* child : f.mainWindow()->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(QLatin1String("qt_")))
                continue; // Qt's own helpers, such as the menu bar's overflow button
            if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                qobject_cast<QLabel*>(child) || qobject_cast<TStringAlignGrid*>(child))
                QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
        }
    }
};

// The .moc file is included after the class because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition.
TOOLKIT_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"

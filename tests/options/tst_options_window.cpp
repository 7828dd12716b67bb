// The options window: its controls, the conversions it triggers and the width field,
// driven through real key events and clicks.

#include "active_window.h"
#include "program_fixture.h"
#include "stack/stack_model.h"
#include "toolkit/spin_edit.h"
#include "toolkit_test_main.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// Tests the options window against the running program: check boxes and the width field are
// operated, and the effects are read from the stack's cells, the entry field and the grid. The
// fixture starts and stops the program around each test and data row, so a test begins with the
// first values: width 75, numbers-only off and the other three boxes on. Tests that depend on
// focus or keys call showOptions() first, while others set the controls of the hidden window
// directly. Width tests watch two things, the text in the field and the column width applied to
// the grid, since these may differ while the user types.
class OptionsWindowTest : public QObject {
    Q_OBJECT
    ProgramFixture f;

    // Asks the fixture on every call instead of keeping a pointer, because the program is started
    // and stopped around each test.
    TFormOpt* opt() const { return f.optionsWindow(); }
    // Key events and selections go to this inner line edit, while value() and setValue() belong to
    // the SpinEdit around it.
    QLineEdit* widthField() const { return opt()->SpinEdit->editor(); }
    // Read from the main window's grid, so a check of it covers the whole way from the width field
    // to the display.
    int columnWidth() const { return f.mainWindow()->GridStapel->defaultColWidth(); }

    void showOptions() {
        f.mainWindow()->MenueOptionenClick(f.mainWindow()->MenueOptionen);
        // A failure here leaves only this helper; the calling test carries on.
        QVERIFY(makeActiveWindow(opt()));
    }

    // Focuses the width field with its whole text selected, as entering it does.
    void enterWidthField() {
        widthField()->setFocus(Qt::TabFocusReason);
        // setFocus() does nothing when the field already has the focus, so the text is selected
        // explicitly. Typed characters then replace the old number instead of extending it: a 2
        // gives 2, not 752.
        widthField()->selectAll();
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // The controls start as the options stand (their first values), change them, and
    // follow a change made elsewhere.
    void standsAloneBoundToTheOptions() {
        Options options;
        // The form works on the options object passed in, which is declared first and so destroyed
        // after the form.
        TFormOpt alone(options); // no main window and no stack
        QVERIFY(alone.CBAnfuehrungszeichen->isChecked());
        QVERIFY(!alone.CBnurZahlen->isChecked());
        QVERIFY(alone.CBPopRueckgabe->isChecked());
        QVERIFY(alone.CBHinweiseAnzeigen->isChecked());
        QCOMPARE(alone.SpinEdit->value(), 75);
        // Each new value differs from its start value, so none of the checks below can pass on an
        // untouched default.
        alone.CBAnfuehrungszeichen->setChecked(false);
        alone.CBnurZahlen->setChecked(true);
        alone.CBPopRueckgabe->setChecked(false);
        alone.CBHinweiseAnzeigen->setChecked(false);
        alone.SpinEdit->setValue(100);
        QVERIFY(!options.quoting());
        QVERIFY(options.numbersOnly());
        QVERIFY(!options.popReturnsValue());
        QVERIFY(!options.hints());
        QCOMPARE(options.columnWidth(), 100);
        // Now the other direction: the options change and the boxes have to follow without a
        // click.
        options.setQuoting(true);
        options.setPopReturnsValue(true);
        QVERIFY(alone.CBAnfuehrungszeichen->isChecked());
        QVERIFY(alone.CBPopRueckgabe->isChecked());
    }

    void looksAsDesigned() {
#ifdef Q_OS_WIN
        constexpr bool onWindows = true;
#else
        constexpr bool onWindows = false;
#endif
        showOptions();
        QCOMPARE(opt()->windowTitle(), QStringLiteral("Optionen"));
        QCOMPARE(opt()->client()->size(), QSize(203, 211));
        QCOMPARE(opt()->pos(), QPoint(118, 315));
        QVERIFY(!(opt()->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(opt()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(opt()->windowFlags() & Qt::WindowCloseButtonHint);

        struct Box {
            QCheckBox* box;
            QString caption;
            QPoint pos;
            bool checked;
        };
        // One table drives the same checks for the four boxes. Positions count in the client area,
        // which is 203 pixels wide; that width is also the limit for a box's right edge.
        for (const Box& b :
             {Box{opt()->CBPopRueckgabe, "&Pop gibt Wert zurück", {8, 54}, true},
              Box{opt()->CBAnfuehrungszeichen, "&Anführungszeichen um Inhalte", {8, 108}, true},
              Box{opt()->CBnurZahlen, "nur &Zahleneingabe möglich", {8, 132}, false},
              Box{opt()->CBHinweiseAnzeigen, "Hinweistexte anzeigen", {8, 156}, true}}) {
            QCOMPARE(b.box->text(), b.caption);
            QCOMPARE(b.box->pos(), b.pos);
            QCOMPARE(b.box->isChecked(), b.checked);
            // A box narrower than its size hint would cut off its caption.
            QVERIFY2(b.box->width() >= b.box->sizeHint().width(), qPrintable(b.caption));
            // Offscreen on Windows (under Wine) draws with none of the system's fonts, so
            // there a caption's width says nothing about the window.
            if (!(onWindows && QGuiApplication::platformName() == QLatin1String("offscreen")))
                QVERIFY(b.box->geometry().right() < 203);
        }
        QCOMPARE(opt()->LAchtung->text(),
                 QStringLiteral("Achtung! Änderungen werden sofort wirksam "
                                "und sind z. T. nicht rückgängig zu machen!"));
        QCOMPARE(opt()->Label1->text(), QStringLiteral("Breite der &Felder (10-200):"));
        QCOMPARE(opt()->SpinEdit->geometry(), QRect(144, 78, 49, 22));
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("75"));
        QCOMPARE(opt()->SpBSchliessen->text(), QStringLiteral("&Schließen"));
        // The tests of widths below the minimum depend on this interval of 2 s.
        QCOMPARE(opt()->Timer->interval(), 2000);
        QVERIFY(opt()->Timer->isActive());

        // Tab order: quoting, numbers-only, width, Pop reporting, hints.
        opt()->CBAnfuehrungszeichen->setFocus();
        // The list starts with the focused box and gains one entry per Tab press. Five presses
        // give six entries, and the last has to equal the first: the cycle closes, and no other
        // control, the Schließen button included, is a stop on it.
        QList<QWidget*> order{QApplication::focusWidget()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        QCOMPARE(order, (QList<QWidget*>{opt()->CBAnfuehrungszeichen, opt()->CBnurZahlen,
                                         widthField(), opt()->CBPopRueckgabe,
                                         opt()->CBHinweiseAnzeigen, opt()->CBAnfuehrungszeichen}));

        // findChildren() searches all levels, so the parts inside the SpinEdit are covered too.
        // Check boxes count as QAbstractButton.
        for (QWidget* child : opt()->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                qobject_cast<QLabel*>(child))
                QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
        }
    }

    void opensWithoutBlockingAndKeepsItsSettings() {
        showOptions();
        QVERIFY(opt()->isVisible());
        QVERIFY(!opt()->isModal());
        opt()->CBPopRueckgabe->setChecked(false);
        opt()->SpinEdit->setValue(100);
        // The key goes to the window rather than to a focused control, so it has to act as an
        // access key.
        QTest::keyClick(opt(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!opt()->isVisible());
        // Reopens through a different menu action than showOptions() uses; both must show the same
        // window with its settings kept.
        f.mainWindow()->Optionen1->trigger();
        QVERIFY(opt()->isVisible());
        QVERIFY(!opt()->CBPopRueckgabe->isChecked());
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("100"));
        // The controls are read again after closing, so the window object has to survive it.
        opt()->close(); // the close box only hides it, too
        QVERIFY(!opt()->isVisible());
        QVERIFY(!opt()->CBPopRueckgabe->isChecked());
    }

    void popStopsReporting() {
        f.erzeugen();
        f.push(QStringLiteral("a"));
        opt()->CBPopRueckgabe->setChecked(false);
        // With the report switched off, Pop still removes the element: the count drops to 0, but
        // no message appears.
        f.mainWindow()->SpBLoeschenElement->click();
        QVERIFY(f.messages.empty());
        QCOMPARE(f.mainWindow()->anzahl(), 0);
    }

    // The grid has 12 rows and fills from the bottom: the first element is in row 11 and each
    // further one a row higher, so a, b, c and d end up in rows 11, 10, 9 and 8. Switching the
    // quotes must rewrite the elements already stored, not just those pushed later.
    void quotingOffAndOnRewritesTheElements() {
        f.erzeugen();
        for (const char* text : {"a", "b", "c"})
            f.push(QString::fromLatin1(text));
        opt()->CBAnfuehrungszeichen->setChecked(false);
        QCOMPARE(f.cell(9), QStringLiteral("c"));
        QCOMPARE(f.cell(11), QStringLiteral("a"));
        f.push(QStringLiteral("d"));
        QCOMPARE(f.cell(8), QStringLiteral("d"));
        opt()->CBAnfuehrungszeichen->setChecked(true);
        QCOMPARE(f.cell(8), QStringLiteral("\"d\""));
        QCOMPARE(f.cell(11), QStringLiteral("\"a\""));
        QCOMPARE(f.mainWindow()->anzahl(), 4);
        QCOMPARE(f.mainWindow()->GridStapel->rowCount(), 12);
    }

    // The option is changed before a stack exists. The element pushed afterwards shows that the
    // flag was kept.
    void quotingWithoutStackOnlyChangesTheFlag() {
        opt()->CBAnfuehrungszeichen->setChecked(false);
        f.erzeugen();
        f.push(QStringLiteral("x"));
        QCOMPARE(f.cell(11), QStringLiteral("x"));
    }

    // The conversions themselves are the core's; this checks the check box reaches them.
    void numbersOnlyStripsTheStackAndTheEntryField() {
        const QString field = QStringLiteral("x-1y2");
        const QString fieldAfter = QStringLiteral("-12");
        f.erzeugen();
        for (const char* text : {"12a3", "-4-5", "abc", "-"})
            f.push(QString::fromLatin1(text));
        f.mainWindow()->EdFeld->setText(field);
        opt()->CBnurZahlen->setChecked(true);
        // Rows 11 to 8 hold the four texts in the order pushed. 12a3 loses its letter; -4-5 keeps
        // only its leading minus and gives -45; abc loses all its characters and becomes empty; a
        // lone minus becomes 0. The outer quotes are there because quoting is still on.
        QCOMPARE(f.cell(11), QStringLiteral("\"123\""));
        QCOMPARE(f.cell(10), QStringLiteral("\"-45\""));
        QCOMPARE(f.cell(9), QStringLiteral("\"\""));
        QCOMPARE(f.cell(8), QStringLiteral("\"0\""));
        QCOMPARE(f.mainWindow()->EdFeld->text(), fieldAfter);
        // Switching it off converts nothing back.
        opt()->CBnurZahlen->setChecked(false);
        QCOMPARE(f.cell(11), QStringLiteral("\"123\""));
    }

    // Here the stack exists but holds no element, and then the entry field is not stripped either,
    // unlike in the test above.
    void numbersOnlyWithEmptyStackLeavesTheFieldAlone() {
        f.erzeugen();
        f.mainWindow()->EdFeld->setText(QStringLiteral("abc"));
        opt()->CBnurZahlen->setChecked(true);
        QCOMPARE(f.mainWindow()->EdFeld->text(), QStringLiteral("abc"));
    }

    void plainLetterTogglesTheFocusedCheckBoxesPeer() {
        showOptions();
        f.erzeugen();
        f.push(QStringLiteral("q"));
        // This box has no access key in its caption. The plain A therefore has to reach the other
        // box, toggle it and take the focus there.
        opt()->CBHinweiseAnzeigen->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QVERIFY(!opt()->CBAnfuehrungszeichen->isChecked());
        QCOMPARE(QApplication::focusWidget(), opt()->CBAnfuehrungszeichen);
        QCOMPARE(f.cell(11), QStringLiteral("q"));
        // In the width field a letter is text, not an access key (and the field drops it).
        enterWidthField();
        QTest::keyClick(widthField(), Qt::Key_A);
        // The box was already off, so a letter that reached it again would show here as a checked
        // box.
        QVERIFY(!opt()->CBAnfuehrungszeichen->isChecked());
    }

    void altKeysToggleFocusAndClose() {
        showOptions();
        QTest::keyClick(opt(), Qt::Key_P, Qt::AltModifier);
        // QTRY_VERIFY allows the toggle to arrive a moment after the key; the focus is compared
        // directly afterwards.
        QTRY_VERIFY(!opt()->CBPopRueckgabe->isChecked());
        QCOMPARE(QApplication::focusWidget(), opt()->CBPopRueckgabe);
        QTest::keyClick(opt(), Qt::Key_Z, Qt::AltModifier);
        QTRY_VERIFY(opt()->CBnurZahlen->isChecked());
        // F is the access key in the caption of Label1, which passes the focus on to the width
        // field.
        QTest::keyClick(opt(), Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), widthField());
        QTest::keyClick(opt(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!opt()->isVisible());
    }

    // The text grows from 2 to 25 to 250. 2 lies below the minimum of 10 and is not applied, so
    // the columns stay at 75; 25 is applied; 250 exceeds the maximum and is replaced by 200 in the
    // field as well.
    void typingAWidthAboveTheMaximumIsCutAtOnce() {
        showOptions();
        enterWidthField();
        QList<int> applied;
        QTest::keyClicks(widthField(), QStringLiteral("2"));
        applied << columnWidth();
        QTest::keyClicks(widthField(), QStringLiteral("5"));
        applied << columnWidth();
        QTest::keyClicks(widthField(), QStringLiteral("0"));
        applied << columnWidth();
        QCOMPARE(applied, (QList<int>{75, 25, 200}));
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("200"));
        // The grid is 4 pixels wider than its column, and the client area 180 wider: 200 gives 204
        // and 380.
        QCOMPARE(f.mainWindow()->GridStapel->width(), 204);
        QCOMPARE(f.mainWindow()->clientWidth(), 380);
    }

    void aWidthBelowTheMinimumIsRaisedByTheTimer() {
        showOptions();
        enterWidthField();
        QTest::keyClicks(widthField(), QStringLiteral("5"));
        // 5 is below the minimum but could be the start of 50, so typing it changes neither the
        // text nor the columns. Raising it is left to the timer.
        QCOMPARE(columnWidth(), 75);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("5"));
        // Time is the behaviour here: nothing happens before the timer's 2 s are up (a
        // coarse timer fires at most 5 % early, so 1.5 s is safely before).
        QTest::qWait(1500);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("5")); // not yet
        // A timer never fires early, only late on a loaded machine: no upper bound here.
        QTRY_COMPARE_WITH_TIMEOUT(opt()->SpinEdit->text(), QStringLiteral("10"), 8000);
        QCOMPARE(columnWidth(), 10);
    }

    // An empty field differs from a 5: it applies the minimum of 10 at once, yet its text is not
    // filled in by typing, by the timer or by leaving the field.
    void anEmptyFieldAppliesTheMinimumAndStaysEmpty() {
        showOptions();
        enterWidthField();
        QTest::keyClick(widthField(), Qt::Key_Delete);
        QCOMPARE(opt()->SpinEdit->text(), QString());
        QCOMPARE(columnWidth(), 10);
        // Calls the tick handler directly, which saves waiting 2 s for the real one.
        opt()->TimerTimer(opt()->Timer); // the timer's tick
        QCOMPARE(opt()->SpinEdit->text(), QString());
        QCOMPARE(columnWidth(), 10);
        opt()->CBnurZahlen->setFocus(); // and so does leaving the field
        QCOMPARE(opt()->SpinEdit->text(), QString());
    }

    void leavingTheFieldRaisesAWidthBelowTheMinimum() {
        showOptions();
        enterWidthField();
        QTest::keyClicks(widthField(), QStringLiteral("5"));
        // Tab moves the focus away, and that raises the 5 to 10 at once, with no wait for the
        // timer.
        QTest::keyClick(widthField(), Qt::Key_Tab);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("10"));
        QCOMPARE(columnWidth(), 10);
    }

    void theUpButtonStepsByFive() {
        showOptions();
        const int grid = f.mainWindow()->GridStapel->width();
        const int client = f.mainWindow()->clientWidth();
        QTest::mouseClick(opt()->SpinEdit->upButton(), Qt::LeftButton);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("80"));
        QCOMPARE(columnWidth(), 80);
        // Grid and client area follow the column by the same amount: from 75 to 80 both grow by 5.
        QCOMPARE(f.mainWindow()->GridStapel->width(), grid + 5);
        QCOMPARE(f.mainWindow()->clientWidth(), client + 5);
        // The arrow keys step too; from an empty field up gives 15.
        enterWidthField();
        QTest::keyClick(widthField(), Qt::Key_Down);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("75"));
        // An empty field reads as the minimum, so one step up gives 10 + 5 = 15.
        widthField()->clear();
        QTest::keyClick(widthField(), Qt::Key_Up);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("15"));
    }

    // The button repeats after 400 ms, every 100 ms (Qt's auto-repeat keeps that time);
    // each repeat steps by 5 and applies the width.
    void holdingTheUpButtonRepeats() {
        showOptions();
        QToolButton* up = opt()->SpinEdit->upButton();
        QVERIFY(up->autoRepeat());
        QCOMPARE(up->autoRepeatDelay(), 400);
        QCOMPARE(up->autoRepeatInterval(), 100);
        QList<int> applied;
        connect(&f.options(), &Options::columnWidthChanged, this,
                [&](int width) { applied << width; });
        QTest::mousePress(up, Qt::LeftButton);
        // From 75 the value needs three steps to reach 90. The wait has no exact time, since the
        // repeats come late on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(opt()->SpinEdit->value() >= 90, 5000);
        QTest::mouseRelease(up, Qt::LeftButton);
        // Only the first three widths are fixed. More repeats may arrive before the release, which
        // is why the last check compares the column with whatever value was reached.
        QCOMPARE(applied.mid(0, 3), (QList<int>{80, 85, 90}));
        QCOMPARE(columnWidth(), opt()->SpinEdit->value());
    }

    void theUpButtonAtTheMaximumRaisesNothing() {
        // Set before the counter is connected, so this change of the text is not counted.
        opt()->SpinEdit->setValue(200);
        int changes = 0;
        connect(widthField(), &QLineEdit::textChanged, this, [&] { ++changes; });
        QTest::mouseClick(opt()->SpinEdit->upButton(), Qt::LeftButton);
        QCOMPARE(changes, 0);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("200"));
    }

    void theFieldTakesOnlyNumberCharacters() {
        showOptions();
        enterWidthField();
        QTest::keyClicks(widthField(), QStringLiteral("1a!x"));
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("1"));
        QTest::keyClick(widthField(), Qt::Key_Return);
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("1"));
        // The minus counts as a number character and is accepted anywhere, so the field can hold
        // 1-, which is no number.
        QTest::keyClicks(widthField(), QStringLiteral("-"));
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("1-"));
        QCOMPARE(columnWidth(), 10); // not a number: reads as the minimum
        // Pasting brings any text.
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        widthField()->selectAll();
        widthField()->paste();
        QCOMPARE(opt()->SpinEdit->text(), QStringLiteral("abc"));
        // The pasted letters stay in the field as text, while value() falls back to 10.
        QCOMPARE(opt()->SpinEdit->value(), 10);
    }

    void widthFieldTakesOnlyTheLocalesSeparator_data() {
        // The test types a 1 before the input, so each expected text begins with 1. The second
        // column selects how the input arrives: as a key, as an input method's commit, or as a
        // Ctrl+Alt chord.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("German: the comma is typed") << "de_DE"
                                                    << "key"
                                                    << ","
                                                    << "1,";
        QTest::newRow("German: the point is dropped") << "de_DE"
                                                      << "key"
                                                      << "."
                                                      << "1";
        QTest::newRow("C: the point is typed") << "C"
                                               << "key"
                                               << "."
                                               << "1.";
        QTest::newRow("C: the comma is dropped") << "C"
                                                 << "key"
                                                 << ","
                                                 << "1";
        QTest::newRow("a composed letter is dropped") << "C"
                                                      << "commit"
                                                      << "é"
                                                      << "1";
        QTest::newRow("composed digits are typed") << "de_DE"
                                                   << "commit"
                                                   << "5,"
                                                   << "15,";
        QTest::newRow("an AltGr character is dropped") << "C"
                                                       << "altgr"
                                                       << "@"
                                                       << "1";
    }
    void widthFieldTakesOnlyTheLocalesSeparator() {
        QFETCH(QString, locale);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, text);
        // A default-constructed QLocale takes the current default, which is kept here to be put
        // back.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        showOptions();
        enterWidthField();
        QTest::keyClicks(widthField(), QStringLiteral("1"));
        if (how == "key") {
            QTest::keyClicks(widthField(), input);
        } else if (how == "commit") {
            QInputMethodEvent event;
            event.setCommitString(input);
            QApplication::sendEvent(widthField(), &event);
        } else {
            // Sent as Ctrl+Alt+Q carrying its own text, the form an AltGr character has on
            // Windows.
            QTest::sendKeyEvent(QTest::Click, widthField(), Qt::Key_Q, input,
                                Qt::ControlModifier | Qt::AltModifier);
        }
        // Restored before the comparison, because a failing QCOMPARE leaves the function and the
        // changed locale would reach the tests that follow.
        QLocale::setDefault(previous);
        QCOMPARE(opt()->SpinEdit->text(), text);
    }

    void widthChangesWhileNoStackExistsResizeTheHiddenGrid() {
        opt()->SpinEdit->setValue(100);
        QVERIFY(!f.mainWindow()->GridStapel->isVisible());
        // The sizes follow even while the grid is hidden: 100 + 4 = 104 for the grid and 100 + 180
        // = 280 for the client area.
        QCOMPARE(f.mainWindow()->GridStapel->width(), 104);
        QCOMPARE(f.mainWindow()->clientWidth(), 280);
        f.erzeugen();
        QCOMPARE(f.mainWindow()->GridStapel->viewport()->width(), 100);
    }

    void theTimerRunsWhileAModalMessageIsOpen() {
        // Makes the program open an actual modal message, which the poll below finds through
        // activeModalWidget().
        f.realDialogs = true;
        // 5 lies below the minimum, so the columns can reach 10 only through the timer's tick.
        opt()->SpinEdit->setText(QStringLiteral("5"));
        // Looks every 100 ms while the message is open until the timer has applied the
        // width (it fires after 2 s, later on a loaded machine), then closes the message.
        int widthSeenInDialog = 0;
        QElapsedTimer open;
        open.start();
        QTimer poll;
        poll.setInterval(100);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Keeps waiting while no message is open, or while the width is not yet 10 and less
            // than 8 s have passed. After 8 s the message is closed in any case, so a timer that
            // does not run ends in a failed comparison and not in an endless wait.
            if (!dialog || (columnWidth() != 10 && open.elapsed() < 8000))
                return;
            widthSeenInDialog = columnWidth();
            // Stopped first, so that no further tick sends a second Escape.
            poll.stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        poll.start();
        f.mainWindow()->SpBSchlangeLeer->click(); // no stack: an error message opens
        QVERIFY(QApplication::activeModalWidget());
        // The 10 s here exceed the poll's own limit of 8 s, so the poll has time to close the
        // message. This wait also runs the event loop in which the poll and the width timer fire.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QCOMPARE(widthSeenInDialog, 10);
        // 14 is the grid's width for a column of 10, that is 10 + 4; the sum of 190 is again the
        // column plus 180.
        QCOMPARE(f.mainWindow()->clientWidth(), 174 + 14 + 2);
    }
};

TOOLKIT_TEST_MAIN(OptionsWindowTest)
#include "tst_options_window.moc"

// The program as a screen reader sees it through Qt's accessibility: roles, states, the
// width field's value and the column's events. Runs with the accessibility bridge on
// (see with_screen_reader_bus.sh), since Qt sends events only while it is.

#include "active_window.h"
#include "info/info_form.h"
#include "program_fixture.h"
#include "toolkit/link_label.h"
#include "toolkit/spin_edit.h"
#include "toolkit_test_main.h"
#include "url_catcher.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>

namespace {

// The tests drive the running program through a fixture and ask Qt for the accessible interface of
// its widgets, then compare roles, names, descriptions, states and values. Events take a second
// path: init installs a handler that appends what Qt reports to one shared list, and a test
// searches that list afterwards. The list keeps growing within a test, so it has to be emptied
// right before the action whose events matter, or an earlier step could satisfy the search.
// Results from modal windows are mostly stored first and compared after the window has closed.
struct SeenEvent {
    QAccessible::Event type;
    // Compared by address and not dereferenced here, so an entry may outlast the object it came
    // from.
    QObject* object;
    // Index of the child the event is about, or -1 when it concerns the object itself.
    int child;
};

// The update handler is a plain function pointer with no context argument, so the list has to be
// reachable without an object. As a function static it is built on first use.
std::vector<SeenEvent>& seenEvents() {
    static std::vector<SeenEvent> events;
    return events;
}

// The event is lent for the duration of the call, so its values are copied out instead of keeping
// the pointer.
void recordEvent(QAccessibleEvent* event) {
    seenEvents().push_back({event->type(), event->object(), event->child()});
}

// Qt caches the interface and owns it: callers must not delete it, and it becomes invalid once its
// object is gone.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// All three values must match. Order, repeats and unrelated events in between make no difference.
bool sawEvent(QAccessible::Event type, QObject* object, int child) {
    for (const SeenEvent& e : seenEvents())
        if (e.type == type && e.object == object && e.child == child)
            return true;
    return false;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
    ProgramFixture f;
    UrlCatcher catcher;

    THauptForm* w() const { return f.mainWindow(); }

private slots:
    void initTestCase() {
        // The bridge can become active some time after start-up, so the event loop is given up to
        // five seconds. Without it the event tests would have nothing to find.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
        // Links with this scheme now go to the catcher's slot, looked up by name, instead of
        // starting a browser. cleanupTestCase gives the scheme back.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    void init() {
        f.start();
        seenEvents().clear();
        // Installed after the program has started, so the events of its start-up are not recorded.
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanup() {
        // Removed before the program stops, which keeps events from closing windows out of the
        // list.
        QAccessible::installUpdateHandler(nullptr);
        f.stop();
    }

    void windowsAreAFrameAndDialogs() {
        QCOMPARE(accessibleOf(w())->role(), QAccessible::Window);
        QCOMPARE(accessibleOf(w())->text(QAccessible::Name),
                 QStringLiteral("Turmlabor - Demonstration"));
        QCOMPARE(accessibleOf(f.optionsWindow())->role(), QAccessible::Dialog);

        QAccessible::Role infoRole = QAccessible::NoRole;
        w()->MenueInfo->trigger();
        // The trigger returns with the window already open. The guarded pointer becomes null when
        // the window is deleted, which is how the wait after close() knows that it is gone.
        QPointer<TInfoForm> info = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
        QVERIFY(info);
        infoRole = accessibleOf(info)->role();
        QVERIFY(makeActiveWindow(info));
        QWidget* focusedInInfo = QApplication::focusWidget();
        // Noted while the window is open. A failed check returns from the test at once, so
        // checking after close() avoids leaving a modal window to the next test.
        const bool labelFocused = focusedInInfo && focusedInInfo == info->myLabel1;
        info->close();
        QTRY_VERIFY(!info);
        QCOMPARE(infoRole, QAccessible::Dialog);
        QVERIFY(labelFocused); // read out on opening
    }

    // The kind is the alert's name and the text is in its label only, so a screen
    // reader speaks each once; a text too long for a label is the description instead.
    void aMessageIsAModalAlertCarryingItsTextOnce_data() {
        QTest::addColumn<int>("length");
        // Zero selects the fixed message about a stack that is not empty; a positive length is the
        // size of the entry shown in the message.
        QTest::newRow("short") << 0;
        QTest::newRow("too long for a label") << 30000;
    }
    void aMessageIsAModalAlertCarryingItsTextOnce() {
        QFETCH(int, length);
        f.realDialogs = true;
        const QString entry = QString(length, u'x');
        if (length > 0) {
            f.erzeugen();
            f.push(entry);
        }
        const QString expected =
            length > 0 ? QStringLiteral("Folgender Eintrag steht ganz oben:\n\n\"") + entry + u'"'
                       : QStringLiteral("Rückgabewert FALSE:\nDer Stapel ist nicht leer!");
        QAccessible::Role role = QAccessible::NoRole;
        QString name, description, bodyName;
        bool modal = false;
        if (length > 0)
            w()->SpBAnsehenVorne->click();
        else {
            f.erzeugen();
            f.push(QStringLiteral("a"));
            w()->SpBSchlangeLeer->click();
        }
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QAccessibleInterface* iface = accessibleOf(dialog);
        // Everything is read before Return closes the message, because the interfaces belong to
        // its widgets. The comparisons follow once no modal window is left.
        role = iface->role();
        name = iface->text(QAccessible::Name);
        description = iface->text(QAccessible::Description);
        modal = iface->state().modal;
        bodyName = accessibleOf(dialog->findChild<QWidget*>(QStringLiteral("text")))
                       ->text(QAccessible::Name);
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(name, QStringLiteral("Information"));
        QVERIFY(modal);
        // The limit is 20000 characters. The long message has 37 characters before the entry,
        // 30000 of entry and a closing quote, 30038 in all, so 37 and the first 19963 of the entry
        // remain. The short message is unchanged by left().
        QCOMPARE(bodyName, expected.left(20000));
        QCOMPARE(description, length > 0 ? expected.left(20000) : QString());
    }

    void silentChangesReachAScreenReaderAsANotification() {
        f.erzeugen();
        // Drops the events of creating the stack, so the ObjectShow checked below has to come from
        // the push.
        seenEvents().clear();
        f.push(QStringLiteral("abc"));
        auto* announcer = w()->findChild<QWidget*>(QStringLiteral("turmlaborAnnouncer"));
        QVERIFY(announcer);
        QCOMPARE(accessibleOf(announcer)->role(), QAccessible::Notification);
        QCOMPARE(accessibleOf(announcer)->text(QAccessible::Name),
                 QStringLiteral("1 Element, oben: \"abc\""));
        QVERIFY(sawEvent(QAccessible::ObjectShow, announcer, -1)); // what is spoken
        QCOMPARE(announcer->size(), QSize(0, 0));                  // nothing on screen
        QVERIFY(announcer->focusPolicy() == Qt::NoFocus);

        // A conversion is heard from the main window while the options window is in front.
        f.optionsWindow()->CBAnfuehrungszeichen->setChecked(false);
        QCOMPARE(accessibleOf(announcer)->text(QAccessible::Name),
                 QStringLiteral("Anführungszeichen entfernt: 1 Element, oben: abc"));
    }

    void theAddressIsALinkThatCanBePressed() {
        TInfoForm info;
        info.show();
        QAccessibleInterface* link = accessibleOf(info.myLabel2);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), TInfoForm::webAddress());
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The catcher is not emptied between tests; the count is 1 because no other test here
        // follows a link.
        QCOMPARE(catcher.opened.size(), 1);
        // The label shows a bare host name, while the opened URL carries the scheme as well, so
        // the host part is compared.
        QCOMPARE(catcher.opened.first().host(), TInfoForm::webAddress());
    }

    void theHiddenColumnShowsNoCells() {
        QAccessibleInterface* column = accessibleOf(w()->GridStapel);
        QCOMPARE(column->role(), QAccessible::List);
        // Children are numbered from the top row. The column starts with rows 0 to 11, and the
        // first element pushed lands in row 11, at the bottom.
        QVERIFY(column->child(11)->state().invisible);
        f.erzeugen();
        QVERIFY(!column->child(11)->state().invisible);
    }

    void theColumnTellsItsCountAndItsEmptyElements() {
        // With quotation marks off, an element's name is its bare text, so an empty text gives an
        // empty name.
        f.optionsWindow()->CBAnfuehrungszeichen->setChecked(false);
        f.erzeugen();
        QAccessibleInterface* column = accessibleOf(w()->GridStapel);
        QCOMPARE(column->text(QAccessible::Description), QStringLiteral("0 Elemente"));
        f.push(QString()); // an element with an empty text
        f.push(QStringLiteral("b"));
        QCOMPARE(column->text(QAccessible::Description), QStringLiteral("2 Elemente"));
        QAccessibleInterface* empty = column->child(11);
        QAccessibleInterface* unused = column->child(9);
        QCOMPARE(empty->text(QAccessible::Name), QString());
        QCOMPARE(unused->text(QAccessible::Name), QString());
        // An empty element and an unused row have the same empty name, so the description has to
        // tell them apart. Counting starts at the bottom: row 11 is element 1, row 10 is element
        // 2, and row 9 is still free.
        QCOMPARE(empty->text(QAccessible::Description), QStringLiteral("Element 1 von 2"));
        QCOMPARE(unused->text(QAccessible::Description), QStringLiteral("frei"));
        QCOMPARE(column->child(10)->text(QAccessible::Name), QStringLiteral("b"));
        f.mainWindow()->SpBLoeschenElement->click();
        QCOMPARE(column->text(QAccessible::Description), QStringLiteral("1 Element"));
    }

    void rowsAddedAndRemovedRaiseTheirEvents() {
        f.erzeugen();
        // Twelve pushes fill rows 11 up to 0, so the next one needs a new row, which is inserted
        // at the top as row 0.
        for (int i = 0; i < 12; ++i)
            f.push(QString::number(i));
        seenEvents().clear();
        f.push(QStringLiteral("13th"));
        QVERIFY(sawEvent(QAccessible::ObjectCreated, w()->GridStapel, 0));
        QVERIFY(sawEvent(QAccessible::NameChanged, w()->GridStapel, 0));
        // The count is in the description of the column itself, hence -1 and not a row.
        QVERIFY(sawEvent(QAccessible::DescriptionChanged, w()->GridStapel, -1));
        seenEvents().clear();
        f.optionsWindow()->CBPopRueckgabe->setChecked(false);
        w()->SpBLoeschenElement->click();
        // Going from 13 elements back to 12 takes the extra top row away again.
        QVERIFY(sawEvent(QAccessible::ObjectDestroyed, w()->GridStapel, 0));
        seenEvents().clear();
        w()->MenueNeubeginnen->trigger();
        // Starting over is reported for the column as a whole, not for a particular row.
        QVERIFY(sawEvent(QAccessible::ObjectReorder, w()->GridStapel, -1));
    }

    // The field takes the focus, so it is the spin button, and its changes are told of it.
    void theWidthFieldIsASpinBoxWithAValue() {
        QAccessibleInterface* field = accessibleOf(f.optionsWindow()->SpinEdit->editor());
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Breite der Felder (10-200):"));
        QAccessibleValueInterface* value = field->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 75);
        QCOMPARE(value->minimumValue().toInt(), 10);
        QCOMPARE(value->maximumValue().toInt(), 200);
        QCOMPARE(value->minimumStepSize().toInt(), 5);
        seenEvents().clear();
        // Sets the value the way assistive software would. It must reach the field's text and the
        // column's width, just as typing does.
        value->setCurrentValue(120);
        QCOMPARE(f.optionsWindow()->SpinEdit->text(), QStringLiteral("120"));
        QCOMPARE(w()->GridStapel->defaultColWidth(), 120);
        QVERIFY(sawEvent(QAccessible::ValueChanged, f.optionsWindow()->SpinEdit->editor(), -1));
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("120"));
        // The change to 120 has already raised a ValueChanged, so the list is emptied to prove
        // that the key raises its own.
        seenEvents().clear();
        QTest::keyClick(f.optionsWindow()->SpinEdit->editor(), Qt::Key_Down);
        // One step down: 120 less the step of 5.
        QCOMPARE(value->currentValue().toInt(), 115);
        QVERIFY(sawEvent(QAccessible::ValueChanged, f.optionsWindow()->SpinEdit->editor(), -1));
    }

    void theEntryFieldTellsTheKeysOfTheButtons() {
        QCOMPARE(accessibleOf(w()->EdFeld)->text(QAccessible::Description),
                 QStringLiteral("Tasten: Alt+E Erzeugen, Alt+L Leer, Alt+P Push, Alt+O Pop, "
                                "Alt+T Top, Alt+N Programmende, Alt+I Optionen, Alt+F Info"));
    }
};

TOOLKIT_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

// The program as a screen reader sees it through Qt's accessibility: roles, states, the
// width field's value and the column's events. Runs with the accessibility bridge on
// (see with_screen_reader_bus.sh), since Qt sends events only while it is.

#include "info/info_form.h"
#include "program_fixture.h"
#include "toolkit/link_label.h"
#include "toolkit/spin_edit.h"
#include "url_catcher.h"
#include "watchdog.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>

namespace {

// The values are copied because an event object need not outlive the call of the handler. A child
// of -1 means the object itself, other values are the row in the column.
struct SeenEvent {
    QAccessible::Event type;
    QObject* object;
    int child;
};

// Qt takes the handler as a plain function pointer, which cannot carry a test object, so the list
// is shared by all tests and emptied where a step begins.
std::vector<SeenEvent>& seenEvents() {
    static std::vector<SeenEvent> events;
    return events;
}

void recordEvent(QAccessibleEvent* event) {
    seenEvents().push_back({event->type(), event->object(), event->child()});
}

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// True if such an event came at least once since the list was last cleared; order, repeats and
// other events do not matter.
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
        // The bridge may become active only after the event loop has run for a while, so it is
        // awaited.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    // The events raised while the windows are built are dropped, and the handler is installed only
    // then, so a test begins with an empty list.
    void init() {
        f.start();
        seenEvents().clear();
        QAccessible::installUpdateHandler(recordEvent);
    }
    // The handler goes first, so that the destruction of the windows records nothing and leaves no
    // pointers to dead objects from it.
    void cleanup() {
        QAccessible::installUpdateHandler(nullptr);
        f.stop();
    }

    void windowsAreAFrameAndDialogs() {
        QCOMPARE(accessibleOf(w())->role(), QAccessible::Window);
        QCOMPARE(accessibleOf(w())->text(QAccessible::Name),
                 QStringLiteral("Turmlabor - Demonstration"));
        QCOMPARE(accessibleOf(f.optionsWindow())->role(), QAccessible::Dialog);

        QAccessible::Role infoRole = QAccessible::NoRole;
        QWidget* focusedInInfo = nullptr;
        TInfoForm* info = nullptr;
        // Queued before the action is triggered, because the window can be looked at only from an
        // event loop that runs while it is open. The findings go into locals and are compared
        // afterwards.
        QTimer::singleShot(0, [&] {
            info = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
            QVERIFY(info);
            infoRole = accessibleOf(info)->role();
            QApplication::setActiveWindow(info);
            focusedInInfo = QApplication::focusWidget();
            info->close();
        });
        Watchdog guard("the info window");
        w()->MenueInfo->trigger();
        QCOMPARE(infoRole, QAccessible::Dialog);
        QVERIFY(focusedInInfo && focusedInInfo == info->myLabel1); // read out on opening
    }

    // The caption becomes the accessible name and the message its description. Clicking this
    // button before a stack has been created is what raises the error.
    void aMessageIsAModalAlertCarryingItsText() {
        setMessageRecorder(nullptr); // the real dialog
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString text;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QAccessibleInterface* iface = accessibleOf(dialog);
            role = iface->role();
            name = iface->text(QAccessible::Name);
            text = iface->text(QAccessible::Description);
            modal = iface->state().modal;
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        Watchdog guard("the message box");
        w()->SpBSchlangeLeer->click();
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(name, QStringLiteral("Fehler"));
        QCOMPARE(text, QStringLiteral("Es existiert noch kein Stapel!"));
        QVERIFY(modal);
    }

    // Pressing through the action interface takes the place of a click. The http handler set in
    // initTestCase passes the address to the catcher, and its host must equal the name that is
    // read out.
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
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().host(), TInfoForm::webAddress());
    }

    // Child 11 is the lowest of the twelve rows. It is in view by its position, so its invisible
    // state before the stack is created comes from the column being hidden.
    void theHiddenColumnShowsNoCells() {
        QAccessibleInterface* column = accessibleOf(w()->GridStapel);
        QCOMPARE(column->role(), QAccessible::List);
        QVERIFY(column->child(11)->state().invisible);
        f.erzeugen();
        QVERIFY(!column->child(11)->state().invisible);
    }

    // The stack grows from the bottom: the first element is in row 11, "b" in row 10, and row 9 is
    // unused. With the box unchecked, the empty element and the unused row both have an empty
    // name, so only the description tells them apart. The count also has its own singular, "1
    // Element".
    void theColumnTellsItsCountAndItsEmptyElements() {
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
        QCOMPARE(empty->text(QAccessible::Description), QStringLiteral("Element 1 von 2"));
        QCOMPARE(unused->text(QAccessible::Description), QStringLiteral("frei"));
        QCOMPARE(column->child(10)->text(QAccessible::Name), QStringLiteral("b"));
        f.mainWindow()->SpBLoeschenElement->click();
        QCOMPARE(column->text(QAccessible::Description), QStringLiteral("1 Element"));
    }

    void rowsAddedAndRemovedRaiseTheirEvents() {
        f.erzeugen();
        // Twelve elements fill the rows there are, so the next push has to add one at the top, as
        // child 0.
        for (int i = 0; i < 12; ++i)
            f.push(QString::number(i));
        seenEvents().clear();
        f.push(QStringLiteral("13th"));
        QVERIFY(sawEvent(QAccessible::ObjectCreated, w()->GridStapel, 0));
        QVERIFY(sawEvent(QAccessible::NameChanged, w()->GridStapel, 0));
        // The new count is told on the column itself, hence -1, while the two events before it
        // concern the new row.
        QVERIFY(sawEvent(QAccessible::DescriptionChanged, w()->GridStapel, -1));
        seenEvents().clear();
        f.optionsWindow()->CBPopRueckgabe->setChecked(false);
        // Thirteen elements become twelve and the added top row goes again, which is reported as
        // the end of child 0.
        w()->SpBLoeschenElement->click();
        QVERIFY(sawEvent(QAccessible::ObjectDestroyed, w()->GridStapel, 0));
        seenEvents().clear();
        w()->MenueNeubeginnen->trigger();
        // Starting again is reported once for the whole column, not row by row.
        QVERIFY(sawEvent(QAccessible::ObjectReorder, w()->GridStapel, -1));
    }

    // The value 120 lies within 10 to 200 and differs from the initial 75, so setting it has to
    // show in the field's text, the column's width and an event. It is set through the interface,
    // as assistive technology would do it.
    void theWidthFieldIsASpinBoxWithAValue() {
        QAccessibleInterface* field = accessibleOf(f.optionsWindow()->SpinEdit);
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Breite der Felder (10-200):"));
        QAccessibleValueInterface* value = field->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 75);
        QCOMPARE(value->minimumValue().toInt(), 10);
        QCOMPARE(value->maximumValue().toInt(), 200);
        QCOMPARE(value->minimumStepSize().toInt(), 5);
        seenEvents().clear();
        value->setCurrentValue(120);
        QCOMPARE(f.optionsWindow()->SpinEdit->text(), QStringLiteral("120"));
        QCOMPARE(w()->GridStapel->defaultColWidth(), 120);
        QVERIFY(sawEvent(QAccessible::ValueChanged, f.optionsWindow()->SpinEdit, -1));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

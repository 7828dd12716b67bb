// The info window: its texts, the web link, and the ways to close it.

#include "active_window.h"
#include "info/info_form.h"
#include "program_fixture.h"
#include "toolkit/access_keys.h"
#include "toolkit/link_label.h"
#include "toolkit/speed_button.h"
#include "toolkit_test_main.h"
#include "turmlabor_settings.h"
#include "url_catcher.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QUrl>

// Tests the program's modal info window through menu events, clicks and keys, and catches the web
// addresses it asks the system to open. Tests that need the window opened from the menu hand
// openInfo() a lambda, which acts on the window and leaves it closed; values read inside the
// lambda are compared after openInfo() has returned. The URL handler is installed once for the
// class, while the program is started and the list of caught addresses emptied before each test
// and data row. A test that replaces the handler therefore has to put the catcher back.
class InfoWindowTest : public QObject {
    Q_OBJECT
    ProgramFixture f;
    UrlCatcher catcher;

    // Opens the info window through the menu, runs the action on it and waits until it
    // has been closed. Returns the window (already released) as a weak pointer.
    QPointer<TInfoForm> openInfo(std::function<void(TInfoForm*)> action) {
        // The next line looks for the open window, so the menu action has to return while the
        // window is still showing. An action that blocked until the window closed would leave
        // nothing to find.
        f.mainWindow()->MenueInfo->trigger();
        QPointer<TInfoForm> seen = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is open and when another kind is. qFail()
        // only records the failure and does not leave the function, hence the explicit return.
        if (!seen) {
            QTest::qFail("the info window did not open", __FILE__, __LINE__);
            return seen;
        }
        // Several lambdas read QApplication::focusWidget() or send keys to it, which needs an
        // active window.
        if (!makeActiveWindow(seen)) {
            QTest::qFail("the info window did not become active", __FILE__, __LINE__);
            return seen;
        }
        // A failing QVERIFY inside the lambda leaves only the lambda, possibly before it closes
        // the window; the wait below then reports a second failure after 10 s.
        action(seen);
        // This waits for the modal state to end, not for the object to be deleted. Callers that
        // check the release use QTRY_VERIFY on the returned pointer.
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000))
            QTest::qFail("the info window did not close", __FILE__, __LINE__);
        return seen;
    }

private slots:
    void initTestCase() {
        // The handler is found by its slot name and called for http addresses in place of the
        // system's browser, so the clicks in these tests start no outside program.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    void init() {
        f.start();
        catcher.opened.clear();
    }
    void cleanup() { f.stop(); }

    // The form is built directly and is not shown, so these checks need neither the menu nor an
    // event loop.
    void showsTheProgramTextAndTheAddress() {
        TInfoForm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(window.client()->size(), QSize(306, 200));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(
            window.myLabel1->text(),
            QStringLiteral("Turmlabor 1.1\n\nEin Programm zur Demonstration der Prozeduren und "
                           "Funktionen des abstrakten Datentyps im Informatikunterricht\n\n\n") +
                QString::fromUtf16(TURMLABOR_MAKER_LINE));
        QVERIFY(window.myLabel1->wordWrap());
        QVERIFY(window.myLabel1->alignment() & Qt::AlignHCenter);
        // The raw program text breaks its lines with a line feed followed by a carriage return,
        // while the label compared above holds plain line feeds. The text's end must carry no
        // leftover carriage return.
        QVERIFY(TInfoForm::programText().startsWith(QStringLiteral("Turmlabor 1.1\n\r\n\r")));
        QVERIFY(!TInfoForm::programText().endsWith(u'\r'));
        QCOMPARE(window.myLabel2->text(), QString::fromUtf16(TURMLABOR_WEB_ADDRESS));
        QCOMPARE(window.myLabel2->geometry(), QRect(18, 114, 259, 13));
        QCOMPARE(window.myLabel2->cursor().shape(), Qt::PointingHandCursor);
        // grab() renders the label although its window is hidden. The search wants one pixel whose
        // blue exceeds the larger of red and green by more than 150: pure blue (0, 0, 255) gives
        // 255 and passes, a half-blended edge on white (128, 128, 255) gives 127 and does not.
        const QImage link = window.myLabel2->grab().toImage();
        bool blue = false;
        for (int y = 0; y < link.height() && !blue; ++y)
            for (int x = 0; x < link.width() && !blue; ++x)
                blue = link.pixelColor(x, y).blue() -
                           std::max(link.pixelColor(x, y).red(), link.pixelColor(x, y).green()) >
                       150;
        QVERIFY2(blue, "the address is written in blue");
        QVERIFY(!window.myLabel2->font().underline());
        QCOMPARE(window.SpBSchliessen->text(), QStringLiteral("&Schließen"));
        QCOMPARE(window.SpBSchliessen->geometry(), QRect(84, 162, 139, 25));
    }

    void eachOpeningMakesANewWindowThatIsReleased() {
        QString firstText;
        QPointer<TInfoForm> first = openInfo([&](TInfoForm* w) {
            QVERIFY(w->isModal() || w->windowModality() == Qt::ApplicationModal);
            firstText = w->myLabel1->text();
            w->SpBSchliessen->click();
        });
        // The weak pointer turns null only when the object is deleted, so a window that was merely
        // hidden for reuse would fail here. QTRY_VERIFY runs the event loop, which a deferred
        // deletion needs.
        QTRY_VERIFY(first.isNull());
        QString secondText;
        QPointer<TInfoForm> second = openInfo([&](TInfoForm* w) {
            secondText = w->myLabel1->text();
            w->close(); // the close box
        });
        QTRY_VERIFY(second.isNull());
        QVERIFY(!firstText.isEmpty());
        QCOMPARE(secondText, firstText);
    }

    // A window manager's minimise hides the window by itself (KWin and openbox offer it
    // whatever the window asks): it stays, to come back as a message does.
    void minimisedByTheWindowSystemItStays() {
        f.mainWindow()->MenueInfo->trigger();
        QPointer<TInfoForm> window = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        // Carries out pending deferred deletions at once, for whatever object they were requested.
        // Had minimising scheduled the window for deletion, the pointer would be null in the next
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(window, "the info window was released when minimised");
        window->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void clickingTheAddressOpensItAndTheWindowStays() {
        bool stillOpen = false;
        openInfo([&](TInfoForm* w) {
            // The label is 259 by 13 pixels, so these points lie near its first corner, on its
            // last pixel and in the middle: the whole rectangle has to react, not just the
            // letters.
            for (QPoint p : {QPoint(1, 1), QPoint(258, 12), QPoint(129, 6)})
                QTest::mouseClick(w->myLabel2, Qt::LeftButton, {}, p);
            // Read before close(), because afterwards the window is hidden whatever the clicks
            // did.
            stillOpen = w->isVisible();
            w->close();
        });
        QVERIFY(stillOpen);
        const QUrl expected(QStringLiteral("http://") + QString::fromUtf16(TURMLABOR_WEB_ADDRESS));
        QCOMPARE(catcher.opened, (QList<QUrl>{expected, expected, expected}));
    }

    void tabReachesTheAddressAndSpaceOpensIt() {
        QWidget* first = nullptr;
        QWidget* afterTab = nullptr;
        bool stillOpen = false;
        openInfo([&](TInfoForm* w) {
            first = QApplication::focusWidget();
            QTest::keyClick(first, Qt::Key_Tab);
            afterTab = QApplication::focusWidget();
            QVERIFY(afterTab);
            // Return must open nothing. The single caught address expected at the end of the test
            // belongs to the Space key below.
            QTest::keyClick(afterTab, Qt::Key_Return); // nothing
            // Tab never comes back to the window or its text, which were read on opening.
            QTest::keyClick(afterTab, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), afterTab);
            QTest::keyClick(afterTab, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), afterTab);
            QTest::keyClick(afterTab, Qt::Key_Space);
            stillOpen = w->isVisible();
            QVERIFY(w->myLabel2->font().underline()); // the focus shows
            w->close();
        });
        QVERIFY(first && first->inherits("QLabel") && !first->inherits("TLinkLabel"));
        QVERIFY(afterTab && afterTab->inherits("TLinkLabel"));
        QVERIFY(stillOpen);
        QCOMPARE(catcher.opened.size(), 1);
    }

    void aFailingOpenerIsIgnored() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        // This object has no slot of that name, so the call to the handler fails. The click must
        // then neither close the window nor raise a message.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "noSuchSlot");
        bool stillOpen = false;
        openInfo([&](TInfoForm* w) {
            QTest::mouseClick(w->myLabel2, Qt::LeftButton);
            stillOpen = w->isVisible();
            w->close();
        });
        QVERIFY(stillOpen);
        QVERIFY(f.messages.empty());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }

    void thePopupItemCloses() {
        QStringList items;
        openInfo([&](TInfoForm* w) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    w->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(w->client(), &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                items << withoutAccessKeyMarks(a->text());
            // The lambda does not close the window itself: the triggered item has to do it, or
            // openInfo() reports a failure after 10 s. Triggering an action from code leaves the
            // popup open, so the menu is closed separately.
            menu->actions().first()->trigger();
            menu->close();
        });
        QCOMPARE(items, QStringList{QStringLiteral("Schließen")});
    }

    void keysThatCloseAndKeysThatDoNot_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        // A plain S works here because the focus is not in a text field that would take the
        // letter.
        QTest::newRow("S") << int(Qt::Key_S) << int(Qt::NoModifier) << true;
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }
    void keysThatCloseAndKeysThatDoNot() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        bool visibleAfterKey = true;
        openInfo([&](TInfoForm* w) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            visibleAfterKey = w->isVisible();
            // In the rows where the key closes the window it is already hidden here, yet still has
            // to exist, so its release must come later than the key event.
            w->close();
        });
        QCOMPARE(visibleAfterKey, !closes);
    }
};

TOOLKIT_TEST_MAIN(InfoWindowTest)
#include "tst_info_window.moc"

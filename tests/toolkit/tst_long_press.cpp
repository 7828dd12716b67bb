// A finger held still opens the right-click menu; the lifting then clicks nothing. A tap,
// a finger that moves and a mouse's press do not open it.

#include "toolkit_test_main.h"
#include "web/long_press.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

namespace {

// A button that counts its clicks and the right-click menus asked of it.
class Watched : public QPushButton {
public:
    Watched() : QPushButton(QStringLiteral("Push")) {
        connect(this, &QPushButton::clicked, [this] { ++clicks; });
    }
    int clicks = 0;
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++menus;
        event->accept();
    }
};

// QTest's touch device is the caller's to delete.
QPointingDevice* withParent(QPointingDevice* device, QObject* parent) {
    device->setParent(parent);
    return device;
}

} // namespace

class LongPressTest : public QObject {
    Q_OBJECT

    QPointingDevice* m_finger = withParent(QTest::createTouchDevice(), this);
    const QPointingDevice* m_mouse = QPointingDevice::primaryPointingDevice();

    // What a touch becomes when the widget takes no touch events: mouse events of the
    // touch screen, as Qt makes them.
    void send(QWidget* w, QEvent::Type type, QPoint at, const QPointingDevice* device) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier, device);
        QApplication::sendEvent(w, &event);
    }

private slots:
    void holdingOpensTheMenuAndTheLiftClicksNothing_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("menus");
        QTest::addColumn<int>("clicks");
        QTest::newRow("finger held still") << "hold" << 1 << 0;
        QTest::newRow("finger held, trembling a little") << "tremble" << 1 << 0;
        QTest::newRow("finger tapping") << "tap" << 0 << 1;
        QTest::newRow("finger moving while held") << "move" << 0 << 1;
        QTest::newRow("mouse button held") << "mouse" << 0 << 1;
    }
    void holdingOpensTheMenuAndTheLiftClicksNothing() {
        QFETCH(QString, gesture);
        QFETCH(int, menus);
        QFETCH(int, clicks);
        LongPress longPress(qApp);
        Watched button;
        button.resize(120, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QPoint centre = button.rect().center();
        const QPointingDevice* device = gesture == "mouse" ? m_mouse : m_finger;
        send(&button, QEvent::MouseButtonPress, centre, device);
        if (gesture == "tremble")
            send(&button, QEvent::MouseMove, centre + QPoint(3, 2), device);
        if (gesture == "move")
            send(&button, QEvent::MouseMove, centre + QPoint(40, 0), device);
        if (gesture != "tap")
            QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        const QPoint end = gesture == "move" ? centre + QPoint(40, 0) : centre;
        send(&button, QEvent::MouseButtonRelease, end, device);
        QCOMPARE(button.menus, menus);
        QCOMPARE(button.clicks, clicks);
        QVERIFY(!button.isDown());
    }
};

TOOLKIT_TEST_MAIN(LongPressTest)
#include "tst_long_press.moc"

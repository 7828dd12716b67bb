// The title bars the program draws itself under Wayland compositors that leave them to
// it: every window's title whole at that window's width, a message offering only to
// close it, and a title too long for any bar cut no smaller than the smallest letter.

#include "info/info_form.h"
#include "platform/wayland/title_bar_layout.h"
#include "program_fixture.h"
#include "toolkit/message_dlg.h"
#include "toolkit_test_main.h"

#include <QApplication>
#include <QDialog>

namespace {

struct Bar {
    title_bar::Layout layout;
    QString title;
};

Bar barOf(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    return {title_bar::layOut(window->width() + 2 * title_bar::kFrame, window->windowTitle(),
                              flags.testFlag(Qt::WindowCloseButtonHint),
                              flags.testFlag(Qt::WindowMinimizeButtonHint), QApplication::font()),
            window->windowTitle()};
}

// The title is whole and inside the bar, clear of the boxes.
void checkWhole(const Bar& bar) {
    const title_bar::Layout& l = bar.layout;
    QVERIFY2(l.titleWhole, qPrintable(bar.title + QStringLiteral(" is cut")));
    const qreal needed = QFontMetricsF(l.titleFont).horizontalAdvance(bar.title);
    QVERIFY2(needed <= l.titleRect.width(), qPrintable(bar.title + QStringLiteral(" overflows")));
    for (const QRectF& box : {l.closeBox, l.minimiseBox})
        if (!box.isEmpty())
            QVERIFY2(!l.titleRect.intersects(box),
                     qPrintable(bar.title + QStringLiteral(" runs into a box")));
}

} // namespace

class TitleBarTest : public QObject {
    Q_OBJECT

    ProgramFixture f;

private slots:
    void cleanup() { f.stop(); }

    void theWindowsTitlesAreWholeWithTheirBoxes() {
        f.start();
        f.optionsWindow()->show();
        TInfoForm info;
        info.show();
        const Bar main = barOf(f.mainWindow());
        checkWhole(main);
        QVERIFY(!main.layout.closeBox.isEmpty());
        QVERIFY(!main.layout.minimiseBox.isEmpty());
        // The options and info windows have a dialog's border: only the close box.
        for (const Bar& bar : {barOf(f.optionsWindow()), barOf(&info)}) {
            checkWhole(bar);
            QVERIFY(!bar.layout.closeBox.isEmpty());
            QVERIFY2(bar.layout.minimiseBox.isEmpty(), qPrintable(bar.title));
        }
    }

    // The program's narrowest messages of each kind.
    void aMessageOffersOnlyToCloseIt_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << int(MsgDlgType::Error) << QStringLiteral("Der Stapel ist leer!");
        QTest::newRow("information")
            << int(MsgDlgType::Information)
            << QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!");
    }

    void aMessageOffersOnlyToCloseIt() {
        QFETCH(int, type);
        QFETCH(QString, text);
        MessageDlg(text, MsgDlgType(type));
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const Bar bar = barOf(dialog);
        dialog->accept();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(bar.title, MsgDlgType(type) == MsgDlgType::Error ? QStringLiteral("Fehler")
                                                                  : QStringLiteral("Information"));
        checkWhole(bar);
        QVERIFY(!bar.layout.closeBox.isEmpty());
        QVERIFY(bar.layout.minimiseBox.isEmpty());
    }

    void aTitleTooLongIsCutAtTheSmallestLetter_data() {
        QTest::addColumn<qreal>("width");
        QTest::newRow("a narrow window") << qreal(120);
        QTest::newRow("no room at all") << qreal(0);
    }

    void aTitleTooLongIsCutAtTheSmallestLetter() {
        QFETCH(qreal, width);
        const QString title = QString(500, u'W');
        const title_bar::Layout l =
            title_bar::layOut(width, title, true, true, QApplication::font());
        QVERIFY(!l.titleWhole);
        QCOMPARE(l.titleFont.pixelSize(), int(title_bar::kSmallestTitlePixelSize));
        QVERIFY(l.titleRect.width() >= 0);
        QVERIFY(l.titleRect.right() <= qMax<qreal>(width, l.titleRect.left()));
    }
};

TOOLKIT_TEST_MAIN(TitleBarTest)
#include "tst_title_bar.moc"

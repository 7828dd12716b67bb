// Every window with other fonts than the one it was designed with (a bitmap face that
// has only 13 pixels, a wider face, a larger size as at 144 dpi): each text fits its
// control, no two controls overlap, and every control lies inside its window.

#include "info/info_form.h"
#include "program_fixture.h"
#include "toolkit/access_keys.h"
#include "toolkit/form_font.h"
#include "toolkit_test_main.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

Q_DECLARE_METATYPE(QFont)

namespace {

QFont face(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// Texts and places as a person would check them on the screen. Screenshots go to
// TURMLABOR_SCREENSHOTS when set.
void checkNothingClipped(TForm* window) {
    window->fitToTexts();
    const QString folder = qEnvironmentVariable("TURMLABOR_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QStringLiteral("%1/text-fit-%2-%3.png")
                                .arg(folder, window->windowTitle().left(9),
                                     QString::fromLatin1(QTest::currentDataTag()).left(9))
                                .replace(u' ', u'-'));
    // The controls on the client area, in group boxes and in panels; not the parts of a
    // control made of parts (the spin edit's field and arrows).
    QList<QWidget*> all;
    for (QWidget* w : window->client()->findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        if (!w->isWindow() && w->isVisibleTo(window) &&
            (parent == window->client() || qobject_cast<const QGroupBox*>(parent) ||
             QByteArray(parent->metaObject()->className()) == "QFrame"))
            all << w;
    }
    for (QWidget* control : all) {
        const QString name =
            control->objectName().isEmpty() ? control->accessibleName() : control->objectName();
        const QRect inParent = control->parentWidget()->rect();
        QVERIFY2(inParent.contains(control->geometry()),
                 qPrintable(name + QStringLiteral(" runs out of its container")));
        const QFontMetrics metrics = control->fontMetrics();
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->text() + QStringLiteral(": lines cut off")));
                continue;
            }
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            text = button->text();
        }
        if (!text.isEmpty())
            QVERIFY2(metrics.horizontalAdvance(withoutAccessKeyMarks(text)) <= control->width(),
                     qPrintable(withoutAccessKeyMarks(text) + QStringLiteral(" is clipped")));
        for (QWidget* other : all)
            if (other != control && other->parentWidget() == control->parentWidget())
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + QStringLiteral(" overlaps another control")));
    }
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

    ProgramFixture f;

private slots:
    void cleanup() { f.stop(); }

    void everyTextFitsWhateverTheFont_data() {
        QTest::addColumn<QFont>("font");
        // On Windows (and under Wine) the face Windows has, in whatever sizes it has.
        QTest::newRow("the machine's own") << formFont();
        QTest::newRow("13 pixels, as a bitmap face without 11")
            << face(QStringLiteral("Liberation Sans"), 13);
        QTest::newRow("a wider face") << face(QStringLiteral("DejaVu Sans"), 12);
        QTest::newRow("16 pixels") << face(QStringLiteral("Liberation Sans"), 16);
    }

    void everyTextFitsWhateverTheFont() {
        QFETCH(QFont, font);
        f.start();
        for (TForm* window :
             {static_cast<TForm*>(f.mainWindow()), static_cast<TForm*>(f.optionsWindow())}) {
            window->setFont(font);
            checkNothingClipped(window);
        }
        TInfoForm info;
        info.setFont(font);
        checkNothingClipped(&info);
    }
};

TOOLKIT_TEST_MAIN(TextFitTest)
#include "tst_text_fit.moc"

// Every window drawn in the default look, a dark palette and the two high-contrast
// palettes (white on black, black on white), and the contrast measured in the pixels:
// each text at least 4.5:1 against what lies behind it, each field border, check box,
// frame and grid line at least 3:1. Screenshots go to TURMLABOR_SCREENSHOTS when set.

#include "info/info_form.h"
#include "program_fixture.h"
#include "toolkit/contrast.h"
#include "toolkit/edit.h"
#include "toolkit/link_label.h"
#include "toolkit/speed_button.h"
#include "toolkit/spin_edit.h"
#include "toolkit/string_align_grid.h"
#include "toolkit_test_main.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <map>

// For each palette the program is started afresh, its column filled, and the main, options and
// info windows captured one after another. A Rendering holds the pixels of one window; its checks
// turn a widget's rectangle into image coordinates, find the colour behind it and measure the
// strongest contrast there. The palette is set before the program starts and put back after it
// stops. Registering QPalette as a metatype lets the test data carry palettes in a column.
Q_DECLARE_METATYPE(QPalette)

namespace {

#ifndef Q_OS_WIN
QPalette darkPalette() {
    const QColor text(0xF0, 0xF0, 0xF0), window(0x35, 0x35, 0x35);
    // The arguments are window text, window, light, dark, mid, text and base, in that order.
    QPalette p(text, window, QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20),
               QColor(0x2A, 0x2A, 0x2A), text, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // The constructor takes no link colour, and Qt's default blue would be hard to see on this
    // dark window.
    p.setColor(QPalette::Link, QColor(0x7D, 0xB4, 0xFF));
    return p;
}
#endif

// As Windows' high-contrast themes set it: text in one colour on the other, and shades
// that are no help (the dark shade is the background itself).
QPalette highContrast(const QColor& text, const QColor& background) {
    // Light takes the text colour while dark and mid equal the background, so a border drawn in a
    // dark shade disappears. That is the case these palettes are meant to catch.
    QPalette p(text, background, text, background, background, text, background);
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The colour most pixels of an area have: what lies behind a text.
QColor backgroundOf(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                               return a.second < b.second;
                           })->first);
}

// The best contrast any pixel of an area has against a colour.
double bestContrast(const QImage& image, const QRect& area, const QColor& against) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(image.pixelColor(x, y), against));
    return best;
}

// The picture is taken once, in the constructor, so later changes to the window are not seen. The
// window must stay alive as long as this object, because positions are still mapped through it.
class Rendering {
public:
    Rendering(QWidget* window, const QString& name) : m_window(window), m_name(name) {
        // A format without transparency makes pixels of the same colour compare equal when they
        // are counted.
        m_image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = qEnvironmentVariable("TURMLABOR_SCREENSHOTS");
        if (!folder.isEmpty())
            m_image.save(folder + u'/' + name + QStringLiteral(".png"));
    }

    // The widget must be the window itself or lie inside it, as mapTo requires. Clipping to the
    // image keeps the pixel loops within bounds.
    QRect inWindow(const QWidget* w, QRect r) const {
        return QRect(w->mapTo(m_window, r.topLeft()), r.size()) & m_image.rect();
    }

    // A null area means the whole widget; otherwise the area is in the widget's own coordinates.
    void textReadable(const QWidget* w, const QString& what, QRect area = {}) {
        const QRect r = inWindow(w, area.isNull() ? w->rect() : area);
        const double ratio = bestContrast(m_image, r, backgroundOf(m_image, r));
        check(ratio >= 4.5, what, ratio, 4.5);
    }

    // A line along the left edge of `edge` (a widget's rect or a part of it), against the
    // colour just outside it.
    void boundaryVisible(const QWidget* w, const QString& what, QRect edge = {}) {
        const QRect r = inWindow(w, edge.isNull() ? w->rect() : edge);
        // The middle third of the height avoids rounded corners and a group box's caption, and two
        // pixels of width allow for a border set in by one. An edge at x 10, y 20 with height 30
        // gives x 10 to 11 and y 30 to 39, compared with x 8 to 9 outside. A height below 3 still
        // leaves one row.
        const QRect line(r.left(), r.top() + r.height() / 3, 2, std::max(1, r.height() / 3));
        const QRect outside = line.translated(-2, 0) & m_image.rect();
        // At the window's left edge nothing lies outside, so the most common colour inside the
        // edge is used instead.
        const QColor behind =
            outside.isEmpty() ? backgroundOf(m_image, r) : backgroundOf(m_image, outside);
        check(bestContrast(m_image, line, behind) >= 3.0, what, bestContrast(m_image, line, behind),
              3.0);
    }

    // A grid's horizontal line below a cell, against the cell.
    void gridLineVisible(const TStringAlignGrid* grid, int row) {
        const QRect cell = grid->cellRect(row);
        const QWidget* viewport = grid->viewport();
        // Cell rectangles are in the viewport's coordinates, so the mapping starts there and not
        // at the grid. For a cell 75 wide at x 0, the line is sampled at x 2 to 9 and the cell's
        // own colour at x 64 to 71, near its top right corner.
        const QRect line = inWindow(viewport, QRect(cell.left() + 2, cell.bottom() + 1, 8, 1));
        const QRect inside = inWindow(viewport, QRect(cell.right() - 10, cell.top() + 1, 8, 2));
        const double ratio = bestContrast(m_image, line, backgroundOf(m_image, inside));
        check(ratio >= 3.0, QStringLiteral("grid line"), ratio, 3.0);
    }

private:
    // QFAIL returns from this method alone, so the failure is recorded and the test goes on to
    // measure the remaining controls.
    void check(bool ok, const QString& what, double ratio, double needed) {
        if (!ok)
            QFAIL(qPrintable(QStringLiteral("%1: %2 has %3:1, needs %4:1")
                                 .arg(m_name, what)
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(needed)));
    }

    QWidget* m_window;
    QString m_name;
    QImage m_image;
};

// The rectangle of the small square, without the text beside it, in the check box's own
// coordinates. initFrom copies the widget's size, state and direction, which the style needs to
// place the square.
QRect checkBoxIndicator(const QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

    ProgramFixture f;
    // Application-wide state, so it is saved once before the first row and restored after every
    // row.
    QPalette m_original;

private slots:
    void initTestCase() { m_original = QApplication::palette(); }
    void cleanup() {
        // The windows go first, so they are not restyled by the palette change that follows.
        f.stop();
        QApplication::setPalette(m_original);
    }

    void everyTextAndLineStandsOut_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("default") << QApplication::palette();
#ifndef Q_OS_WIN
        // On Windows the windows keep their light colours when Windows is set to dark
        // (the Wine check dark_mode), so no dark palette reaches them there.
        QTest::newRow("dark") << darkPalette();
#endif
        QTest::newRow("white on black") << highContrast(Qt::white, Qt::black);
        QTest::newRow("black on white") << highContrast(Qt::black, Qt::white);
    }

    void everyTextAndLineStandsOut() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        // The row's name becomes part of a file name: "white on black" turns into
        // "white-on-black".
        const QString look = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        f.start();
        THauptForm* main = f.mainWindow();
        f.erzeugen();
        f.push(QStringLiteral("Größe"));
        f.push(QStringLiteral("42"));
        main->EdFeld->setText(QStringLiteral("Text"));
        // A focused field can show a cursor or a different border, which would change the pixels
        // measured.
        main->EdFeld->clearFocus();
        // Lets pending focus and paint events take effect before the picture is taken.
        QCoreApplication::processEvents();
        {
            Rendering shot(main, QStringLiteral("contrast-main-") + look);
            shot.textReadable(main->Label1, QStringLiteral("Eintrag:"));
            shot.textReadable(main->Label2, QStringLiteral("the parameter label"));
            shot.textReadable(main->EdFeld, QStringLiteral("the entry's text"));
            shot.boundaryVisible(main->EdFeld, QStringLiteral("the entry's border"));
            shot.boundaryVisible(main->GroupBox, QStringLiteral("the group frame"));
            // The caption is in the top 12 pixels; over the whole box, the texts of other controls
            // could pass in its place.
            shot.textReadable(main->GroupBox, QStringLiteral("the group caption"),
                              QRect(0, 0, main->GroupBox->width(), 12));
            shot.textReadable(main->SpBErzeugen, QStringLiteral("Erzeugen"));
            shot.textReadable(main->SpBBeenden, QStringLiteral("Programmende"));
            shot.boundaryVisible(main->GridStapel, QStringLiteral("the column's border"));
            // Row 10 holds "42", the second push, above the first one in row 11. The line checked
            // below it separates the two.
            shot.textReadable(main->GridStapel->viewport(), QStringLiteral("the top element"),
                              main->GridStapel->cellRect(10));
            shot.gridLineVisible(main->GridStapel, 10);
        }

        TFormOpt* options = f.optionsWindow();
        showAsDesigned(options);
        QVERIFY(QTest::qWaitForWindowExposed(options));
        {
            Rendering shot(options, QStringLiteral("contrast-options-") + look);
            // Controls are looked up by type, so one added to the window later is measured too.
            for (QCheckBox* box : options->findChildren<QCheckBox*>()) {
                shot.textReadable(box, box->text());
                // A check box has no line along its own left edge, so the square is passed as the
                // edge to measure.
                shot.boundaryVisible(box, box->text() + QStringLiteral(" (its box)"),
                                     checkBoxIndicator(box));
            }
            for (QLabel* label : options->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    shot.textReadable(label, label->text());
            for (QLineEdit* field : options->findChildren<QLineEdit*>())
                shot.boundaryVisible(field, QStringLiteral("the width field's border"));
            for (QGroupBox* group : options->findChildren<QGroupBox*>())
                shot.boundaryVisible(group, group->title());
        }
        options->hide();

        // A child of the main window that lives on the stack, so it has to be destroyed first. It
        // ends with this function, before cleanup stops the program.
        TInfoForm info(main);
        showAsDesigned(&info);
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        {
            Rendering shot(&info, QStringLiteral("contrast-info-") + look);
            shot.textReadable(info.myLabel1, QStringLiteral("the program text"));
            shot.textReadable(info.myLabel2, QStringLiteral("the address"));
            shot.textReadable(info.SpBSchliessen, QStringLiteral("Schließen"));
        }
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
TOOLKIT_TEST_MAIN(ContrastTest)
#include "tst_contrast.moc"

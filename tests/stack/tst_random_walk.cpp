// A random walk through the real main window and options window with real key presses
// and mouse clicks, held after every step against the reference model: the cells, the
// messages, the entry field and the window's width.
//
// The seed is fixed; for longer runs by hand set TURMLABOR_RANDOM_WALK_SEED and
// TURMLABOR_RANDOM_WALK_STEPS. A divergence prints the seed and every step up to it.

#include "program_fixture.h"
#include "reference_model.h"
#include "toolkit/spin_edit.h"
#include "toolkit_test_main.h"

#include <QToolButton>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr unsigned kDefaultSeed = 20261215;
constexpr int kDefaultSteps = 3000;

// The fallback holds when the variable is unset or isn't a whole number, as ok is then false. A
// set value of 0 counts as a real value and doesn't fall back.
int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Types one character the way a keyboard sends it, also one with no key code of its own.
void typeCharacter(QWidget* field, const QString& c) {
    // "€" is one UTF-16 unit but not below 0x80, and the emoji is two units, so both go out as a
    // single key event that carries the whole text. Splitting the emoji would send half a
    // character at a time.
    if (c.size() == 1 && c[0].unicode() < 0x80)
        QTest::keyClicks(field, c);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, c, Qt::NoModifier);
}

} // namespace

// Each step does the same thing twice, once to the real windows by simulated input and once to the
// model by a direct call. The two sides meet only in difference(), so a new kind of step must
// update both before step() returns.
class RandomWalkTest : public QObject {
    Q_OBJECT
    ProgramFixture f;
    ReferenceModel model;
    // Seeded in the test itself, not in init(). Every draw advances it, so adding or removing one
    // shifts all later steps of the same seed. The standard leaves the distributions' algorithm
    // open, so another standard library may walk differently.
    std::mt19937 random;
    QStringList steps;

    THauptForm* w() const { return f.mainWindow(); }
    TFormOpt* opt() const { return f.optionsWindow(); }

    // The list must not be empty: size() - 1 would wrap round to the largest size_t and the index
    // would lie outside.
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }

    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // The field's caret at the end, as the model types there.
    void toEnd() { QTest::keyClick(w()->EdFeld, Qt::Key_End); }

    // One step, chosen at random; returns its description.
    QString step() {
        // The limits below are cumulative, so a branch's share is the gap to the limit before it:
        // Push takes 10 to 31, 22 in 100, and Pop 32 to 45, 14 in 100. Pushes outnumber pops so
        // that the stack can grow between the steps that reset it.
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 5) {
            click(w()->SpBErzeugen);
            model.erzeugen();
            return QStringLiteral("Erzeugen");
        }
        if (roll < 10) {
            click(w()->SpBSchlangeLeer);
            model.leer();
            return QStringLiteral("Leer");
        }
        if (roll < 32) {
            click(w()->SpBEinfuegenElement);
            model.push();
            return QStringLiteral("Push");
        }
        if (roll < 46) {
            click(w()->SpBLoeschenElement);
            model.pop();
            return QStringLiteral("Pop");
        }
        if (roll < 51) {
            click(w()->SpBAnsehenVorne);
            model.top();
            return QStringLiteral("Top");
        }
        if (roll < 53) {
            w()->MenueNeubeginnen->trigger();
            model.neuBeginnen();
            return QStringLiteral("Neu beginnen");
        }
        if (roll < 72) {
            // "-" stands twice and so comes up in 2 of 18 draws, twice as often as any other
            // character.
            static const std::vector<QString> characters{
                "0", "1", "2",  "7", "9", "-", "-", "a", "Z",
                "x", "$", "\"", " ", "+", "ä", "ß", "€", QString::fromUtf8("🙂")};
            const int count = std::uniform_int_distribution<int>(1, 6)(random);
            QString typed;
            toEnd();
            for (int i = 0; i < count; ++i) {
                const QString c = pick(characters);
                typeCharacter(w()->EdFeld, c);
                // The model is given every character, whether or not the field took it, so that
                // refusing one is decided separately on each side and then compared.
                model.type(c);
                typed += c;
            }
            return QStringLiteral("type %1").arg(typed);
        }
        if (roll < 79) {
            // The control-character text is split into two literals because a hex escape takes as
            // many hex digits as follow: unsplit, "\x01c" would be read as one escape.
            static const std::vector<QString> pasted{QString(),
                                                     "Hallo Welt",
                                                     "\"zitiert\"",
                                                     "12-3-4",
                                                     "-",
                                                     "$1F",
                                                     " 007",
                                                     QString::fromUtf8("Ärger über Öl 🥞"),
                                                     QString::fromUtf8("a\tb\x01"
                                                                       "c\x7f"),
                                                     QString(2000, u'w')};
            const QString text = pick(pasted);
            QApplication::clipboard()->setText(text);
            toEnd();
            QTest::keyClick(w()->EdFeld, Qt::Key_V, Qt::ControlModifier);
            model.paste(text);
            // Only the first 20 characters go into the description, which keeps the 2000-character
            // text from swamping a printed list of steps.
            return QStringLiteral("paste %1 characters: %2").arg(text.size()).arg(text.left(20));
        }
        if (roll < 83) {
            // Home and then Shift+End selects the whole entry wherever the caret stood, so one
            // Backspace removes it all.
            QTest::keyClick(w()->EdFeld, Qt::Key_Home);
            QTest::keyClick(w()->EdFeld, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(w()->EdFeld, Qt::Key_Backspace);
            model.clearEntry();
            return QStringLiteral("clear the entry");
        }
        if (roll < 88) {
            click(opt()->CBAnfuehrungszeichen);
            // The state is read back from the box after the click, so nothing here depends on how
            // the box was set at the start.
            model.setQuoting(opt()->CBAnfuehrungszeichen->isChecked());
            return QStringLiteral("quoting %1").arg(model.quoting ? "on" : "off");
        }
        if (roll < 93) {
            click(opt()->CBnurZahlen);
            model.setNumbersOnly(opt()->CBnurZahlen->isChecked());
            return QStringLiteral("numbers-only %1").arg(model.numbersOnly ? "on" : "off");
        }
        if (roll < 96) {
            click(opt()->CBPopRueckgabe);
            model.popReports = opt()->CBPopRueckgabe->isChecked();
            return QStringLiteral("Pop reports %1").arg(model.popReports ? "on" : "off");
        }
        // Rolls 96 and 97 go up, 98 and 99 down, so both directions are equally likely. One click
        // counts as 5 in the model's width.
        const bool up = roll < 98;
        click(up ? opt()->SpinEdit->upButton() : opt()->SpinEdit->downButton());
        model.setColumnWidth(model.columnWidth + (up ? 5 : -5));
        return QStringLiteral("width %1").arg(up ? "up" : "down");
    }

    // What differs between the windows and the model, or nothing.
    QString difference() const {
        const int n = int(model.elements.size());
        // The grid keeps at least 12 rows; a taller stack gets one row for each element.
        const int rows = std::max(n, 12);
        if (w()->GridStapel->rowCount() != rows)
            return QStringLiteral("rows %1, model %2").arg(w()->GridStapel->rowCount()).arg(rows);
        for (int row = 0; row < rows; ++row) {
            // Row 0 is the top row, while elements[0] is the bottom of the stack. With 3 elements
            // in 12 rows, row 11 gives k = 1 and elements[0], row 9 gives k = 3 and elements[2],
            // and rows 0 to 8 give k above 3 and must be empty.
            const int k = rows - row; // 1 = bottom
            const QString expected = k <= n ? model.elements[size_t(k - 1)] : QString();
            if (w()->GridStapel->cell(row) != expected)
                return QStringLiteral("row %1 holds \"%2\", model \"%3\"")
                    .arg(row)
                    .arg(w()->GridStapel->cell(row).left(40), expected.left(40));
        }
        // isVisible() is true only while the parents are visible too, so this relies on the main
        // window having been shown by the fixture's start().
        if (w()->GridStapel->isVisible() != model.exists)
            return QStringLiteral("column visible %1").arg(w()->GridStapel->isVisible());
        if (w()->EdFeld->text() != model.entry)
            return QStringLiteral("entry \"%1\", model \"%2\"")
                .arg(w()->EdFeld->text().left(40), model.entry.left(40));
        if (w()->clientWidth() != model.clientWidth)
            return QStringLiteral("client width %1, model %2")
                .arg(w()->clientWidth())
                .arg(model.clientWidth);
        // The counts must agree before the loop runs, since it uses one index for both lists.
        if (f.messages.size() != model.messages.size())
            return QStringLiteral("%1 messages, model %2")
                .arg(f.messages.size())
                .arg(model.messages.size());
        for (size_t i = 0; i < f.messages.size(); ++i) {
            // The fixture records a kind and the model a flag; both are turned into a caption so
            // that they can be compared and printed alike.
            const bool error = f.messages[i].type == MessageKind::Error;
            const QString caption =
                error ? QStringLiteral("Fehler") : QStringLiteral("Information");
            const QString expectedCaption =
                model.messages[i].error ? QStringLiteral("Fehler") : QStringLiteral("Information");
            if (caption != expectedCaption || f.messages[i].text != model.messages[i].text)
                return QStringLiteral("message %1: %2 \"%3\", model %4 \"%5\"")
                    .arg(i)
                    .arg(caption, f.messages[i].text.left(60), expectedCaption,
                         model.messages[i].text.left(60));
        }
        return {};
    }

private slots:
    // The program is built anew and the model replaced together, so both begin from their starting
    // state. The options menu's handler runs here because the steps click that window's controls
    // without opening it themselves.
    void init() {
        f.start();
        w()->MenueOptionenClick(w()->MenueOptionen);
        model = ReferenceModel();
        steps.clear();
    }
    // Destroys the program, so w() and opt() must not be used again until the next start().
    void cleanup() { f.stop(); }

    void theWindowsFollowTheRulesAtEveryStep() {
        const unsigned seed = unsigned(fromEnvironment("TURMLABOR_RANDOM_WALK_SEED", kDefaultSeed));
        const int count = fromEnvironment("TURMLABOR_RANDOM_WALK_STEPS", kDefaultSteps);
        random.seed(seed);
        for (int i = 0; i < count; ++i) {
            steps << step();
            const QString different = difference();
            // Checking after every single step means the last step in the printed list is the one
            // that brought the difference to light.
            if (!different.isEmpty()) {
                // Straight to standard error: the test log caps its warnings.
                std::fprintf(stderr, "Random walk with seed %u diverged at step %d: %s\n", seed,
                             i + 1, qPrintable(different));
                for (int s = 0; s < steps.size(); ++s)
                    std::fprintf(stderr, "  %d. %s\n", s + 1, qPrintable(steps[s]));
                QFAIL("the windows left the rules; the seed and the steps are above");
            }
            // Both lists are emptied together, so each comparison covers the messages of one step
            // only, and the index in a report counts from that step.
            f.messages.clear();
            model.messages.clear();
        }
    }
};

TOOLKIT_TEST_MAIN(RandomWalkTest)
#include "tst_random_walk.moc"

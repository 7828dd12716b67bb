/*
 * Builds the options dialog and ties its controls to the shared Options object. The constructor
 * creates the controls, then binds them. From then on a toggled box calls its handler, the handler
 * calls the Options setter, and the setter's signal comes back to the box, where it finds nothing
 * left to change. The column width is read once at binding and afterwards only written. A timer
 * brings a width left too small up to the minimum.
 */
#include "options/form_opt.h"

#include "options/options.h"
#include "options/whole_number.h"
#include "toolkit/access_keys.h"
#include "toolkit/form_font.h"
#include "toolkit/speed_button.h"
#include "toolkit/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

// Points to the form without owning it: the constructor sets it and the destructor clears it.
TFormOpt* FormOpt = nullptr;

namespace {

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, QRect geometry) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(geometry);
    box->setAccessibleName(withoutAccessKeyMarks(caption));
    return box;
}

// The box shows the option as it stands and follows it when it changes elsewhere.
void showOption(QCheckBox* box, const Options& options, bool (Options::*state)() const,
                void (Options::*changed)(bool)) {
    // Runs before bindControls connects the toggled handlers, so showing the first state writes
    // nothing back to the options.
    box->setChecked((options.*state)());
    // With the box as receiver, Qt drops the connection when either the box or the options object
    // is destroyed.
    QObject::connect(&options, changed, box, &QCheckBox::setChecked);
}

} // namespace

TFormOpt::TFormOpt(Options& options, QWidget* parent)
    : TForm(BorderStyle::Dialog, parent), m_options(options) {
    FormOpt = this;
    setWindowTitle(QStringLiteral("Optionen"));
    setAccessibleName(windowTitle());
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // bindControls uses the pointers that createControls fills, so this order must stay.
    createControls();
    bindControls();
    setClientSize(203, 211);
    fitToTexts();
    move(118, 315);
}

TFormOpt::~TFormOpt() {
    // If a second form has taken over the pointer, destroying the first must leave it alone.
    if (FormOpt == this)
        FormOpt = nullptr;
}

void TFormOpt::createControls() {
    QWidget* c = client();
    LAchtung = new QLabel(QStringLiteral("Achtung! Änderungen werden sofort wirksam und sind "
                                         "z. T. nicht rückgängig zu machen!"),
                          c);
    LAchtung->setGeometry(6, 6, 193, 37);
    LAchtung->setWordWrap(true);
    LAchtung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LAchtung->setAccessibleName(LAchtung->text());

    CBAnfuehrungszeichen =
        makeCheckBox(c, QStringLiteral("&Anführungszeichen um Inhalte"), {8, 108, 185, 17});
    CBnurZahlen = makeCheckBox(c, QStringLiteral("nur &Zahleneingabe möglich"), {8, 132, 185, 17});
    // The limits come from Options, so the caption follows them: with 10 and 200 it reads
    // "(10-200)".
    Label1 = new QLabel(QStringLiteral("Breite der &Felder (%1-%2):")
                            .arg(Options::kMinColumnWidth)
                            .arg(Options::kMaxColumnWidth),
                        c);
    Label1->setGeometry(6, 84, 122, 13);
    Label1->setAccessibleName(withoutAccessKeyMarks(Label1->text()));
    // This reader also accepts hexadecimal, so "$20" counts as 32.
    SpinEdit = new TSpinEdit(c, readWholeNumber); // read the way Push reads numbers
    SpinEdit->setGeometry(144, 78, 49, 22);
    SpinEdit->setRange(Options::kMinColumnWidth, Options::kMaxColumnWidth);
    SpinEdit->setIncrement(Options::kColumnWidthStep);
    SpinEdit->setAccessibleName(Label1->accessibleName());
    SpinEdit->editor()->setAccessibleName(Label1->accessibleName());
    // Alt+F on the label moves the focus into the text part of the spin control, where typing
    // happens.
    Label1->setBuddy(SpinEdit->editor());
    CBPopRueckgabe = makeCheckBox(c, QStringLiteral("&Pop gibt Wert zurück"), {8, 54, 97, 17});
    CBHinweiseAnzeigen =
        makeCheckBox(c, QStringLiteral("Hinweistexte anzeigen"), {8, 156, 181, 17});
    SpBSchliessen = new TSpeedButton(QStringLiteral("&Schließen"), c);
    SpBSchliessen->setGeometry(6, 186, 193, 22);

    // Tab order: quoting, numbers-only, width, Pop reporting, hints.
    setTabOrder(CBAnfuehrungszeichen, CBnurZahlen);
    // Each call places its second control right after its first, so the calls must follow the
    // chain from front to back.
    setTabOrder(CBnurZahlen, SpinEdit->editor());
    setTabOrder(SpinEdit->editor(), CBPopRueckgabe);
    setTabOrder(CBPopRueckgabe, CBHinweiseAnzeigen);

    Timer = new QTimer(this);
    // The timer repeats, and SpinEditChange restarts it, so a tick comes two seconds after the
    // last change at the earliest.
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(Timer); });
    Timer->start();
}

// The controls start as the options stand; each change goes to the options.
void TFormOpt::bindControls() {
    showOption(CBAnfuehrungszeichen, m_options, &Options::quoting, &Options::quotingChanged);
    showOption(CBnurZahlen, m_options, &Options::numbersOnly, &Options::numbersOnlyChanged);
    showOption(CBPopRueckgabe, m_options, &Options::popReturnsValue,
               &Options::popReturnsValueChanged);
    showOption(CBHinweiseAnzeigen, m_options, &Options::hints, &Options::hintsChanged);
    // Set before changed is connected below, since setColumnWidth announces even an unchanged
    // width and the main window would refit itself for nothing.
    SpinEdit->setValue(m_options.columnWidth());

    // toggled also fires when setChecked alters the box, so a change made elsewhere passes through
    // the handler too; the setter then sees an equal value and stops.
    connect(CBAnfuehrungszeichen, &QCheckBox::toggled, this,
            [this] { CBAnfuehrungszeichenClick(CBAnfuehrungszeichen); });
    connect(CBnurZahlen, &QCheckBox::toggled, this, [this] { CBnurZahlenClick(CBnurZahlen); });
    connect(CBHinweiseAnzeigen, &QCheckBox::toggled, this,
            [this] { CBHinweiseAnzeigenClick(CBHinweiseAnzeigen); });
    connect(SpBSchliessen, &QToolButton::clicked, this,
            [this] { SpBSchliessenClick(SpBSchliessen); });
    connect(SpinEdit, &TSpinEdit::changed, this, [this] { SpinEditChange(SpinEdit); });
    connect(CBPopRueckgabe, &QCheckBox::toggled, this,
            [this] { CBPopRueckgabeClick(CBPopRueckgabe); });
}

void TFormOpt::CBAnfuehrungszeichenClick(QObject*) {
    m_options.setQuoting(CBAnfuehrungszeichen->isChecked());
}

// Applies the width while it is being typed. For 150, the "1" is ignored by setColumnWidth, "15"
// takes effect at once, and then 150 does. A value of 300 is cut to 200 before it is passed on.
void TFormOpt::SpinEditChange(QObject*) {
    Timer->stop();
    Timer->start();
    // Too large is corrected at once because more digits can't make it smaller, while a value that
    // is too small may be a number half typed.
    if (SpinEdit->value() > SpinEdit->maxValue())
        SpinEdit->setValue(SpinEdit->maxValue());
    m_options.setColumnWidth(SpinEdit->value()); // a width below the minimum waits
}

// Affects the entry field from its next key or text change on; text already there is not rewritten
// by the switch itself.
void TFormOpt::CBnurZahlenClick(QObject*) {
    m_options.setNumbersOnly(CBnurZahlen->isChecked());
}

// Raises a width left below the minimum, such as 7 to 10; a value at or above the minimum is left
// as it is.
void TFormOpt::TimerTimer(QObject*) {
    if (SpinEdit->value() < SpinEdit->minValue())
        SpinEdit->setValue(SpinEdit->minValue());
}

void TFormOpt::SpBSchliessenClick(QObject*) {
    close();
}

// The main window follows hintsChanged and switches the hints of its operation buttons straight
// away.
void TFormOpt::CBHinweiseAnzeigenClick(QObject*) {
    m_options.setHints(CBHinweiseAnzeigen->isChecked());
}

void TFormOpt::CBPopRueckgabeClick(QObject*) {
    m_options.setPopReturnsValue(CBPopRueckgabe->isChecked());
}

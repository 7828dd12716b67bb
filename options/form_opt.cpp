#include "options/form_opt.h"

#include "stack/stack_column.h"
#include "stack/whole_number.h"
#include "toolkit/access_keys.h"
#include "toolkit/form_font.h"
#include "toolkit/speed_button.h"
#include "toolkit/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <utility>

TFormOpt* FormOpt = nullptr;

namespace {

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, QRect geometry, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(geometry);
    fitToCaption(box);
    box->setChecked(checked);
    box->setAccessibleName(withoutAccessKeyMarks(caption));
    return box;
}

} // namespace

TFormOpt::TFormOpt(QWidget* parent) : TForm(BorderStyle::Dialog, parent) {
    FormOpt = this;
    setWindowTitle(QStringLiteral("Optionen"));
    setAccessibleName(windowTitle());
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    setClientSize(203, 211);
    move(118, 315);
}

TFormOpt::~TFormOpt() {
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
        makeCheckBox(c, QStringLiteral("&Anführungszeichen um Inhalte"), {8, 108, 185, 17}, true);
    CBnurZahlen =
        makeCheckBox(c, QStringLiteral("nur &Zahleneingabe möglich"), {8, 132, 185, 17}, false);
    Label1 = new QLabel(QStringLiteral("Breite der &Felder (10-200):"), c);
    Label1->setGeometry(6, 84, 122, 13);
    fitToCaption(Label1);
    Label1->setAccessibleName(withoutAccessKeyMarks(Label1->text()));
    SpinEdit = new TSpinEdit(c, readWholeNumber); // read the way Push reads numbers
    SpinEdit->setGeometry(144, 78, 49, 22);
    SpinEdit->setRange(10, 200);
    SpinEdit->setIncrement(5);
    SpinEdit->setValue(75);
    SpinEdit->setAccessibleName(Label1->accessibleName());
    SpinEdit->editor()->setAccessibleName(Label1->accessibleName());
    Label1->setBuddy(SpinEdit->editor());
    CBPopRueckgabe =
        makeCheckBox(c, QStringLiteral("&Pop gibt Wert zurück"), {8, 54, 97, 17}, true);
    CBHinweiseAnzeigen =
        makeCheckBox(c, QStringLiteral("Hinweistexte anzeigen"), {8, 156, 181, 17}, true);
    SpBSchliessen = new TSpeedButton(QStringLiteral("&Schließen"), c);
    SpBSchliessen->setGeometry(6, 186, 193, 22);

    // Tab order: quoting, numbers-only, width, Pop reporting, hints.
    setTabOrder(CBAnfuehrungszeichen, CBnurZahlen);
    setTabOrder(CBnurZahlen, SpinEdit->editor());
    setTabOrder(SpinEdit->editor(), CBPopRueckgabe);
    setTabOrder(CBPopRueckgabe, CBHinweiseAnzeigen);

    Timer = new QTimer(this);
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(Timer); });
    Timer->start();

    connect(CBAnfuehrungszeichen, &QCheckBox::toggled, this,
            [this] { CBAnfuehrungszeichenClick(CBAnfuehrungszeichen); });
    connect(CBnurZahlen, &QCheckBox::toggled, this, [this] { CBnurZahlenClick(CBnurZahlen); });
    connect(CBHinweiseAnzeigen, &QCheckBox::toggled, this,
            [this] { CBHinweiseAnzeigenClick(CBHinweiseAnzeigen); });
    connect(SpBSchliessen, &QToolButton::clicked, this,
            [this] { SpBSchliessenClick(SpBSchliessen); });
    connect(SpinEdit, &TSpinEdit::changed, this, [this] { SpinEditChange(SpinEdit); });
}

void TFormOpt::actOn(stack::StackColumn& stapel, std::function<void(bool)> showButtonHints) {
    m_stapel = &stapel;
    m_showButtonHints = std::move(showButtonHints);
}

bool TFormOpt::quoting() const {
    return CBAnfuehrungszeichen->isChecked();
}

bool TFormOpt::numbersOnly() const {
    return CBnurZahlen->isChecked();
}

bool TFormOpt::popReturnsValue() const {
    return CBPopRueckgabe->isChecked();
}

void TFormOpt::CBAnfuehrungszeichenClick(QObject*) {
    if (m_stapel)
        m_stapel->quotingChanged(CBAnfuehrungszeichen->isChecked());
}

void TFormOpt::SpinEditChange(QObject*) {
    Timer->stop();
    Timer->start();
    if (SpinEdit->value() > SpinEdit->maxValue())
        SpinEdit->setValue(SpinEdit->maxValue());
    const int width = SpinEdit->value();
    if (m_stapel && width >= SpinEdit->minValue() && width <= SpinEdit->maxValue())
        m_stapel->columnWidthChanged(width);
}

void TFormOpt::CBnurZahlenClick(QObject*) {
    if (m_stapel)
        m_stapel->numbersOnlyChanged(CBnurZahlen->isChecked());
}

void TFormOpt::TimerTimer(QObject*) {
    if (SpinEdit->value() < SpinEdit->minValue())
        SpinEdit->setValue(SpinEdit->minValue());
}

void TFormOpt::SpBSchliessenClick(QObject*) {
    close();
}

void TFormOpt::CBHinweiseAnzeigenClick(QObject*) {
    if (m_showButtonHints)
        m_showButtonHints(CBHinweiseAnzeigen->isChecked());
}

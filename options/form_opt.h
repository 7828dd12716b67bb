#pragma once

// The options window. Its controls are the settings themselves: it offers the three
// check boxes as the option states that the stack reads when it acts; the hint switch
// and the column width are handed on when they change, and switching quoting or
// numbers-only rewrites the stored elements at once. Closing only hides the window;
// nothing is saved. Start-up hands it the stack and the hint switch (actOn); it knows
// no other window.

#include "stack/stack_ports.h"
#include "toolkit/form.h"

#include <functional>

namespace stack {
class StackColumn;
}

class QCheckBox;
class QLabel;
class QTimer;
class TSpeedButton;
class TSpinEdit;

class TFormOpt : public TForm, public OptionStates {
    Q_OBJECT
public:
    explicit TFormOpt(QWidget* parent = nullptr);
    ~TFormOpt() override;

    // Where the changes go: the stack's conversions and width, and the hint setting of
    // the window whose buttons show hints. Until then a change reaches nothing.
    void actOn(stack::StackColumn& stapel, std::function<void(bool)> showButtonHints);

    bool quoting() const override;
    bool numbersOnly() const override;
    bool popReturnsValue() const override;

    QCheckBox* CBAnfuehrungszeichen;
    QCheckBox* CBnurZahlen;
    QLabel* Label1;
    TSpinEdit* SpinEdit;
    QLabel* LAchtung;
    QTimer* Timer;
    TSpeedButton* SpBSchliessen;
    QCheckBox* CBPopRueckgabe;
    QCheckBox* CBHinweiseAnzeigen;

    void CBAnfuehrungszeichenClick(QObject* sender);
    void SpinEditChange(QObject* sender);
    void CBnurZahlenClick(QObject* sender);
    void TimerTimer(QObject* sender);
    void SpBSchliessenClick(QObject* sender);
    void CBHinweiseAnzeigenClick(QObject* sender);

private:
    void createControls();

    stack::StackColumn* m_stapel = nullptr;
    std::function<void(bool)> m_showButtonHints;
};

extern TFormOpt* FormOpt;

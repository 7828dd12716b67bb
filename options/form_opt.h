#pragma once

// The options window: its controls are bound to the options that start-up hands it, and
// show them as they stand. A change takes effect at once: whoever follows the options
// (the stack, the main window) acts on it. Closing only hides the window; nothing is
// saved. It knows no other window.

#include "toolkit/form.h"

class Options;
class QCheckBox;
class QLabel;
class QTimer;
class TSpeedButton;
class TSpinEdit;

class TFormOpt : public TForm {
    Q_OBJECT
public:
    explicit TFormOpt(Options& options, QWidget* parent = nullptr);
    ~TFormOpt() override;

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
    void CBPopRueckgabeClick(QObject* sender);

private:
    void createControls();
    void bindControls();

    Options& m_options;
};

extern TFormOpt* FormOpt;

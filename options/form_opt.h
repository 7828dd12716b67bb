#pragma once

// The options window. Its controls are the settings themselves: the main window reads
// the three check boxes when it acts, the hint switch and the column width are copied
// into the main window when they change, and switching quoting or numbers-only rewrites
// the stored elements at once. Closing only hides the window; nothing is saved. Every
// reaction is handed to the main window's stack; this window touches none of its controls.

#include "toolkit/form.h"

class QCheckBox;
class QLabel;
class QTimer;
class TSpeedButton;
class TSpinEdit;

class TFormOpt : public TForm {
    Q_OBJECT
public:
    explicit TFormOpt(QWidget* parent = nullptr);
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
    void loescheGaensefuesschen();
    void setzeGaensefuesschen();
    void SpinEditChange(QObject* sender);
    void CBnurZahlenClick(QObject* sender);
    void TimerTimer(QObject* sender);
    void SpBSchliessenClick(QObject* sender);
    void CBHinweiseAnzeigenClick(QObject* sender);

private:
    void createControls();
};

extern TFormOpt* FormOpt;

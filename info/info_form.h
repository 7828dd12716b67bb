#pragma once

// The info window: the program's name and purpose and a link to the maker's web site.
// It is made fresh each time it is asked for, shown modally and released when closed.

#include "toolkit/form.h"

class QFrame;
class QLabel;
class QMenu;
class QAction;
class TLinkLabel;
class TSpeedButton;

class TInfoForm : public TForm {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* myLabel1;
    TLinkLabel* myLabel2;
    TSpeedButton* SpBSchliessen;
    QMenu* PopupMenu1;
    QAction* Schlieen1;

    void FormCreate(QObject* sender);
    void myLabel2Click(QObject* sender);
    void SpBSchliessenClick(QObject* sender);

    // The program text as stored (line feed before carriage return) and the host name.
    static QString programText();
    static QString webAddress();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// Creates an info window and shows it modally; it is released once closed.
void showInfoWindow();

#include "info/info_form.h"

#include "toolkit/access_keys.h"
#include "toolkit/link_label.h"
#include "toolkit/shown_text.h"
#include "toolkit/speed_button.h"
#include "toolkit/stay_in_front.h"
#include "toolkit/web_address.h"
#include "turmlabor_settings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>

TInfoForm::TInfoForm(QWidget* parent) : TForm(BorderStyle::Dialog, parent) {
    setWindowTitle(QStringLiteral("Info"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(QStringLiteral("Schließen mit S oder Alt+S"));
    setClientSize(306, 200);

    Panel1 = new QFrame(client());
    Panel1->setGeometry(6, 6, 295, 139);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);

    myLabel1 = new QLabel(QStringLiteral("Programm-Name Version usw."), Panel1);
    myLabel1->setGeometry(6, 6, 283, 103);
    myLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    myLabel1->setWordWrap(true);
    // It takes the focus when the window opens, so a screen reader reads it out once,
    // after the window's title and how to close it; Tab then moves only between the
    // window's controls. As the panel's label it is not read again as part of the window.
    myLabel1->setFocusPolicy(Qt::NoFocus);
    myLabel1->setBuddy(Panel1);

    myLabel2 = new TLinkLabel(QStringLiteral("Internetadresse"), Panel1);
    myLabel2->setGeometry(18, 114, 259, 13);
    myLabel2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(myLabel2, &TLinkLabel::activated, this, [this] { myLabel2Click(myLabel2); });

    SpBSchliessen = new TSpeedButton(QStringLiteral("&Schließen"), client());
    SpBSchliessen->setGeometry(84, 162, 139, 25);
    connect(SpBSchliessen, &QToolButton::clicked, this,
            [this] { SpBSchliessenClick(SpBSchliessen); });

    PopupMenu1 = new QMenu(this);
    Schlieen1 = PopupMenu1->addAction(QStringLiteral("&Schließen"));
    connect(Schlieen1, &QAction::triggered, this, [this] { SpBSchliessenClick(Schlieen1); });

    FormCreate(this);
    fitToTexts();
    centreOnScreen();
}

QString TInfoForm::programText() {
    return QStringLiteral("Turmlabor ") + QString::fromUtf16(TURMLABOR_RELEASE) +
           QStringLiteral("\n\r\n\rEin Programm zur Demonstration der Prozeduren und "
                          "Funktionen des abstrakten Datentyps im Informatikunterricht\n\r\n\r"
                          "\n\r") +
           QString::fromUtf16(TURMLABOR_MAKER_LINE);
}

QString TInfoForm::webAddress() {
    return QString::fromUtf16(TURMLABOR_WEB_ADDRESS);
}

void TInfoForm::FormCreate(QObject*) {
    // Each stored line-feed/carriage-return pair ends one line on screen.
    const QString shown = withLineFeeds(programText());
    myLabel1->setText(shown);
    myLabel1->setAccessibleName(shown);
    myLabel2->setText(webAddress());
    myLabel2->setAccessibleName(webAddress());
}

void TInfoForm::myLabel2Click(QObject*) {
    // Like the shell call it stands for, a failure to open the address is not reported.
    openWebAddress(webAddress());
}

void TInfoForm::SpBSchliessenClick(QObject*) {
    close();
}

void TInfoForm::contextMenuEvent(QContextMenuEvent* event) {
    popUpMenu(PopupMenu1, event->globalPos());
    event->accept();
}

void TInfoForm::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    // A window that goes when it is closed goes when the program hides it too, unless it
    // is only being shown anew in front. A hide by the window system (a window manager's
    // minimise, which KWin and openbox offer whatever the window asks) is no closing:
    // the window stays, to come back in front as a message does.
    if (testAttribute(Qt::WA_DeleteOnClose) && !event->spontaneous() && !isComingBack(this))
        deleteLater();
}

void TInfoForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    myLabel1->setFocus(Qt::OtherFocusReason);
}

void showInfoWindow() {
    // It belongs to the window it was opened from, so the two stay together, and is
    // released once it is hidden, however it was closed.
    auto* window = new TInfoForm(dialogOwner());
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showModal();
}

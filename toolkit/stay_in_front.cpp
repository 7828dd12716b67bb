#include "toolkit/stay_in_front.h"

#include "toolkit/platform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void keepInFront(QWidget* modal, ComeBack how) {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, modal, [modal, how](QWindow* now) {
        if (!now || now == modal->windowHandle() || now->type() == Qt::Popup ||
            now->type() == Qt::ToolTip || QApplication::activeModalWidget() != modal)
            return;
        // Once the window system has finished moving the keyboard away.
        QTimer::singleShot(0, modal, [modal, how] {
            if (QApplication::activeModalWidget() != modal)
                return;
            if (how == ComeBack::ByShowingAnew && platform::activationIsOnlyAWish()) {
                modal->hide();
                modal->show();
                return;
            }
            modal->raise();
            modal->activateWindow();
        });
    });
}

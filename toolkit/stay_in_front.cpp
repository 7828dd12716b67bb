#include "toolkit/stay_in_front.h"

#include "toolkit/platform.h"

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

void keepInFront(QWidget* modal, ComeBack how) {
    // Once per window, however often it is shown modally.
    constexpr const char* kKept = "turmlaborKeptInFront";
    if (modal->property(kKept).toBool())
        return;
    modal->setProperty(kKept, true);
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

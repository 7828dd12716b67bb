#include "toolkit/stay_in_front.h"

#include "platform/platform.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// A window manager that offers to minimise a message (openbox, LXQt's) would hide it and
// leave only the window it blocks, which then takes no click and no key: the message
// comes straight back instead. Where the window it belongs to was minimised with it, both
// come back together when that window does.
class ComesBackFromMinimised : public QObject {
public:
    explicit ComesBackFromMinimised(QWidget* modal) : QObject(modal), m_modal(modal) {
        modal->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && m_modal->isMinimized())
            // Once the window manager has told the state of every window it minimised.
            QTimer::singleShot(0, m_modal, [modal = m_modal] {
                const QWidget* owner =
                    modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
                if (!modal->isMinimized() || QApplication::activeModalWidget() != modal ||
                    (owner && owner->isMinimized()))
                    return;
                modal->showNormal();
                modal->raise();
                modal->activateWindow();
            });
        return false;
    }

private:
    QWidget* m_modal;
};

} // namespace

constexpr const char* kComingBack = "turmlaborComingBack";

bool isComingBack(const QWidget* modal) {
    return modal->property(kComingBack).toBool();
}

void keepInFront(QWidget* modal, ComeBack how) {
    // Once per window, however often it is shown modally.
    constexpr const char* kKept = "turmlaborKeptInFront";
    if (modal->property(kKept).toBool())
        return;
    modal->setProperty(kKept, true);
    new ComesBackFromMinimised(modal);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, modal, [modal, how](QWindow* now) {
        if (!now || now == modal->windowHandle() || now->type() == Qt::Popup ||
            now->type() == Qt::ToolTip || QApplication::activeModalWidget() != modal)
            return;
        // Once the window system has finished moving the keyboard away.
        QTimer::singleShot(0, modal, [modal, how] {
            if (QApplication::activeModalWidget() != modal)
                return;
            if (how == ComeBack::ByShowingAnew && platform::activationIsOnlyAWish()) {
                modal->setProperty(kComingBack, true);
                modal->hide();
                modal->show();
                modal->setProperty(kComingBack, false);
                return;
            }
            modal->raise();
            modal->activateWindow();
        });
    });
}

void comeToFront(QWidget* window) {
    if (window->isVisible() && platform::activationIsOnlyAWish()) {
        window->setProperty(kComingBack, true);
        window->hide();
        showAsDesigned(window);
        window->setProperty(kComingBack, false);
        return;
    }
    showAsDesigned(window);
    window->raise();
    window->activateWindow();
}

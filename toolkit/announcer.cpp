#include "toolkit/announcer.h"

#include "toolkit/form.h"
#include "toolkit/toolkit_accessibility.h"
#include "toolkit/toolkit_events.h"

#include <QAccessible>
#include <QWidget>

namespace {

constexpr const char* kAnnouncerName = "turmlaborAnnouncer";

// Beside the window's controls, so a screen reader speaks the status alone and not the
// window around it again.
QWidget* announcerHost(QWidget* window) {
    if (auto* form = qobject_cast<TForm*>(window))
        return form->client();
    return window;
}

QWidget* existingAnnouncer(const QWidget* host) {
    return host->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
}

// Takes no room, no focus and no mouse; only its name and its appearing matter.
QWidget* announcerOf(QWidget* host) {
    if (QWidget* existing = existingAnnouncer(host))
        return existing;
    auto* announcer = new QWidget(host);
    announcer->setObjectName(QLatin1String(kAnnouncerName));
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setGeometry(0, 0, 0, 0);
    markAsNotification(announcer);
    return announcer;
}

} // namespace

void announceToScreenReaders(QWidget* window, const QString& status) {
    emit ToolkitEvents::instance().statusAnnounced(status);
    if (!window || !QAccessible::isActive())
        return;
    QWidget* announcer = announcerOf(announcerHost(window));
    announcer->hide();
    announcer->setAccessibleName(status);
    // Showing it again is what a screen reader hears, even for the same text twice.
    announcer->show();
}

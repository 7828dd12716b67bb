#include "app/services.h"

#include "toolkit/announcer.h"
#include "toolkit/message_dlg.h"

#include <QAccessible>
#include <utility>

void DialogMessenger::show(MessageKind kind, const QString& text) {
    MessageDlg(text, kind == MessageKind::Error ? MsgDlgType::Error : MsgDlgType::Information);
}

ScreenReaderAnnouncer::ScreenReaderAnnouncer(std::function<QWidget*()> window)
    : m_window(std::move(window)) {
}

bool ScreenReaderAnnouncer::listening() const {
    return QAccessible::isActive();
}

void ScreenReaderAnnouncer::announce(const QString& status) {
    announceToScreenReaders(m_window(), status);
}

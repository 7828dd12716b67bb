/*
 * Turns the stack's messages into message boxes and its statuses into screen reader announcements.
 */
#include "app/services.h"

#include "toolkit/announcer.h"
#include "toolkit/message_dlg.h"

#include <utility>

void DialogMessenger::show(MessageKind kind, const QString& text, std::function<void()> closed) {
    MessageDlg(text, kind == MessageKind::Error ? MsgDlgType::Error : MsgDlgType::Information,
               std::move(closed));
}

// Only stores the callback: Program makes this before its main window exists.
ScreenReaderAnnouncer::ScreenReaderAnnouncer(std::function<QWidget*()> window)
    : m_window(std::move(window)) {
}

void ScreenReaderAnnouncer::announce(const QString& status) {
    announceToScreenReaders(m_window(), status);
}

#pragma once

// The running program's message and announcement services: real message boxes, and
// statuses a screen reader speaks from the window the student works in. Start-up makes
// them; tests hand in their own.

#include "stack/stack_ports.h"

#include <functional>

class QWidget;

class DialogMessenger : public Messenger {
public:
    void show(MessageKind kind, const QString& text, std::function<void()> closed) override;
};

class ScreenReaderAnnouncer : public Announcer {
public:
    // window: where the statuses are spoken from, looked up when one is.
    explicit ScreenReaderAnnouncer(std::function<QWidget*()> window);
    void announce(const QString& status) override;

private:
    std::function<QWidget*()> m_window;
};

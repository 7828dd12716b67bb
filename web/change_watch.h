#pragma once

// In the browser: tells when what a user sees may have changed, so that the page's view
// of the windows is brought up to date then, and never while nothing happens. The browser's
// Qt switches its accessibility on only by a button of its own, which the page hides,
// so its update events never come; what changes the windows is a user's key, click or touch
// (and what the program does in answer, before the event loop is idle again), a window
// shown, hidden, moved, activated or renamed, and the keyboard moving. After each burst
// of those the watcher calls back once, when the pending events are done. Timers that
// only redraw (the blinking cursor) call nothing.

#include <QObject>
#include <functional>

class ChangeWatch : public QObject {
public:
    ChangeWatch(QObject* parent, std::function<void()> changed);

    // Calls back once the events now pending are done (for changes the page asked for).
    void soon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_changed;
    bool m_pending = false;
};

#pragma once

// What the toolkit's windows do that a view of them outside Qt must hear. The browser's
// page keeps such a view, for screen readers and the on-screen keyboard (web/); on the
// desktops nobody listens, since Qt's accessibility tells the screen reader itself.

#include <QObject>
#include <QString>

class ToolkitEvents : public QObject {
    Q_OBJECT

public:
    // The one object, made on first use.
    static ToolkitEvents& instance();

signals:
    // A window that was not modal has been hidden by the program: the window system gives
    // the keyboard to the window below; where none does, a listener may.
    void windowHidden();
    // A short status was announced to screen readers (toolkit/announcer.h).
    void statusAnnounced(const QString& status);
    // A message opened, with its caption and its text as a screen reader reads it; it
    // closed.
    void messageOpened(const QString& caption, const QString& text);
    void messageClosed();
};

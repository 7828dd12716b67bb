// What Linux and Windows share: a window system of their own that places menus and
// passes the keyboard on, and a screen reader that Qt's accessibility reaches.

#include "toolkit/platform.h"

#include <QLibraryInfo>
#include <QMenu>

namespace platform {

QString qtTextsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void popUpMenu(QMenu* menu, const QPoint& at) {
    menu->popup(at);
}

void windowHidden() {
}

// Qt's accessibility tells the screen reader (toolkit/announcer.h, the message's alert).
void announceStatus(const QString&) {
}
void messageOpened(const QString&, const QString&) {
}
void messageClosed() {
}

} // namespace platform

/*
 * Turns a bare host name into an http address for the desktop to open.
 */
#include "toolkit/web_address.h"

#include <QDesktopServices>
#include <QUrl>

bool openWebAddress(const QString& hostName) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(hostName);
    // A QUrl with only a scheme still counts as valid, so an empty host needs its own check.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches the addresses the program asks the desktop to open; no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

#pragma once

#include <QString>

// Asks the desktop to open http:// plus the given host name in the user's browser. Like
// the shell call it stands in for, it reports nothing; the result is only returned for
// callers that want to know.
bool openWebAddress(const QString& hostName);

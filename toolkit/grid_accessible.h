#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// Makes the string grid readable by assistive technology: the grid is a list whose
// items are its cells, each named by its text. Installed with the toolkit's other
// accessibility (installToolkitAccessibility).
QAccessibleInterface* gridAccessibleFactory(const QString& className, QObject* object);

/*
 * Hands start-up to the platform layer before and after the application object is built.
 */
#include "toolkit/toolkit_setup.h"

#include "platform/platform.h"
#include "toolkit/contrast.h"
#include "toolkit/toolkit_accessibility.h"

#include <QApplication>

void prepareToolkit(const QString& runningMark) {
    platform::prepareApplication(runningMark);
}

void setUpToolkit() {
    useContrastStyle();
    installToolkitAccessibility();
    // qApp is null before then.
    platform::setUpApplication(qApp);
}

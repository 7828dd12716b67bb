#include "toolkit/toolkit_setup.h"

#include "toolkit/contrast.h"
#include "toolkit/session_bus.h"
#include "toolkit/toolkit_accessibility.h"

void prepareToolkit() {
    useOnlyARunningSessionBus();
}

void setUpToolkit() {
    useContrastStyle();
    installToolkitAccessibility();
}

/*
 * Holds the shared signal object in a function-local static, so senders and listeners meet.
 */
#include "toolkit/toolkit_events.h"

ToolkitEvents& ToolkitEvents::instance() {
    static ToolkitEvents events;
    return events;
}

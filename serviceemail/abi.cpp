// The library's exports: the interface version and the making and releasing of objects.
#include "platform/clock.h"
#include "platform/ui.h"
#include "serviceemail/email.h"
#include "serviceemail/service.h"

#define SERVICE_EXPORT __attribute__((visibility("default")))

extern "C" {

SERVICE_EXPORT int KorvaneService_InterfaceVersion(void) { return cnc::emailinterfaceversion; }

SERVICE_EXPORT cnc::Email* KorvaneService_CreateEmail(const cnc::ServiceHost* host) {
    // The library talks to the host's window system and clock, not to copies of its own.
    if (host && host->ui) cnc::setui(host->ui);
    if (host && host->clock) cnc::setclock(host->clock);
    try {
        return cnc::createemail();
    } catch (...) {
        return nullptr;
    }
}

SERVICE_EXPORT void KorvaneService_ReleaseEmail(cnc::Email* email) { cnc::releaseemail(email); }
}

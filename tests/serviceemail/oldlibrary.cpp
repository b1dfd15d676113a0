// A service library of an older interface version: hosts must refuse it before using it.
#include <cstdlib>

#include "serviceemail/email.h"

extern "C" {
int KorvaneService_InterfaceVersion(void) { return cnc::emailinterfaceversion - 1; }
cnc::Email* KorvaneService_CreateEmail(const cnc::ServiceHost*) { std::abort(); }
void KorvaneService_ReleaseEmail(cnc::Email*) {}
}

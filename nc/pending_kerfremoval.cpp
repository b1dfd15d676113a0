// LEAST FORM of countkerflayers, which the nest output and automatic pathing call after a kerf
// offset: it does nothing yet. Kerf removal drops its source geometry by a routine of its own.
#include "core/registers.h"
#include "nc/ncroutines.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void countkerflayers() {}

}  // namespace cnc

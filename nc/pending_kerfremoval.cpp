// LEAST FORM of kerf removal: countkerflayers only, which does nothing yet. Left out: the
// kerf removal command and `initpathtable`.
#include "core/registers.h"
#include "nc/ncroutines.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void countkerflayers() {}

}  // namespace cnc

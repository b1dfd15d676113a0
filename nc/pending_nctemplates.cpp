// LEAST FORM of the NC code templates until NC program generation builds them: fillcodes
// leaves the code text in `strreg2` as it is (no placeholder is replaced).
#include "nc/nc.h"

namespace cnc {

void fillcodes() {}

}  // namespace cnc

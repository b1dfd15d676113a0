// LEAST FORM of the saved path state, until it is built: savepathstate keeps no copy of the
// path parameters, which nothing reads back yet.
#include "nctools/pathstate.h"

namespace cnc {

void savepathstate() {}

}  // namespace cnc

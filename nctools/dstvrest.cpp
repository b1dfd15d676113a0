// The one-step entry of the part loader to the plate reader.
#include "ncread/ncread.h"
#include "nctools/nctoolsroutines.h"

namespace cnc {

void dstvrest() { readdstv(); }

}  // namespace cnc

/*
 * Declares resetlinestore beside the shared nctools headers and defines nothing itself.
 */
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"

namespace cnc {


void resetlinestore();

}  // namespace cnc

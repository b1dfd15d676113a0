// LEAST FORM until bevel cutting is built: calcbevelpaths does nothing and pathhasbevel
// answers 0. Left out: every bevel pass of a path.
#include "core/registers.h"
#include "paths/pipeline.h"
#include "core/corestate.h"

namespace cnc {

void calcbevelpaths(int16_t) {}
void pathhasbevel() { core.answerflag = 0; }

}  // namespace cnc

#include "paths/platebreakups.h"

namespace cnc {

void resetbreakupregisters() {
    breakuppoints.fill(breakuppoint{});
    breakupcount = 0;
    breakupsfound = 0;
    edgestartpath = 0;
}

}  // namespace cnc

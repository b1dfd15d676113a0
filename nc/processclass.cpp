// What the path steps ask of a process: does it cut, and does it want a kerf.

#include "core/registers.h"
#include "nc/processtable.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {

void iscutprocess(int16_t process) {
    core.answerflag = processexists(process) && iscuttingclass(nc.processclass[static_cast<std::size_t>(process)]) ? 1 : 0;
}

int16_t classifyprocess() {
    const int16_t c = processexists(nc.currentprocess) ? nc.processclass[static_cast<std::size_t>(nc.currentprocess)] : 0;
    nc.nokerfflag = c == 0 || c == 6 || ispointclass(c) ? 1 : 0;
    nc.pointprocessflag = ispointclass(c) ? 1 : 0;
    return c;
}

}  // namespace cnc

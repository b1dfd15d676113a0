#include <string>

#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc {

void reportncerror() {
    const std::string block = core.qntext;
    const bool warning = ncread.ncr.warnflag != 0;
    ncread.ncr.warnflag = 0;
    if (!gfx.plotsuppress) {
        countncerror(ncread.ncr.errorcount);
        core.statusflag = 1;
        return;
    }
    const std::string kind = warning ? msg(37, 19, "Warning") : msg(160, 4, "Error");
    const std::string marker = "? " + kind + " ";
    const std::string blockline = block + msg(88, 2, "  Block #") + numbertext(ncread.ncr.NL);
    const std::size_t cursor = ncread.ncr.instrpos > 0 ? static_cast<std::size_t>(ncread.ncr.instrpos) : 0;
    if (ncread.ncw.nclisting) {
        if (ncread.nclistingsink) {
            ncread.nclistingsink(numbertext(ncread.ncr.NL) + std::string(20, ' ') + blockline);
            ncread.nclistingsink(std::string(cursor + 19, ' ') + marker + "\t" + uis.strreg2);
        }
    } else {
        core.qntext = blockline;
        qn(5);
        core.qntext = std::string(cursor, ' ') + uis.strreg2;
        qn(5);
    }
    if (!warning) {
        countncerror(ncread.ncr.errorcount);
        core.statusflag = 1;
    }
    core.qntext = block;
}

}  // namespace cnc

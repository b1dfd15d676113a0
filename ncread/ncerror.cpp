#include <algorithm>
#include <string>

#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Characters of a bad block shown with its error: enough to find it in the program, while a
// line of a binary file or one of thousands of characters does not flood the screen. Bytes a
// terminal would take as its own controls are shown as "?".
// The error's own text may quote the block too.
constexpr std::size_t shownblockchars = 80, shownerrorchars = 160;

std::string shownblock(const std::string& block, std::size_t most = shownblockchars) {
    std::string shown = block.substr(0, most);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    if (block.size() > most) shown += "...";
    return shown;
}

}  // namespace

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
    const std::size_t cursor = ncread.ncr.instrpos > 0 ? static_cast<std::size_t>(ncread.ncr.instrpos) : 0;
    if (ncread.ncw.nclisting) {
        // The listing is the program's own record: its block stands whole.
        const std::string blockline = block + msg(88, 2, "  Block #") + strwhole(ncread.ncr.NL);
        if (ncread.nclistingsink) {
            ncread.nclistingsink(strwhole(ncread.ncr.NL) + std::string(20, ' ') + blockline);
            ncread.nclistingsink(std::string(cursor + 19, ' ') + marker + "\t" + uis.strreg2);
        }
    } else {
        // On the screen the mark under the block points into the part shown.
        core.qntext = shownblock(block) + msg(88, 2, "  Block #") + strwhole(ncread.ncr.NL);
        qn(5);
        core.qntext = std::string(std::min(cursor, shownblockchars), ' ') + shownblock(uis.strreg2, shownerrorchars);
        qn(5);
    }
    if (!warning) {
        countncerror(ncread.ncr.errorcount);
        core.statusflag = 1;
    }
    core.qntext = block;
}

}  // namespace cnc

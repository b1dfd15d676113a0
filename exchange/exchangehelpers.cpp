// Helpers the drawing readers and writers share.
#include "exchange/exchangehelpers.h"
#include "exchange/extensions.h"

#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "paths/pathregisters.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {

// The origin is taken off before the turn. rotatexy turns vectorreg by the rotation in force,
// which the caller has to set beforehand.
void toplatecoords(float& x, float& y) {
    core.vectorreg = {x - exch.camorigin.x, y - exch.camorigin.y};
    rotatexy();
    x = core.vectorreg.x;
    y = core.vectorreg.y;
}

// Turns first and adds the origin afterwards. It undoes toplatecoords only if the rotation has
// been set to the opposite angle in between, as both turn the same way.
void fromplatecoords(float& x, float& y) {
    core.vectorreg = {x, y};
    rotatexy();
    x = exch.camorigin.x + core.vectorreg.x;
    y = exch.camorigin.y + core.vectorreg.y;
}

void subtractorigin(float& x, float& y) {
    core.vectorreg = {x - exch.camorigin.x, y - exch.camorigin.y};
    x = core.vectorreg.x;
    y = core.vectorreg.y;
}

void appendline() {
    core.radiusreg = 0;
    newentity();
    // Without room for a new entity nothing may be written, since NLS would still point at an
    // existing one.
    if (core.statusflag) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e = entityrecord{};
    e.kind = 1;
    // The start and end registers are the current entity's points.
    e.x1 = core.entx1;
    e.y1 = core.enty1;
    e.x2 = core.entx2;
    e.y2 = core.enty2;
}

void showentitycount() {
    int16_t n = core.DWG1.NLS;
    // Shows the count at 1, 501, 1001 and so on, and only once for each, even if called again
    // before the next entity is added.
    if (n % 500 != 1 || n == exch.lastentitycount) return;
    std::string kept = core.qntext;
    core.strreg.clear();
    core.qntext = strsingle(static_cast<float>(n));
    qn(5);
    core.qntext = kept;
    exch.lastentitycount = n;
}

// Closes the gap by copying entities down: dropping 3 of 10 moves 4 to 1 and 10 to 7, leaving 7.
// The ascending order reads each entity before it is overwritten.
void dropleadingentities(int16_t n) {
    if (n <= 0 || core.DWG1.NLS <= 0) return;
    if (n > core.DWG1.NLS) n = core.DWG1.NLS;
    int16_t remaining = static_cast<int16_t>(core.DWG1.NLS - n);
    for (int16_t i = 1; i <= remaining; ++i) {
        entityrecord& to = core.DWG1.entities[i];
        const entityrecord& from = core.DWG1.entities[i + n];
        to.erasemark = from.erasemark;
        to.x1 = from.x1;
        to.y1 = from.y1;
        to.x2 = from.x2;
        to.y2 = from.y2;
        to.xc = from.xc;
        to.yc = from.yc;
        to.kind = from.kind;
        to.block = from.block;
        to.path = from.path;
        to.textno = from.textno;
        to.text = from.text;
        to.layer = from.layer;
        to.feedrate = from.feedrate;
        to.percent = from.percent;
        to.weldjoint = from.weldjoint;
    }
    // Block records refer to entities by number, and those numbers no longer hold after the shift.
    core.DWG1.blockcount = 0;
    core.DWG1.NLS = remaining;
    core.NL = remaining;
}

void reportentities() {
    if (core.DWG1.blockcount <= 0 || !core.DWG1.blocks.valid(core.DWG1.blockcount)) return;
    const blockrecord& b = core.DWG1.blocks[core.DWG1.blockcount];
    // Last entity of the last block: first 21 with 10 entities gives 30. Of 50 entities, 20
    // remain, and the 30 before them are dropped.
    int n = b.firstentity + b.entitycount - 1;
    if (n > core.DWG1.NLS) n = core.DWG1.NLS;
    if (n < 0) n = 0;
    int remaining = core.DWG1.NLS - n;
    core.qntext = strsingle(static_cast<float>(remaining)) + msg(33, 97, " Entities");
    qn(5);
    dropleadingentities(static_cast<int16_t>(n));
}

void iscutoperation() { iscutprocess(nc.currentprocess); }

void findextension(const std::string& name, int16_t& position) {
    position = 0;
    std::size_t slash = name.find_last_of("\\/");
    std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    if (slash != std::string::npos && slash + 1 >= name.size()) return;
    std::size_t dot = name.rfind('.');
    // A dot inside a folder name is no extension: "C:\a.b\part" gives 0, while "part.dxf" gives 5.
    if (dot == std::string::npos || dot < from) return;
    position = static_cast<int16_t>(dot + 1);
}

void findprocess() {
    exch.markprocess = 0;
    for (int16_t p = 1; p <= nc.processcount && p <= processtablesize; ++p) {
        // The marking layer's name may stand anywhere in the process name; the lowest matching
        // number wins.
        if (nc.processname[static_cast<std::size_t>(p)].find(settings.markinglayer) != std::string::npos) {
            exch.markprocess = p;
            return;
        }
    }
}

std::string withextension(std::string name, const std::string& extension) {
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + extension;
}

// Both names come from fullpathreg, which must hold the drawing's path by now.
void setcamname() {
    exch.camname = withextension(core.fullpathreg, ".CAM");
    exch.camfile = exch.camname;
}

}  // namespace cnc

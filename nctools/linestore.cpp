// The line store (the program text, one line per block) and the plot state store (the
// plotting state after each line, so plotting can restart at any line).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "config/controltraits.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "ncread/ncreadstate.h"
#include "ncread/ncreadtools.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "platform/ui.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/title.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Allocates one block more than the capacity, so a line number from 1 up indexes the store
// directly and block 0 stays unused. Text held before is dropped, because assign rebuilds the
// whole vector.
void create() {
    nctools.linecapacity = std::clamp<int32_t>(nctools.linecapacity, linestorecapacity, linestorelimit);
    nctools.linestore.assign(static_cast<std::size_t>(nctools.linecapacity) + 1, std::string());
    nctools.nlines = 0;
    nctools.linechars = 0;
    nctools.highestreplaced = 0;
    nctools.linestoreready = true;
}

// Blocks between nlines and the capacity exist but hold no line, so the range test uses nlines and
// not the vector size.
bool stored(int32_t n) { return n >= 1 && n <= nctools.nlines; }

std::string& line(int32_t n) { return nctools.linestore[static_cast<std::size_t>(n)]; }

// qn(7) runs before statusflag is raised, so the flag is set whatever the message call does to it.
// A caller that can carry on after the message clears the flag itself, as restorestate does.
void refuse(std::string text) {
    core.qntext = std::move(text);
    qn(7);
    core.statusflag = 1;
}

void store(const std::string& text, int32_t n, int16_t& status) {
    if (n == 0 || n == nctools.nlines + 1) {
        if (nctools.nlines >= nctools.linecapacity) {
            refuse(msg(119, 3, "Requested ") + strwhole(nctools.nlines) + ">" + strwhole(nctools.linecapacity));
            status = 1;
            return;
        }
        line(++nctools.nlines) = text;
        nctools.linechars += static_cast<int32_t>(text.size());
    } else if (stored(n)) {
        // Must run before the text is overwritten, since it needs the old length: a 12-character
        // line replaced by one of 9 lowers linechars by 3.
        nctools.linechars += static_cast<int32_t>(text.size()) - static_cast<int32_t>(line(n).size());
        line(n) = text;
        nctools.highestreplaced = std::max(nctools.highestreplaced, n);
    } else {
        refuse(msg(15, 6, "Line ") + strwhole(n) + msg(119, 2, " exceeds storage ") + strwhole(nctools.nlines));
        status = 1;
    }
}

// n is the caller's own variable used as the loop counter, so it comes back as nlines + 1.
void listlines(int32_t& n) {
    const std::string kept = core.qntext;
    showlistfull();
    ui().showform(listform());
    core.qntext = msg(119, 1, " Number of lines ") + strwhole(nctools.nlines);
    listline();
    for (n = 1; n <= nctools.nlines; ++n) {
        std::string number = inttext(n);
        // Pads to nine columns and keeps at least one blank: a two-character number gets seven
        // blanks, a nine-character one still gets one.
        number.resize(std::max<std::size_t>(number.size() + 1, 9), ' ');
        core.qntext = number + line(n);
        listline();
    }
    showwaiting();
    ui().hideform(listform());
    core.qntext = kept;
}

}  // namespace

// Unlike function 7 of storeline this also drops the ready flag and puts the capacity back to its
// default, so a size asked for earlier does not carry over.
void resetlinestore() {
    nctools.linestore.clear();
    nctools.linestore.shrink_to_fit();
    nctools.linestoreready = false;
    nctools.nlines = 0;
    nctools.linechars = 0;
    nctools.linereg = 0;
    nctools.highestreplaced = 0;
    nctools.linecapacity = linestorecapacity;
}

// The function codes are 1 store, 2 fetch into text, 3 delete line n, 4 start an empty store, 5
// swap lines n and m, 7 release the memory and 8 list. status is set to 1 on failure and otherwise
// left as it came.
void storeline(int16_t function, std::string& text, int32_t& n, int32_t& m, int16_t& status) {
    // Tested before the store is created, so a fetch, delete or swap on an empty store fails
    // without allocating anything.
    if ((function == 2 || function == 3 || function == 5) && (!stored(n) || (function == 5 && !stored(m)))) {
        status = 1;
        return;
    }
    if (function == 4) {
        create();
        return;
    }
    if (function == 7) {
        // The ready flag stays: the next user initialises first.
        nctools.linestore.clear();
        nctools.linestore.shrink_to_fit();
        nctools.nlines = 0;
        nctools.linechars = 0;
        return;
    }
    // The second test is needed after function 7, which empties the vector while the ready flag
    // stays true.
    if (!nctools.linestoreready || nctools.linestore.empty()) create();
    switch (function) {
        case 1:
            store(text, n, status);
            nctools.linereg = nctools.nlines;
            break;
        case 2: text = line(n); break;
        case 3:
            nctools.linechars -= static_cast<int32_t>(line(n).size());
            std::move(nctools.linestore.begin() + n + 1, nctools.linestore.begin() + nctools.nlines + 1,
                      nctools.linestore.begin() + n);
            // The last block was moved from or is the deleted line itself, so it is emptied before
            // the count drops.
            line(nctools.nlines).clear();
            if (--nctools.nlines == 0) nctools.linechars = 0;
            nctools.linereg = nctools.nlines;
            break;
        case 5: std::swap(line(n), line(m)); break;
        case 8: listlines(n); break;
        default: break;
    }
}

// ---------------------------------------------------------------- plot state store

namespace {

// Returns early when the store exists, so neststor can call this on entry without losing saved
// states.
void createstates() {
    if (nctools.plotstateready && !nctools.plotstates.empty()) return;
    nctools.plotstatecapacity = std::clamp<int32_t>(nctools.plotstatecapacity, plotstatedefault, linestorelimit);
    nctools.plotstates.assign(static_cast<std::size_t>(nctools.plotstatecapacity) + 1, plotstate());
    nctools.highestslot = 0;
    nctools.plotstateready = true;
}

int16_t sign(int16_t v) { return static_cast<int16_t>(v > 0 ? 1 : v < 0 ? -1 : 0); }

// A process number outside the table counts as a point process, which also keeps the table lookup
// in range.
bool pointprocess(int16_t p) {
    if (p < 1 || p > processcapacity) return true;
    const int16_t c = nc.processclass[static_cast<std::size_t>(p)];
    return c == 0 || c == 8;
}

void savestate(int32_t slot) {
    // A read sized the store for its program; a slot past even the limit is not kept.
    if (slot < 1 || slot > linestorelimit) return;
    if (slot > nctools.plotstatecapacity) {
        // Doubling keeps growth rare when slots arrive in order. From a capacity of 1000, slot
        // 1001 gives 2000 and slot 5000 gives 5000, both capped at the limit; resize keeps the
        // states already saved.
        nctools.plotstatecapacity = std::min<int32_t>(std::max<int32_t>(slot, nctools.plotstatecapacity * 2), linestorelimit);
        nctools.plotstates.resize(static_cast<std::size_t>(nctools.plotstatecapacity) + 1);
    }
    plotstate& r = nctools.plotstates[static_cast<std::size_t>(slot)];
    r.x = core.preg.x;
    r.y = core.preg.y;
    r.qx = core.qreg.x;
    r.qy = core.qreg.y;
    r.arcdir = core.ic;
    r.ncopkind = nc.movekind;
    r.process = nc.currentprocess;
    r.selected = ncread.ncr.selprocess;
    r.kerf = ncread.ncr.kerfvalue;
    r.programmedfeed = nc.feedrate;
    r.kerfside = sign(ncread.modals[5]);
    r.text = nctools.entitytext;
    r.value = nctools.entityvalue;
    nctools.highestslot = std::max(nctools.highestslot, slot);
    // Runs after the record is filled, so the slot keeps the real process number even when a point
    // process is then set to 0 for the pen.
    if (nc.currentprocess != nctools.penprocess) {
        if (nc.currentprocess != 0 && pointprocess(nc.currentprocess)) nc.currentprocess = 0;
        setmovepen();
        nctools.penprocess = nc.currentprocess;
    }
}

// A slot above the highest one saved restores a default plotstate and clears the status flag
// again, so the caller gets a message but no failure. The caller has to rule out slots below 1.
void restorestate(int32_t slot) {
    plotstate r;
    if (slot > nctools.highestslot) {
        refuse("#" + strwhole(slot) + " > " + strwhole(nctools.highestslot) + msg(101, 12, " stored"));
        core.statusflag = 0;
    } else {
        r = nctools.plotstates[static_cast<std::size_t>(slot)];
    }
    core.preg = {r.x, r.y};
    core.qreg = {r.qx, r.qy};
    core.ic = r.arcdir;
    nc.movekind = r.ncopkind;
    nc.currentprocess = r.process;
    ncread.ncr.selprocess = r.selected;
    ncread.ncr.kerfvalue = r.kerf;
    nc.feedrate = r.programmedfeed;
    ncread.modals[5] = r.kerfside;
    nctools.entitytext = r.text;
    nctools.entityvalue = r.value;
    const int16_t t = settings.currentcontrol;
    // Rebuilds the motion modal from the restored state: 0 without a process, 1 for move kind 2,
    // and for kind 5 either 2 or 3 by the arc direction. Other kinds leave the modal as it was.
    if (!isessimotion(t)) {
        ncread.ncr.wordletter = "G";
        if (nc.currentprocess == 0) ncread.modals[1] = 0;
        else if (nc.movekind == 2) ncread.modals[1] = 1;
        else if (nc.movekind == 5) ncread.modals[1] = static_cast<int16_t>(core.ic == 1 ? 2 : 3);
    }
}

}  // namespace

void neststor(int16_t function, int32_t slot) {
    // Handled ahead of createstates, which would otherwise allocate a store just to release it.
    if (function == 6) {
        nctools.plotstates.clear();
        nctools.plotstates.shrink_to_fit();
        nctools.plotstateready = false;
        nctools.highestslot = 0;
        nctools.plotstatecapacity = plotstatedefault;
        return;
    }
    createstates();
    switch (function) {
        case 0: refuse(msg(104, 1, "Illegal call to neststor with nstore=0")); break;
        case 1: savestate(slot); break;
        case 2:
            if (slot >= 1) restorestate(slot);
            break;
        case 5: {
            // The second slot of the swap comes from ncr.instrpos, so the caller sets that first.
            // A pair with either slot out of range is ignored.
            const int32_t a = slot, b = ncread.ncr.instrpos;
            if (a >= 1 && b >= 1 && a <= nctools.plotstatecapacity && b <= nctools.plotstatecapacity)
                std::swap(nctools.plotstates[static_cast<std::size_t>(a)], nctools.plotstates[static_cast<std::size_t>(b)]);
            break;
        }
        default: break;
    }
}

}  // namespace cnc

// The NC program plot: every block of the stored program (or, converting a plain file, of the
// open file) goes through the control's interpreter, which draws its motions; the pass stops
// for the trace, watches the process changes and the reader's error count.
#include "graphics/ncplotfile.h"
#include "config/controltraits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncprogram.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nesting/nesting.h"
#include "nesting/plates/plates.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestrun.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Reader errors let pass before the pass stops in nest mode or the limit is noted.
constexpr int16_t errorlimit = 50;
// Blocks between window refreshes.
constexpr int32_t refreshblocks = 1000;
// Blocks a redraw draws before it gives way to a waiting drag step.
constexpr int32_t dragblocks = 50;

bool camprogram() { return uppertext(nctools.progname).find(".CAM") != std::string::npos; }

bool converting() { return ncread.ncr.translating != 0; }

// A cutting process: class above 1, not text, not drill or punch.
bool cutting(int16_t process) {
    if (process <= 0 || process >= static_cast<int16_t>(nc.processclass.size())) return false;
    const int16_t c = nc.processclass[static_cast<std::size_t>(process)];
    return c > 1 && c != 6 && (c < 8 || c > 10);
}

std::string processname(int16_t process) {
    if (process < 0 || process >= static_cast<int16_t>(nc.processname.size())) return std::string();
    return nc.processname[static_cast<std::size_t>(process)];
}

void outputtext(const std::string& text) {
    uis.dirpart = text;
    ncoutputstep(2);
}

struct passstate {
    int16_t lastprocess = 0;
    bool firstcutseen = false;
    bool platedone = false;
    bool ended = false;     // the pass is over
    bool noclose = false;   // ... without the closing check
};

// Process-start output: the kerf side and the process switched on for the builder; the first
// cut of the pass is noted in every case.
void processstart(passstate& s) {
    if (camprogram()) return;
    const int16_t p = nc.currentprocess;
    if (settings.inputfiletype == 1 && gfx.nestplot && converting() && p != 0) {
        const int16_t side = ncread.modals[5];
        if (side == 1) outputtext("KERF RIGHT");
        else if (side == -1) outputtext("KERF LEFT");
        outputtext(processname(p) + " ON");
    }
    if (!s.firstcutseen && cutting(p)) {
        s.firstcutseen = true;
        gfx.firstcut = core.penpos;
    }
}

void processend() {
    if (!((settings.inputfiletype == 1 || camprogram()) && gfx.nestplot && converting())) return;
    if (nc.currentprocess != 0) {
        outputtext(processname(nc.currentprocess) + " OFF");
        nc.currentprocess = 0;
    }
    outputtext("KERF OFF");
}

std::string blockline() { return core.qntext; }

// A popup whose proposed item (Enter) is defaultanswer.
void popup() {
    ui().setpopuppreselected(uis.defaultanswer);
    qn(9);
    ui().setpopuppreselected(0);
}

// The block, where the pen is, in the program's units; the pen shown there.
void blockinformation() {
    const std::string line = blockline();
    core.qntext = "  Next block .." + line;
    qn(5);
    const float unit = ncread.modals[6] == 1 ? 25.4f : 1.0f;
    std::string text = "Block " + inttext(ncread.ncr.NL) + " Position..   X" + strsingle(core.penpos.x / unit) + "  Y" +
                       strsingle(core.penpos.y / unit);
    if (isrouter(settings.currentcontrol)) text += "  Z" + strsingle(ncread.ncr.penZ / unit);
    setsupportmsg(text, true);
    const vector2 pen = core.penpos, last = nctools.lastpos;
    gio(1);
    core.penpos = pen;
    nctools.lastpos = last;
    core.qntext = line;
}

// The trace menu; false when the pass ends.
bool tracemenu() {
    const std::string line = blockline();
    const vector2 pen = core.penpos, last = nctools.lastpos;
    uis.strreg2 = "Next block .. " + line;
    core.qntext = "Trace%Continue/Abort plot/Trace ON/";
    popup();
    const int16_t choice = core.cancelflag ? 0 : uis.choicereg;
    core.cancelflag = 0;
    core.penpos = pen;
    nctools.lastpos = last;
    gio(1);
    core.LT = 3;
    plotncmove();
    core.qntext = line;
    if (choice == 0 || choice == 2) return false;
    if (choice == 1) {
        gfx.traceon = 0;
    } else {
        gfx.PLOTAREA.keypreview = true;
        gfx.PLOTAREA.persistentredraw = true;
        gfx.traceon = 1;
    }
    return true;
}

// Waits for a click or a key of the NC editor; with nobody there the wait answers Escape.
void tracewait() {
    const int kept = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 13;
    while (gfx.tracekey == 0) {
        const bool attended = ui().attended();
        processwindowevent();
        if (!attended && gfx.tracekey == 0) {
            ui().unanswered("key");
            gfx.keycode = 27;
            break;
        }
    }
    gfx.PLOTAREA.mousepointer = kept;
}

// Step D: whether the block is to be processed; s.ended when the pass ends here.
bool tracestep(passstate& s) {
    gfx.tracekey = 0;
    const bool incomment = ncread.ncr.bracecomment != 0;
    if (gfx.tracefrom == 0 || ncread.ncr.NL != gfx.tracefrom || incomment) {
        if (gfx.traceon) tracewait();
        if (gfx.keycode != 27) return true;
        gfx.keycode = 0;
        if (nctools.verifystate != 0) {
            s.ended = true;
            return false;
        }
        uis.defaultanswer = 1;
    } else {
        blockinformation();
        uis.defaultanswer = 3;
    }
    if (!tracemenu()) {
        s.ended = true;
        return false;
    }
    return true;
}

// The plate of a handed-over program, or of a placed plate, once before the first block.
void drawplateonce(passstate& s) {
    if (s.platedone || !core.plotmode) return;
    s.platedone = true;
    const float x = model().curnest.originx, y = model().curnest.originy;
    const bool placed = std::fabs(x) > core.tolerance || std::fabs(y) > core.tolerance;
    const bool handed = nctools.chainmode != 0 && !camprogram() && gfx.ncnestflag == 1 && model().curnest.platelength > 0;
    if (!handed && !placed) return;
    const int32_t keptnl = ncread.ncr.NL;
    const std::string line = core.qntext;
    drawplate();
    if (placed) {
        core.penpos = nctools.lastpos = {x, y};
        core.LT = 5;
        plotncmove();
    }
    ncread.ncr.NL = keptnl;
    core.qntext = line;
}

// The process change between two blocks: the end output for a process switched off, the start
// output for one switched on.
void processchange(passstate& s) {
    if (nc.currentprocess == s.lastprocess) return;
    if (nc.currentprocess == 0) {
        const int16_t now = nc.currentprocess;
        nc.currentprocess = s.lastprocess;
        processend();
        nc.currentprocess = now;
    } else {
        processstart(s);
    }
    if (!converting()) s.lastprocess = nc.currentprocess;
}

// The nest display keeps each block's move in the plot state store: the move is taken from
// there and plotted in the pen of its kind, without the interpreter.
void nestmove(passstate& s, int32_t slot) {
    if (!converting()) s.lastprocess = nc.currentprocess;
    neststor(2, slot);
    processchange(s);
    setmovepen();
    plotmove();
}

// During a drag in the nesting program a redraw that has drawn more than 50 blocks gives way
// to the drag step waiting, so the picture follows the pointer.
bool givewaytodrag(int32_t drawn) {
    return core.nestmode && gfx.leftdrag != 0 && !gfx.PLOTAREA.persistentredraw && core.pendingmenu == 19 && drawn > dragblocks;
}

// Step P for one block.
void processblock(passstate& s) {
    if (!converting()) s.lastprocess = nc.currentprocess;
    interp(1);
    drawplateonce(s);
    processchange(s);
    if (gfx.errorlimitpassed == 0 && ncread.ncr.errorcount > errorlimit) {
        if (core.nestmode) {
            core.qntext = "Too many errors";
            qn(7);
            s.ended = s.noclose = true;
            return;
        }
        gfx.errorlimitpassed = 1;
    }
    if (ncread.ncr.programend) s.ended = true;
}

// Z: the end of the pass.
void endpass(const passstate& s) {
    nctools.programend = core.penpos;
    if (nctools.ncprogramfile && nctools.plotsource == 0) {
        std::fclose(nctools.ncprogramfile);
        nctools.ncprogramfile = nullptr;
    }
    if (s.noclose) return;
    if (ncread.ncr.bracecomment != 0) {
        core.qntext = "*ERROR* unterminated comment";
        qn(5);
        core.statusflag = 1;
        countncerror(ncread.ncr.errorcount);
    }
    gfx.keycode = 0;
    processend();
    blockendbuild();
}

// Reads one line of the open program into dirpart; false at its end.
bool nextfileline() {
    if (!nctools.ncprogramfile) return false;
    std::string line;
    for (;;) {
        const int c = std::fgetc(nctools.ncprogramfile);
        if (c == EOF) {
            if (line.empty()) return false;
            break;
        }
        if (c == '\n') break;
        if (c != '\r') line.push_back(static_cast<char>(c));
    }
    uis.dirpart = line;
    ++gfx.ncfilelines;
    return true;
}

}  // namespace

bool ncplotapplies() {
    if (core.cadmode || !core.plotmode) return false;
    return !(core.nestmode && settings.inputfiletype != 0);
}

void readncline(int16_t mode) {
    if (mode == 0) {
        gfx.ncfilelines = 0;
        return;
    }
    int32_t d = ncread.ncr.NL - gfx.ncfilelines;
    if (d < 0) {
        if (nctools.ncprogramfile) std::fclose(nctools.ncprogramfile);
        nctools.ncprogramfile = std::fopen(nctools.progname.c_str(), "rb");
        gfx.ncfilelines = 0;
        d = ncread.ncr.NL;
    }
    // Bounded by the distance to NL: each round reads one line or stops at the end.
    for (; d >= 1; --d)
        if (!nextfileline()) break;
}

void plotpass(int16_t) {
    passstate s;
    gfx.clickflag = 0;
    // Only a key pressed during the pass stops it: the Escape that answered the wait before
    // it, or closed a window, is not this pass's.
    gfx.keycode = 0;
    gfx.firstcut = {};
    const bool fromfile = converting() && nctools.chainmode == 0 && !core.cadmode && !camprogram();
    if (fromfile) {
        nctools.plotsource = 0;
        openprogram();
        readncline(0);
        if (core.statusflag != 0) {
            core.statusflag = 0;
            endpass(s);
            return;
        }
        ncread.ncr.linesource = 0;
        ncread.ncr.NL = 0;
        // The file loop: bounded by the store's line limit, as a program read whole would be.
        for (int32_t guard = 0; guard < linestorelimit && !s.ended; ++guard) {
            blockendbuild();
            ++ncread.ncr.NL;
            readncline(1);
            if (gfx.ncfilelines < ncread.ncr.NL) break;
            core.qntext = uis.dirpart;
            if (!tracestep(s)) break;
            processblock(s);
        }
        endpass(s);
        return;
    }
    if (!core.nestmode && gfx.nestplot) interp(3);
    ncread.ncr.linesource = 1;
    ncread.ncr.lastline = gfx.blockoffset + gfx.blockcount;
    ncread.ncr.NL = 0;
    // One block a round; a reader that jumps back within the program is held by the bound.
    const int32_t rounds = 4 * gfx.blockcount + 1000;
    int32_t moves = 0;
    for (int32_t guard = 0; guard < rounds && !s.ended; ++guard) {
        blockendbuild();
        ++ncread.ncr.NL;
        if (ncread.ncr.NL > gfx.blockcount) break;
        int32_t n = ncread.ncr.NL + gfx.blockoffset, m = 0;
        int16_t status = 0;
        storeline(2, core.qntext, n, m, status);
        if (status != 0) break;
        if (gfx.nestplot && nctools.plotstateready && n <= nctools.highestslot) {
            nestmove(s, n);
            if (givewaytodrag(ncread.ncr.NL)) {
                s.noclose = true;
                break;
            }
            if (ncread.ncr.NL % refreshblocks == 0) drawingcanvas().refresh();
            continue;
        }
        if (gfx.traceon) blockinformation();
        const std::string block = core.qntext;
        const vector2 before = core.penpos;
        if (!tracestep(s)) break;
        processblock(s);
        // The message line counts blocks, so that its last count is the program's; a block that
        // moved the pen is the next move, listed with where it ended.
        {
            const std::string kept = core.qntext;
            core.NL = static_cast<int16_t>(std::min<int32_t>(ncread.ncr.NL, 32767));
            // The last block is the count to end on; outside a nest the drawing's entity
            // count is not the program's.
            const int16_t keptcount = core.DWG1.NLS;
            if (ncread.ncr.NL == gfx.blockcount) core.DWG1.NLS = core.NL;
            showplotcount();
            core.DWG1.NLS = keptcount;
            if (core.penpos.x != before.x || core.penpos.y != before.y) {
                ++moves;
                core.NL = static_cast<int16_t>(std::min<int32_t>(moves, 32767));
                core.qntext = block;
                printncline();
            }
            core.qntext = kept;
            core.NL = 0;
        }
        if (givewaytodrag(ncread.ncr.NL)) {
            s.noclose = true;
            break;
        }
        if (ncread.ncr.NL % refreshblocks == 0) drawingcanvas().refresh();
    }
    endpass(s);
}

void plotncprogram() {
    core.enttext = gfx.plotsuppress ? "Autoscale" : "";
    if (!gfx.nestplot) {
        qn(13);
        interp(2);
    }
    multi(1);
    // A file that would not open leaves the program source at -1.
    if (core.statusflag != 0 || nctools.progsource == -1) {
        nctools.plotsource = -1;
        return;
    }
    nctools.plotsource = 1;
    const int s = nctools.currentpart < 1 ? 1 : (nctools.currentpart > progtablesize ? progtablesize : nctools.currentpart);
    const int32_t first = nctools.progfirst[static_cast<std::size_t>(s)], last = nctools.proglast[static_cast<std::size_t>(s)];
    gfx.blockoffset = first >= 0 ? first : 0;
    gfx.blockcount = first >= 0 && last >= first ? last - first + 1 : 0;
    core.penpos = gfx.nestplot ? gfx.nestoriginreg : vector2{};
    nctools.lastpos = core.penpos;
    bool pass = true;
    if (!gfx.plotsuppress) {
        if (core.viewscale >= core.tolerance) {
            plotstartsequence();
        } else {
            core.qntext = "Abort plot - zero scale";
            qn(5);
            pass = false;
        }
    } else {
        core.qntext = inttext(gfx.blockcount) + " Blocks - Checking and scaling";
        qn(5);
        core.LT = 5;
        plotncmove();
        const float length = model().curnest.platelength, width = model().curnest.platewidth;
        if (gfx.ncnestflag == 1 && length >= core.tolerance && width >= core.tolerance) {
            bool plate = true;
            if (nctools.verifystate == 0) {
                if (nctools.verifyitem == 4) {
                    plate = false;
                } else {
                    uis.strreg2 = "Plate found";
                    uis.defaultanswer = 1;
                    core.qntext = "Scale%Plate extents/NC extents for costing/";
                    popup();
                    // A cancelled choice takes the plate.
                    plate = core.cancelflag || uis.choicereg != 2;
                }
                qn(2);
            }
            if (plate) {
                if (model().irregular) loadplatefile();
                if (length > core.tolerance && width > core.tolerance) {
                    setplatewindow();
                    if (gfx.plotdevice == 0) pass = false;
                }
            }
            core.cancelflag = 0;
        }
    }
    if (pass) {
        if (!gfx.nestplot) resetprogram();
        // The part area the label shows is the one this program's cuts enclose, not what an
        // earlier pass or drawing left.
        const bool ownarea = !gfx.nestplot && !gfx.plotsuppress && !core.cadmode && !core.nestmode;
        if (ownarea) ncread.ncw.cutarea = 0;
        plotpass(0);
        if (ownarea) core.partarea = std::fabs(ncread.ncw.cutarea);
        if (gfx.plotsuppress)
            for (int i = 0; i < 4; ++i) core.extents[i] = core.viewwindow[i];
    }
    if (!gfx.plotsuppress) {
        plotnclabel();
        endplotpass();
    }
}

void labelprocessmove() {
    if (!gfx.plotsuppress) {
        gio(1);
        const int16_t p = nc.currentprocess;
        if (p >= 0 && p < static_cast<int16_t>(nc.processlabel.size())) {
            core.enttext = std::string(1, static_cast<char>(nc.processlabel[static_cast<std::size_t>(p)]));
            gfx.pennumber = nc.processpen[static_cast<std::size_t>(p)];
        }
        gio(17);
        gio(24);
    }
    nc.currentprocess = 0;
}

void blockendbuild() {
    if (!sendsblockends(settings.currentcontrol) || nctools.converting) return;
    if (converting()) buildnc(3);
}

}  // namespace cnc

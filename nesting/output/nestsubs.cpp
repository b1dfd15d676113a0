// The per-plate NC output with subroutines: each distinct part at one angle written once as a
// subroutine and called at every placement, the main program written placement by placement in
// output order. Without subroutines the plate goes through the plain plate program.
#include "nesting/output/nestoutput.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/cadroutines.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "core/numbers.h"
#include "nc/ncroutines.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/nesting.h"
#include "nesting/files/filesstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Either this test or essiafter being true picks the main-first arrangement: findsubroutines then
// only records where the subroutines start and end, and nestsubroutines writes the main program
// before their bodies.
bool allenbradley() { return labelssubroutines(settings.currentcontrol) && settings.subroutinelevels == 1; }
bool essiafter() { return writessubsafter(settings.currentcontrol) && settings.subroutinelevels == 2; }
bool laserfile() { return islaserfile(settings.currentcontrol); }

// The sign carries the role of placement k: n defines subroutine n, -n is a further copy that
// calls it, 0 is written out in the main program. An index outside the table gets a scratch slot
// reset to 0 at each use, so a read gives 0 and a write reaches no placement.
int16_t& subnumber(int16_t k) {
    int16_t& none = outputroom.nosubnumber;
    if (k < 1 || k >= static_cast<int>(outputroom.subnumbers.size())) return none = 0;
    return outputroom.subnumbers[static_cast<std::size_t>(k)];
}

// Gives the part's file name, the key by which findsubroutines tells equal parts; a part number
// the table does not hold gives an empty string.
std::string partname(int16_t k) {
    const int16_t p = core.nestarrays.partno[k];
    return nest.parttable.valid(p) ? nest.parttable.partfile[static_cast<std::size_t>(p)] : std::string();
}

// The sign of an entity's path number is dropped, so an entity with -4 belongs to path 4.
int16_t pathof(const entityrecord& e) { return static_cast<int16_t>(std::abs(e.path)); }

// First entity of path p in the drawing, 0 none.
int16_t firstentityof(int16_t p) {
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e)
        if (pathof(core.DWG1.entities[e]) == p) return e;
    return 0;
}
// Last entity of path p, scanning down, 0 none.
int16_t lastentityof(int16_t p) {
    for (int16_t e = core.DWG1.NLS; e >= 1; --e)
        if (pathof(core.DWG1.entities[e]) == p) return e;
    return 0;
}

vector2 nestsubsendof(int16_t e) { return {core.DWG1.entities[e].x2, core.DWG1.entities[e].y2}; }
vector2 nestsubsstartof(int16_t e) { return {core.DWG1.entities[e].x1, core.DWG1.entities[e].y1}; }

// The p >= 1 test makes the 0 and 0 of findplacementpaths write nothing. The process is set anew
// for each path before outputpath, since one part may hold paths of several processes.
void writepaths(int16_t first, int16_t last) {
    for (int16_t p = first; p >= 1 && p <= last && p <= core.DWG1.pathcount; ++p) {
        pth.curpath = p;
        nc.currentprocess = core.DWG1.paths[p].process;
        outputpath();
    }
}

// The text travels in the shared register uis.strreg2, so whatever that held before is lost;
// textline does the same.
void plainline(const std::string& text) {
    uis.strreg2 = text;
    writenclineplain();
}
void textline(const std::string& text) {
    uis.strreg2 = text;
    writencline();
}

// The displacement that carries subroutine n, defined at its placement, to placement k.
vector2 calloffset(int16_t n, int16_t k) {
    const nestplacementarrays& a = core.nestarrays;
    // A laser record is relative to the part's box, so the box corner of placement k is the whole
    // offset. Other records hold plate coordinates of the defining placement d, so the offset is
    // the distance between the two: d at (100,50) and k at (400,50) give (300,0), which carries a
    // start of (110,60) to (410,60). A plain shift is enough because findsubroutines groups only
    // parts at equal angles.
    if (laserfile()) return {a.xmin[k], a.ymin[k]};
    const int16_t d = outputroom.subrecords[static_cast<std::size_t>(n)].placement;
    // A record whose defining placement is not on the plate gives a zero offset.
    if (d < 1 || d > a.nplaced) return {};
    return {a.placex[k] - a.placex[d], a.placey[k] - a.placey[d]};
}

// The rapid of a call: to the pen position rather than a path's start.
void rapidtopen() {
    // The move is the distance from the current NC position, so nc.ncposition has to be right
    // before each call; writesubroutinemain updates it after every one.
    core.preg = {core.penpos.x - nc.ncposition.x, core.penpos.y - nc.ncposition.y};
    rapidmove();
}

// The plate without subroutines, its parts counted as cut unless the output was abandoned.
void plainplate() {
    // The cancel flag is cleared at the end so that the plate loop of nestoutput does not stop on
    // it, while statusflag is left standing for that loop to see.
    generateplatenc();
    if (filesroom.outputerror == 0 && core.statusflag == 0) markplateused();
    core.cancelflag = 0;
}

}  // namespace

void clearsubroutinenumbers() {
    // Placements count from 1, hence the extra element; slot 0 stays unused.
    outputroom.subnumbers.assign(static_cast<std::size_t>(core.nestarrays.nplaced) + 1, 0);
    outputroom.subcount = 0;
    nc.subrepeat = 0;
}

// The paths of a placement have to lie together, as the scan ends at the first foreign tag after a
// match. With tags 3, 3, -5, 5, 2 and subplacement 5 it gives first 3 and last 4; a further 5
// behind the 2 would be missed. Placement 0 matches nothing.
void findplacementpaths() {
    outputroom.subfirstpath = outputroom.sublastpath = 0;
    for (int16_t p = 1; p <= core.DWG1.pathcount && p <= core.DWG1.paths.capacity(); ++p) {
        const int16_t key = static_cast<int16_t>(std::abs(core.DWG1.paths[p].placementtag));
        if (key == outputroom.subplacement && outputroom.subplacement != 0) {
            if (outputroom.subfirstpath == 0) outputroom.subfirstpath = p;
            outputroom.sublastpath = p;
        } else if (outputroom.subfirstpath != 0) {
            break;
        }
    }
}

static void subroutinerecords();

// Compares each placement in cutting order with the later ones and numbers a part when a second
// copy at the same angle turns up. For the order A at 0, A at 0, B, A at 90 the numbers become 1,
// -1, 0, 0 and subcount is 1. The first copy cut is thus the defining one.
void findsubroutines() {
    const nestplacementarrays& a = core.nestarrays;
    if (a.nplaced < 1 || settings.outputfiletype != 0) return;
    clearsubroutinenumbers();
    const std::vector<int16_t> order = outputorder();
    const std::size_t n = order.size();
    for (std::size_t i = 1; i < n; ++i) {
        const int16_t k = order[i];
        if (k < 1 || k > a.nplaced) continue;
        // On a laser file a part cut only once gets a subroutine too, so no valid placement keeps
        // 0 there.
        if (laserfile() && subnumber(k) == 0) subnumber(k) = ++outputroom.subcount;
        const std::string name = partname(k);
        for (std::size_t j = i + 1; j < n; ++j) {
            const int16_t m = order[j];
            if (m < 1 || m > a.nplaced || subnumber(m) != 0) continue;
            if (partname(m) != name || std::fabs(a.angle[m] - a.angle[k]) > core.tolerance) continue;
            if (subnumber(k) == 0) subnumber(k) = ++outputroom.subcount;
            // Only a defining placement hands its number on. A copy holds -n, and negating that
            // would give n, a second definition of the same subroutine. Such a pair can meet when
            // angles drift within the tolerance: the third part may match the second but not the
            // first.
            if (subnumber(k) > 0) subnumber(m) = static_cast<int16_t>(-subnumber(k));
        }
    }
    if (writeslstprogram(settings.currentcontrol) && outputroom.subcount > 0) plainline("ZA,DA," + inttext(outputroom.subcount + 1));
    if (allenbradley() && outputroom.subcount > 1) {
        core.qntext = msg(90, 4, "Multiple subroutines impossible with Allen Bradley");
        qn(12);
        core.statusflag = 1;
    }
    // The arrangements that write the main program first define the subroutines after it, once.
    if (allenbradley() || essiafter()) subroutinerecords();
    else writesubroutines();
}

// The record of the subroutine of placement k, its paths found: where it starts (given) and
// ends, relative to the placement's box on a laser list.
static nestsubroutine subroutinerecord(int16_t k, vector2 start) {
    const nestplacementarrays& a = core.nestarrays;
    vector2 end{};
    if (const int16_t e = lastentityof(outputroom.sublastpath)) end = nestsubsendof(e);
    // The form kept here has to match calloffset: box-relative on a laser file, otherwise plate
    // coordinates of the defining placement.
    if (laserfile()) {
        start = {start.x - a.xmin[k], start.y - a.ymin[k]};
        end = {end.x - a.xmin[k], end.y - a.ymin[k]};
    }
    return {start, end, k};
}

// Where each subroutine starts and ends, without writing it: the arrangements that write the
// main program first place their calls by these.
static void subroutinerecords() {
    // Records are indexed by subroutine number, so entry 0 stays empty.
    outputroom.subrecords.assign(static_cast<std::size_t>(outputroom.subcount) + 1, nestsubroutine{});
    const std::vector<int16_t> order = outputorder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int16_t k = order[i];
        const int16_t n = subnumber(k);
        // Copies (negative) and parts written in the main program (0) define nothing; only the
        // positive number owns a record.
        if (n <= 0 || n > outputroom.subcount) continue;
        outputroom.subplacement = k;
        findplacementpaths();
        vector2 start{};
        if (const int16_t e = firstentityof(outputroom.subfirstpath)) start = nestsubsstartof(e);
        outputroom.subrecords[static_cast<std::size_t>(n)] = subroutinerecord(k, start);
    }
}

// Writes one body per defining placement and notes its start and end as it goes. The records are
// rebuilt from empty, so in the main-first arrangement this has to run after writesubroutinemain
// has placed its calls by the earlier ones.
void writesubroutines() {
    outputroom.subrecords.assign(static_cast<std::size_t>(outputroom.subcount) + 1, nestsubroutine{});
    const std::vector<int16_t> order = outputorder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int16_t k = order[i];
        const int16_t n = subnumber(k);
        if (n <= 0 || n > outputroom.subcount) continue;
        core.qntext = msg(90, 5, "Output of subroutine #") + strsingle(static_cast<float>(n));
        qn(5);
        nc.progno = n;
        buildproghead();
        outputroom.subplacement = k;
        findplacementpaths();
        vector2 start{};
        if (const int16_t e = firstentityof(outputroom.subfirstpath)) {
            start = nestsubsstartof(e);
            // The body begins as if the head already stood at its first entity, because the rapid
            // to that point belongs to the call. Without this the first move would be measured
            // from the end of the previous subroutine.
            nc.ncposition = start;
            // With absolute output the origin goes to the same point, so the body's coordinates do
            // not depend on where the defining placement lies on the plate.
            if (settings.absoluteoutput) nc.ncorigin = start;
        }
        writepaths(outputroom.subfirstpath, outputroom.sublastpath);
        buildprogend();
        outputroom.subrecords[static_cast<std::size_t>(n)] = subroutinerecord(k, start);
    }
    // The NC point where the last placement's call leaves it.
    if (order.size() > 1) {
        // An end of (210,60) with an offset of (300,0) leaves the position at (510,60), from which
        // the trim and gas-axe cuts below go on. A last placement without a subroutine leaves the
        // position as it is.
        const int16_t k = order.back();
        const int16_t n = static_cast<int16_t>(std::abs(subnumber(k)));
        if (n >= 1 && n <= outputroom.subcount) {
            const vector2 d = calloffset(n, k);
            const vector2 e = outputroom.subrecords[static_cast<std::size_t>(n)].end;
            nc.ncposition = {e.x + d.x, e.y + d.y};
        }
    }
    if (writeslstprogram(settings.currentcontrol) && nest.trimsettings.trimtype != 0 && nest.curnest.ntrim >= 2) {
        // The trim cuts go out as program 0 and the gas-axe cuts as program -1, numbers no part
        // subroutine can have; writesubroutinemain uses the same two for its calls at the end.
        nc.progno = 0;
        buildproghead();
        trimplate();
        buildprogend();
    }
    if (pth.axecount > 0) {
        nc.progno = -1;
        buildproghead();
        nest.axeoutput = 1;
        addaxetonc();
        nest.axeoutput = 0;
        buildprogend();
    }
}

void writesubroutinemain() {
    const nestplacementarrays& a = core.nestarrays;
    const int16_t t = settings.currentcontrol;
    setplateref();
    // The first rapid is measured from the cut start point, not from where the subroutine bodies
    // left the position.
    nc.ncposition = nest.cutstartpoint;
    if (!writessections(t)) {
        const float l = nest.curnest.platelength, w = nest.nestingwidth;
        // Outside nest mode, or on an irregular plate, the origin is the drawing's zero. Otherwise
        // it is the start corner, so corner 0 on a plate 2000 wide gives (0,2000).
        if (!core.nestmode || nest.irregular) nc.ncorigin = {};
        else switch (settings.neststartcorner) {
                case 0: nc.ncorigin = {0, w}; break;
                case 1: nc.ncorigin = {0, 0}; break;
                case 2: nc.ncorigin = {l, 0}; break;
                default: nc.ncorigin = {l, w}; break;
            }
    }
    std::string name = nc.ncoutputfile;
    const std::size_t slash = name.find_last_of("/\\");
    // The folder is cut off before the extension, so a dot in a folder name cannot be taken for
    // the extension's: "out.v/JOB12" becomes "JOB12".
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    if (writeslstprogram(t)) {
        plainline("DA, '" + name + "','HP', '" + name + "', ' '");
        plainline("START_TEXT");
        ncheader();
        nc.ncfunction = "OPENING STATEMENTS";
        ncoperation();
    } else if (writessections(t)) {
        textline(msg(90, 6, "END & Fine SECTION PROGRAM"));
        textline("SECTION PLANE");
        writeplaneline();
    }
    const std::vector<int16_t> order = outputorder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int16_t k = order[i];
        if (k < 1 || k > a.nplaced) continue;
        const int16_t s = subnumber(k);
        const int16_t n = static_cast<int16_t>(std::abs(s));
        outputroom.subcallflag = 0;
        nc.progno = n;
        bool called = false;
        // Shifts a point of record n to placement k. It reads the record by n, so it may be used
        // only after the test of n against subcount below.
        auto moved = [&](vector2 p) {
            const vector2 d = calloffset(n, k);
            return vector2{p.x + d.x, p.y + d.y};
        };
        if (n > outputroom.subcount) continue;
        // A copy on a section control needs only its shifted start and the call; its own paths are
        // not looked up.
        if (writessections(t) && s < 0) {
            core.penpos = moved(outputroom.subrecords[static_cast<std::size_t>(n)].start);
            writesubcall();
            called = true;
        } else {
            outputroom.subplacement = k;
            findplacementpaths();
            // A part without a subroutine is written out in full at its turn. It has no record to
            // take an end from, so the position comes from its own last entity.
            if (s == 0) {
                textline("");
                // The block number is the position in the cutting order, not the placement number:
                // the second part cut gets N2 even when it is placement 7.
                if (settings.blocknumbermode > 0) textline("N" + inttext(static_cast<long long>(i)));
                writepaths(outputroom.subfirstpath, outputroom.sublastpath);
                if (const int16_t e = lastentityof(outputroom.sublastpath)) nc.ncposition = nestsubsendof(e);
                continue;
            }
            outputroom.subcallflag = 1;
            if (s > 0 && firstentityof(outputroom.subfirstpath) == 0) continue;
            if (writessections(t)) {
                core.penpos = moved(outputroom.subrecords[static_cast<std::size_t>(n)].start);
                writesubcall();
            } else {
                bool wasincremental = false;
                if (!writeslstprogram(t)) {
                    textline("");
                    if (settings.blocknumbermode > 0) textline("N" + inttext(static_cast<long long>(i)));
                } else {
                    textline(";ENTRY_LASER:");
                    core.strreg = "PART NUMBER: " + inttext(n) + " CONSECUTIVE NUMBER: " + inttext(static_cast<long long>(i));
                    writecommenttext();
                }
                // The body's moves are incremental, but the rapid to its start is written as
                // absolute. The flag is raised together with G90 and dropped together with G91, so
                // the numbers written agree with the mode the control is in; the call has to
                // follow G91.
                if (!settings.absoluteoutput && !writeslstprogram(t)) {
                    settings.absoluteoutput = 1;
                    textline("G90");
                    wasincremental = true;
                }
                core.penpos = moved(outputroom.subrecords[static_cast<std::size_t>(n)].start);
                const int16_t keptabs = settings.absoluteoutput;
                // Here only the flag changes for the one rapid and no G90 or G91 is written; the
                // kept value comes back right after it.
                if (writeslstprogram(t)) settings.absoluteoutput = 1;
                rapidtopen();
                if (writeslstprogram(t)) settings.absoluteoutput = keptabs;
                if (wasincremental) {
                    settings.absoluteoutput = 0;
                    textline("G91");
                }
                if (!(allenbradley() && k == a.nplaced)) writesubcall();
            }
            called = true;
        }
        // The body's moves are not written at the call, so the position has to be taken from the
        // record's end, shifted to this placement. The next rapid is measured from it.
        if (called && n >= 1) nc.ncposition = moved(outputroom.subrecords[static_cast<std::size_t>(n)].end);
    }
    if (writessections(t)) {
        textline("END & CLOSE PLANE");
        textline("END & SECTION PLANE");
        textline(msg(90, 7, "END & fine FILE"));
    } else if (writeslstprogram(t)) {
        if (nest.trimsettings.trimtype != 0 && outputroom.cutoffadded) {
            nc.progno = 0;
            writesubcall();
        }
        if (pth.axecount > 0) {
            nc.progno = -1;
            writesubcall();
        }
        textline("TC_LASER_OFF(2)");
        textline("M30");
        plainline("STOP_TEXT");
    }
    core.strreg.clear();
    outputroom.subcallflag = 0;
}

void nestsubroutines() {
    const int16_t t = settings.currentcontrol;
    bool use = false;
    // Laser files take subroutines without a question, in a batch too. Others are asked only when
    // NC parts keep their own entries or a single process is selected. Entry mode 2, paths added
    // after nesting, rules out both the laser case and the single process case.
    if (settings.subroutinelevels > 0 && settings.addentrymode != 2 && laserfile()) {
        use = true;
    } else if (settings.subroutinelevels > 0 && ((ncentrieskept() && settings.outputfiletype == 0) ||
                                                 (pth.selectedcount == 1 && settings.addentrymode != 2))) {
        // Unattended, the question is answered No.
        if (!nc.batchoutput) {
            core.qntext = msg(92, 78, "Use subroutines");
            uis.defaultanswer = 1;
            qn(8);
            use = core.answerflag == 1 && core.cancelflag == 0;
        }
    }
    if (!use) return plainplate();

    // The absolute-mode flag comes back on every way out.
    const int16_t keptabsolute = settings.absoluteoutput;
    // The destructor puts the flag back on each return below, so a new early return needs no line
    // of its own for it.
    struct restore {
        int16_t v;
        ~restore() { settings.absoluteoutput = v; }
    } keep{keptabsolute};
    if (!writessections(t)) settings.absoluteoutput = 0;

    // The ordering steps below rearrange the working drawing, so every way out from here has to
    // put this copy back.
    drawingrecord hold = core.DWG1;
    if (settings.inputfiletype > 0) {
        outputroom.storednest = core.DWG1;
        if (settings.addentrymode == 1) {
            orderpartpathsbyprocess();
            if (!laserfile()) orderpathsbyprocess();
        }
    }
    checkmaterial();
    // Giving up at the material check skips this plate only: the flags are cleared, so the plate
    // loop goes on to the next one. Nothing is written and the parts are not counted as cut.
    if (core.cancelflag || core.statusflag) {
        core.cancelflag = 0;
        core.statusflag = 0;
        core.DWG1 = hold;
        return;
    }
    if (settings.inputfiletype == 0) {
        outputroom.storednest = core.DWG1;
        orderentitiesbyoutput();
    }
    chooseoutputfile();
    const bool opened = !(core.statusflag || core.cancelflag || !nc.ncoutputactive);
    if (opened) {
        // In this arrangement findsubroutines numbers the parts and writes the bodies as well, so
        // the main program can follow at once.
        if (!allenbradley() && !essiafter()) {
            findsubroutines();
            if (core.statusflag == 0 && core.cancelflag == 0) {
                if (outputroom.subcount == 0) {
                    core.qntext = msg(92, 79, "No subroutines required");
                    qn(7);
                    // The file is already open when it turns out that no part repeats, so that
                    // output is dropped before the plain program starts its own.
                    cancelncoutput();
                    nc.ncoutputactive = 0;
                    core.DWG1 = hold;
                    // Needed although the flag has a destructor to restore it: plainplate runs
                    // before the locals of this function are destroyed and would otherwise see the
                    // changed value.
                    settings.absoluteoutput = keptabsolute;
                    return plainplate();
                }
                writesubroutinemain();
                // Controls other than the SLST kind get the trim cuts directly after the main
                // program's calls instead of as program 0.
                if (!writeslstprogram(t) && nest.trimsettings.trimtype != 0) trimplate();
            }
        } else {
            // Main-first order: the first call only numbers the parts and fills the records, the
            // main program places its calls by them, and the bodies come last.
            findsubroutines();
            writesubroutinemain();
            writesubroutines();
        }
        buildnc(5);
    }
    nc.ncoutputactive = 0;
    core.DWG1 = hold;
    if (filesroom.outputerror == 0) markplateused();
    core.cancelflag = 0;
}

}  // namespace cnc

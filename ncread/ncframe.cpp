/*
 * Finds the dialect reader for the control type in use, calls it, and puts the shared reader state
 * back to its start values between programs. `interp` stores the function code and calls the
 * reader, then judges from the motion registers whether the program has moved. Set-up goes from
 * `startinterp` through `interp(2)`; a reader built on `runinterp` then reaches `setcontrol`,
 * which resets the common state first and lays the dialect's letters and modals over it. The
 * remaining routines choose the program file, number the part programs of a nest and step through
 * the characters of a block. Results pass through `ncread`, `core` and `settings`, not through
 * return values.
 */
#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>

#include "config/controltraits.h"
#include "config/statefiles.h"
#include "ncread/dialectreaders.h"
#include "ncread/essireader.h"
#include "ncread/ncreadtools.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "ui/filehelpers.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// Readers by control type; a null entry reads nothing. The ESSI (0, 26, 43, 49), Autopath
// (5, 22), Compupath (6), BURNY (7), Peddimat (8), CM (10), Allen Bradley (12), DYNAPATH
// (25), section-structured (40) and TRUMPF (42) readers plug in here; FICHEP (24) has none.
namespace {

// The family tests come first, so the builder trait decides only for a type that none of them
// claims.
ncinterpreter findreader(int16_t controltype) {
    if (isfanucreader(controltype)) return interpfanuc;
    if (isgenericreader(controltype)) return interpgeneric;
    if (isessireader(controltype)) return interpe;
    if (isautopathreader(controltype)) return interpautopath;
    if (iscompupathreader(controltype)) return interpcompupath;
    if (isburnyreader(controltype)) return interpburny;
    if (ispeddimatreader(controltype)) return interppeddimat;
    if (iscmreader(controltype)) return interpcm;
    if (isabreader(controltype)) return interpallenbradley;
    if (isdynapathreader(controltype)) return interpdynapath;
    switch (traitsof(controltype).builder) {
    case ncbuilder::sectionlaser: return interpsectionnc;
    case ncbuilder::lstlaser: return interptrumpfnc;
    default: return nullptr;
    }
}

}  // namespace

ncinterpreter ncreaderfor(int16_t controltype) {
    // The traits are fixed for the run: every block finds its reader by index, not by a walk
    // through the sets.
    static const std::array<ncinterpreter, controltypecount> readers = [] {
        std::array<ncinterpreter, controltypecount> r{};
        for (int16_t t = 0; t < controltypecount; ++t) r[static_cast<std::size_t>(t)] = findreader(t);
        return r;
    }();
    if (controltype < 0 || controltype >= controltypecount) return nullptr;
    return readers[static_cast<std::size_t>(controltype)];
}

// `entry.block` gets no argument: codes 1 and 4 both reach it, and `ncr.INF`, stored by `interp`,
// tells them apart. For code 2 `startvalues` runs after `setcontrol`, so a dialect's own values
// replace the common ones; the other way round they would be reset.
void runinterp(const interpentry& entry, int16_t inf) {
    switch (inf) {
    case 1:
    case 4:
        entry.block();
        return;
    case 2:
        setcontrol();
        if (entry.startvalues) entry.startvalues();
        return;
    case 3:
        entry.newprogram();
        return;
    default:
        if ((inf == 0 && entry.ignoreszero) || !entry.badcall) return;
        core.qntext = entry.badcall(inf);
        qn(7);
        return;
    }
}

void interp(int16_t inf) {
    ncread.ncr.INF = inf;
    if (ncinterpreter reader = ncreaderfor(settings.currentcontrol)) reader(inf);
    // The loaders tell where a part's first motion starts from this flag; only the resets clear it.
    float p = std::fabs(core.preg.x) + std::fabs(core.preg.y);
    // The distance is the sum of both coordinates: with a tolerance of 0.01, P = (0.006, 0.006)
    // gives 0.012 and counts as motion. Q is tested one coordinate at a time and only from G2 up,
    // so P = (0, 0) with Q = (5, 0) counts for G2 but not for G1. The length test on `checkword`
    // comes first because the word may be empty.
    if (!seesmotionbymove(settings.currentcontrol)) {
        if (ncread.ncr.checkword.size() != 1 || ncread.ncr.checkword[0] != 'G' || ncread.ncr.Gcode > 3) return;
        if (p > core.tolerance) ncread.ncr.motionseen = 1;
        if ((std::fabs(core.qreg.x) > core.tolerance || std::fabs(core.qreg.y) > core.tolerance) && ncread.ncr.Gcode >= 2) ncread.ncr.motionseen = 1;
    } else if (p > core.tolerance && (nc.movekind == 2 || nc.movekind == 5)) {
        ncread.ncr.motionseen = 1;
    }
}

void clearmotionflags() {
    ncread.ncr.motionseen = 0;
    ncread.ncr.buildernotified = 0;
}

// `penpos` is overwritten from `lastpos`, not advanced itself, so a shift made to `penpos` alone
// is lost here.
void addincrement() {
    nctools.lastpos.x += core.preg.x;
    nctools.lastpos.y += core.preg.y;
    core.penpos = nctools.lastpos;
}

// Only fills `strreg2`, which `reportncerror` prints as its second line; the caller still has to
// report.
void addresserror(int16_t kind) {
    const std::string& address = msg(43, 23, "Address");
    switch (kind) {
        case 0: uis.strreg2 = address + msg(43, 10, " Unknown"); break;
        case 1: uis.strreg2 = msg(94, 3, "Invalid ") + address; break;
        case 2: uis.strreg2 = msg(94, 4, "Unexpected ") + address; break;
        default: uis.strreg2 = msg(94, 5, "Illegal ") + address; break;
    }
}

void forgetplate() { ncread.ncr.ncplatesize = {}; }

// Later steps override earlier ones: the switch sets the control's start kind, then the absolute
// rules can only raise modal 7 and the inch flag can only raise modal 6. A start kind that does
// not write modal 6 therefore leaves its earlier value when the output is metric.
void resetmodals() {
    switch (traitsof(settings.currentcontrol).modals) {
        case modalstart::absolutesetting: ncread.modals[7] = settings.absoluteoutput; break;
        case modalstart::inchabsolute:
            ncread.modals[7] = 1;
            ncread.modals[6] = 1;
            settings.inchoutput = 1;
            break;
        case modalstart::absolute: ncread.modals[7] = 1; break;
        // `inchoutput` has to be cleared along with modal 6, or the inch test after the switch
        // would raise the modal again.
        case modalstart::metricabsolute:
            ncread.modals[7] = 1;
            ncread.modals[6] = 0;
            settings.inchoutput = 0;
            break;
        case modalstart::cleared:
            for (int i = 1; i <= modalcount; ++i) ncread.modals[i] = 0;
            break;
    }
    if (startsabsolute(settings.currentcontrol)) ncread.modals[7] = 1;
    if (settings.inchoutput) ncread.modals[6] = 1;
    if (alwaysabsolute()) ncread.modals[7] = 1;
    // The resolution follows the units the program starts in, so it comes after the inch flag.
    setncunits();
}

void resetinterpstate() {
    takeread(&readhandover::tool, 0);
    ncread.ncr.tiltangle = ncread.ncr.lasttilt = 0;
    ncread.ncr.warnflag = 0;
    ncread.ncr.nestfeedrate = 0;
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = ncread.ncr.lastcutprocess = 0;
    ncread.ncr.numbersign = 1;
    ncread.ncr.signvalue = 0;
    ncread.ncr.centreform = 1;
    core.rotmatrix = matrix2{};
    ncread.ncr.errorcount = 0;
    ncread.ncr.wordX = ncread.ncr.wordY = ncread.ncr.originX = ncread.ncr.originY = 0;
    ncread.ncr.cursub = ncread.ncr.repeatcount = 0;
    ncread.ncr.NL = 0;
    ncread.ncr.skipstate = 0;
    ncread.ncr.programend = 0;
    ncread.ncr.stopcount = 0;
    ncread.ncr.originwanted = 0;
    resetmodals();
    for (int p = 1; p <= 15; ++p) {
        nctools.processlengths[p] = 0;
        nctools.movetimes[p] = 0;
        ncread.ncw.usage[static_cast<size_t>(p)] = 0;
    }
    // Runs before the letter set-up in `setcontrol`, which may turn switch 15 on again for its own
    // types.
    if (clearsswitch15(settings.currentcontrol)) takeread({.switchnumber = 15, .switchvalue = 0.0f});
    ncread.ncr.subcount = 0;
    clearmotionflags();
    if (cfg.absoluteoption) ncread.modals[7] = 1;
    if (alwaysabsolute()) ncread.modals[7] = 1;
    ncread.ncr.penZ = 0;
}

// Clears the error count too, so a caller that wants to keep the count must save it, as
// `selectncfile` does. The reader is called last and finds the modals already reset.
void resetprogram() {
    ncread.ncr.errorcount = 0;
    ncread.ncr.originwanted = 0;
    resetmodals();
    ncread.ncr.numbersign = 1;
    ncread.ncr.signvalue = 0;
    if (startsabsolute(settings.currentcontrol)) ncread.modals[7] = 1;
    if (!cfg.applyingplotstate) interp(3);
}

namespace {

// The index is the character code less 64: 'A' goes to 1 and 'Z' to 26. The table has 27 entries,
// so the letters must lie between '@' and 'Z'.
void marklegal(const char* letters) {
    for (const char* c = letters; *c; ++c) ncread.ncr.legalletters[static_cast<size_t>(*c - 64)] = 1;
}

// Reaches entries 1 to 20 only; `sublines` runs to 100, and its higher entries keep their values.
void clearlowtables() {
    for (int i = 1; i <= 20; ++i) {
        ncread.ncr.sublines[static_cast<size_t>(i)] = 0;
        ncread.ncr.cmvariables[static_cast<size_t>(i)] = 0;
        ncread.ncr.wvariables[static_cast<size_t>(i)] = 0;
    }
}

}  // namespace

// An unknown type, or one without a reader, returns before anything is reset. ESSI types leave
// after the common reset but before the letter tables are cleared. The modals written further down
// come after `resetinterpstate`, so they win over the configured absolute option.
void setcontrol() {
    const int16_t t = settings.currentcontrol;
    if (t < 0 || t > 50) {
        core.qntext = msg(94, 1, "Unknown CONTROL #") + strwhole(t) + msg(94, 2, " in SETUP.DAT=");
        qn(7);
        return;
    }
    if (hasnoreader(t)) return;
    resetinterpstate();
    if (isessireader(t)) {
        essicontrolsetup();
        return;
    }
    // A new dialect starts from its own letters only: a letter legal on an earlier machine
    // must not pass on this one.
    ncread.ncr.legalletters.fill(0);
    ncread.ncr.letterpos.fill(0);
    // A dialect with a letter set of its own is set up by it and its modals alone.
    if (const char* letters = traitsof(t).readerletters) {
        marklegal(letters);
        if (addsgeletters(t) && settings.gecontroller) marklegal("ZPTK");
        if (setsswitch15(t)) takeread({.switchnumber = 15, .switchvalue = 1.0f});
        if (setsabsolute(t)) ncread.modals[7] = 1;
        if (setsinchabsolute(t)) ncread.modals[6] = ncread.modals[7] = 1;
        return;
    }
    if (iscmreader(t)) {
        clearlowtables();
        ncread.modals[6] = 1;
        ncread.modals[7] = 0;
        ncread.ncr.cmvariables.fill(0);
        ncread.ncr.stacklimit = 11;
        return;
    }
    if (isgenericreader(t)) {
        clearlowtables();
        if (startsincremental(t)) ncread.modals[7] = 0;
        ncread.ncr.bracecomment = 0;
        ncread.ncr.subdepth = 0;
        if (negatestilt(t) && !cfg.relativebevel) ncread.genericoption = 1;
    }
}

void resetinterp() {
    ncread.ncr.INF = 0;
    ncread.ncr.headerread = 0;
    ncread.ncr.nestpartmode = 1;
    ncread.ncr.nparts = ncread.ncr.curpartprog = 0;
    ncread.ncr.ncplategiven = 0;
    ncread.ncr.mainrepeats = 0;
    ncread.ncr.gototarget = 0;
    ncread.ncr.skipstate = 0;
    for (int i = 1; i <= partlistcapacity; ++i) {
        ncread.ncr.progfirstline[static_cast<size_t>(i)] = -1;
        ncread.ncr.proglastline[static_cast<size_t>(i)] = 0;
    }
    buildfromread(0);
    // The nest whose programs were read is gone with them.
    clearnestnames();
    model().curplate = 0;
    ncread.ncr.lastcutprocess = 0;
    shownesttype();
}

void startinterp() {
    ncread.ncr.INF = 0;
    interp(2);
    ncread.ncr.gototarget = 0;
    ncread.ncr.skipstate = 0;
    ncread.ncr.originX = ncread.ncr.originY = 0;
    ncread.ncr.partoffsetX = ncread.ncr.partoffsetY = 0;
    setplotrotation();
    // Repeated after `interp(2)` because `setcontrol` can change the inch modal after
    // `resetmodals` has already set the units.
    setncunits();
    // While this is zero, `reportncerror` counts an error and sets the status flag but shows no
    // text.
    gfx.plotsuppress = 0;
    std::fill(std::begin(nctools.processlengths), std::end(nctools.processlengths), 0.0f);
    std::fill(std::begin(nctools.movetimes), std::end(nctools.movetimes), 0.0f);
    ncread.ncw.usage.fill(0);
    if (ncread.ncr.nestpartmode) gio(12);
}

// Entries count from 1, so the first program gets number 1. When the list is full both numbers
// stay as they were and only the status flag tells the caller.
void nextpartprogram() {
    if (ncread.ncr.nparts < partlistcapacity) {
        ncread.ncr.curpartprog = ++ncread.ncr.nparts;
        return;
    }
    core.qntext = msg(91, 2, "Last entry. Max of ") + strwhole(partlistcapacity) + msg(91, 3, " filenames");
    qn(6);
    core.statusflag = 1;
}

void checkpartprogram() {
    makefullpath();
    std::string path = core.fullpathreg;
    core.qntext = msg(91, 4, "Checking existence of part program ") + path;
    qn(5);
    core.filenamereg = path;
    checkfile();
    if (core.answerflag == 1) {
        core.fullpathreg = path;
        return;
    }
    core.qntext = msg(22, 7, "File ") + path + msg(33, 109, " not found");
    qn(7);
    // The empty path is the sign of failure that `selectncfile` tests; the status flag is not set
    // here.
    core.fullpathreg.clear();
}

void selectncfile() {
    if (ncread.ncr.nestpartmode) uis.filemask = settings.inputfiletype == 2 ? "*.CAM" : "*";
    uis.excludelist = std::string(!writeslstprogram(settings.currentcontrol) ? "LST " : "") +
                  "NST TMP $$$ PNL PLT BAT CON LMK BAS WIN DLL OCX TMP NST EXE PTH";
    getfilename();
    if (core.cancelflag || core.statusflag) return;
    std::string name = core.strreg;
    int16_t kept = ncread.ncr.errorcount;
    resetprogram();
    ncread.ncr.errorcount = kept;
    core.filenamereg = name;
    core.statusflag = 0;
    if (name.empty() || name.back() == '\\') {
        core.statusflag = 1;
        return;
    }
    checkpartprogram();
    if (core.fullpathreg.empty()) {
        core.statusflag = 1;
        return;
    }
    if (core.fullpathreg != ncread.ncr.ncinputfile) {
        ncread.ncr.ncinputfile = core.fullpathreg;
        // Another file makes the stored lines stale, so reading goes back to the file; choosing
        // the same file again keeps the line store in use.
        ncread.ncr.linesource = 0;
    }
    core.statusflag = 0;
    nextpartprogram();
}

// Steps to the next character and deletes spaces from `qntext` on the way, so the block shrinks as
// it is read. Spaces from `*keepfrom` on stay, and that mark moves down with each deletion: in "G1
// X5 (A B)" with the mark at 7, two deletions give "G1X5(A B)" with the mark at 5, and the space
// inside the brackets remains.
void readblockcharrest(int16_t* keepfrom) {
    ++ncread.ncr.instrpos;
    for (;;) {
        if (ncread.ncr.instrpos > ncread.ncr.blocklen || ncread.ncr.instrpos > static_cast<int16_t>(core.qntext.size())) {
            ncread.ncr.endofblock = 1;
            ncread.ncr.curchar = 0;
            return;
        }
        const unsigned char c = static_cast<unsigned char>(core.qntext[static_cast<size_t>(ncread.ncr.instrpos - 1)]);
        if (c == ' ' && (!keepfrom || ncread.ncr.instrpos < *keepfrom)) {
            core.qntext.erase(static_cast<size_t>(ncread.ncr.instrpos - 1), 1);
            ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
            if (keepfrom) --*keepfrom;
            // The position stays put, since the deletion has moved the next character into it;
            // this also takes care of several spaces in a row.
            continue;
        }
        ncread.ncr.curchar = c;
        return;
    }
}

void countncerror(int16_t& counter) {
    if (counter < counterlimit) ++counter;
}

}  // namespace cnc

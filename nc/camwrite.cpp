// The drawing output of an NC replay: every move the reader interprets becomes an entity of a
// CAM file whose geometry keeps the program's kerf compensation; consecutive moves of one kerf
// side, process and feed form a path.
#include <cmath>
#include <string>

#include "config/configstate.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"

namespace cnc {

namespace {

// Entity numbers are 16-bit in the file's readers.
constexpr int16_t camentitylimit = 32000;

void say(const std::string& text, int16_t kind) {
    core.qntext = text;
    qn(kind);
}

std::string quoted(const std::string& t) { return "\"" + t + "\""; }

// Lines gather in nc.camtext with CR LF ends; nothing reaches the disk until endfile writes the
// whole text.
void line(const std::string& text) { nc.camtext += text + "\r\n"; }

std::string real(float v) { return numtext(v); }
std::string integer(int v) { return inttext(v); }

bool differs(float a, float b) { return std::fabs(a - b) > core.tolerance; }

// Resets the counters and writes the header sections up to ENTITIES. With a blank output name
// camfileopen stays 0, so writeentity and endfile return at once and the replay leaves no file.
void startfile() {
    nc.camnextentity = nc.campreventity = nc.camentitycount = nc.campathkerf = 0;
    nc.campathfeed = 0;
    nc.camwritten = 0;
    nc.camtext.clear();
    nc.camfileopen = 0;
    if (nc.ncoutputfile.empty()) {
        say(std::string("Output CAM file name blank"), 7);
        return;
    }
    nc.camfileopen = 1;
    line("VERSION 3.11 KORVANE SAVE FILE.  22nd JUNE 1999.  KERF COMPENSATION");
    drawingrecord& d = core.DWG1;
    if (nc.nestprogram) {
        line("PLATE");
        const auto& size = nc.readplatesize;
        line(real(size[0]) + "," + real(size[1]) + ",1," + real(size[0]) + "," + real(size[1]) + ",0," + quoted(""));
    }
    // The drawing takes over the replay's feed before the header line is built, so the record and
    // the file agree.
    d.feedrate = nc.feedrate;
    line(quoted(d.partname) + "," + quoted(d.job) + "," + quoted(d.material) + "," + real(d.thickness) + "," +
         real(d.feedrate) + "," + real(d.kerf) + "," + quoted(d.programmer) + "," + quoted(d.drawing) + "," +
         quoted(d.revision) + "," + real(0) + ",0,0," + quoted(d.grade));
    // A zero scale leaves the whole section out rather than writing a view without size.
    if (core.viewscale > core.tolerance) {
        line("SCALE & CENTRE");
        line(real(core.viewscale) + "," + real(core.viewcentre.x) + "," + real(core.viewcentre.y));
    }
    line("ENTITIES");
    // Paths are numbered from 1 by trackpath. With the last process at 0, a first move that has a
    // process opens path 1.
    d.pathcount = 0;
    nc.lastmoveprocess = 0;
}

// Path tracking for the entity about to be written; false when the entity is dropped.
bool trackpath(int16_t movekind) {
    drawingrecord& d = core.DWG1;
    // The kerf side is the reader's own: the Fanuc and generic readers hand some moves to the
    // output without `buildfromread`, so a copy handed over with the step could lag behind.
    const int16_t kerf = ncread.modals[5];
    // Counted before the path is decided, so the count is the number of the entity being written;
    // a dropped entity takes it back.
    ++nc.camentitycount;
    // Any one of the three opens a path: with side and process unchanged, a feed going from 50 to
    // 60 is enough. Feeds are compared within the tolerance, so rounding does not split a path.
    const bool newpath = kerf != nc.campathkerf || nc.moveprocess != nc.lastmoveprocess || differs(nc.feedrate, nc.campathfeed);
    if (newpath) {
        // A point of a class 2 process is dropped when it would open a path of its own; inside a
        // running path it is kept.
        if (movekind == 6 && processclassof(nc.moveprocess) == 2) {
            --nc.camentitycount;
            return false;
        }
        // Capacity 0 means not set yet, and it is filled from the layer count. If that is 0 as
        // well, the test further down finds no room and no path is added.
        if (core.pathcapacity == 0) core.pathcapacity = nc.maxlayercount;
        if (core.pathcapacity == 0) {
            say("MXL not set in BUILDF", 5);
            waitsecs(0.33f);
        }
        // A full path table does not drop the entity: it is still written, under the number of the
        // last path.
        if (d.pathcount >= core.pathcapacity || !d.paths.valid(d.pathcount + 1)) {
            say(std::string("Maximum # layers ") + strsingle(static_cast<float>(core.pathcapacity)), 5);
            waitsecs(0.2f);
        } else {
            ++d.pathcount;
            pathrecord& p = d.paths[d.pathcount];
            p.process = nc.moveprocess;
            p.kerfside = kerf;
            p.pathfeed = nc.feedrate;
            nc.campathkerf = kerf;
            nc.campathfeed = nc.feedrate;
            if (nc.moveprocess != 0) nc.lastmoveprocess = nc.moveprocess;
            // The first entity of a path has no predecessor, so its back link is 0.
            nc.campreventity = 0;
        }
    } else {
        // Links are plain neighbours in number: entity 3, when it continues a path, gets previous
        // 2 and next 4.
        nc.campreventity = nc.camentitycount > 0 ? static_cast<int16_t>(nc.camentitycount - 1) : int16_t{0};
    }
    nc.camnextentity = static_cast<int16_t>(nc.camentitycount + 1);
    const bool havepath = d.paths.valid(d.pathcount);
    // Side and feed can still differ here only when the path table was full; the last path then
    // takes over the values of this move.
    if (kerf != nc.campathkerf) {
        nc.campathkerf = kerf;
        if (havepath) d.paths[d.pathcount].kerfside = kerf;
    }
    if (differs(nc.feedrate, nc.campathfeed)) {
        nc.campathfeed = nc.feedrate;
        if (havepath) d.paths[d.pathcount].pathfeed = nc.feedrate;
    }
    return true;
}

// kind 1 straight, 0 point, +-2 arc, 3 text.
void writeentity(int16_t kind, int16_t movekind, bool processtest) {
    if (!nc.camfileopen) return;
    // Moves without a process leave no entity except in control mode 2. The points and texts of
    // writemove skip this test by passing false.
    if (processtest && nc.moveprocess == 0 && cfg.controlmode != 2) return;
    // At the limit the gathered text is discarded and the output closed, so endfile writes nothing
    // instead of a cut-off drawing. The test uses camwritten because camentitycount moves only
    // when paths are tracked.
    if (nc.camwritten >= camentitylimit) {
        say(std::string("Too many entities. "), 7);
        core.statusflag = 1;
        nc.camfileopen = 0;
        nc.camtext.clear();
        return;
    }
    if (nc.campaths && !trackpath(movekind)) return;
    trimspaces(nc.movelayer);
    const vector2 start = core.penpos;
    // P holds the displacement from the pen, not a position; Q holds the arc centre the same way.
    // Both are made absolute here.
    vector2 end = {start.x + core.preg.x, start.y + core.preg.y};
    std::string six, seven, text;
    // A text has no move of its own, so its end is estimated as characters times height along the
    // angle in radians: 4 characters of height 10 at angle 0 end 40 to the right.
    if (kind == 3) {
        const float a = nc.ncwords.textangle;
        const float length = static_cast<float>(nc.textstring.size()) * nc.textheight;
        end = {start.x + length * std::cos(a), start.y + length * std::sin(a)};
        six = real(a);
        seven = real(nc.textheight);
        text = nc.textstring;
    } else if (kind == 2 || kind == -2) {
        six = real(start.x + core.qreg.x);
        seven = real(start.y + core.qreg.y);
    } else {
        six = seven = "0";
    }
    line(integer(kind) + "," + real(start.x) + "," + real(start.y) + "," + real(end.x) + "," + real(end.y) + "," + six + "," +
         seven + "," + quoted(text) + "," + integer(nc.camnextentity) + "," + integer(nc.campreventity) + "," +
         integer(core.DWG1.pathcount) + ",0,0," + quoted(nc.movelayer) + "," + real(nc.movelead) + ",0,0," + real(nc.feedrate));
    ++nc.camwritten;
    nc.ncposition = end;
}

void writemove() {
    switch (nc.movekind) {
        case 2:
            if (processclassof(nc.pathprocess) == 6 && nc.burnyheader == 2) return;
            writeentity(1, 2, true);
            return;
        case 3:
            // Zero offsets put the entity at the pen; writeentity works out the text's end itself.
            core.preg = core.qreg = {};
            nc.moveprocess = nc.pathprocess;
            writeentity(3, 3, false);
            return;
        case 5:
            // Must run before writeentity, which reads the displacement and centre that the fit
            // may change.
            arcfit();
            writeentity(core.ic < 0 ? int16_t{-2} : int16_t{2}, 5, true);
            return;
        case 6:
            core.preg = core.qreg = {};
            writeentity(0, 6, false);
            return;
        default:
            return;
    }
}

void endfile() {
    if (!nc.camfileopen) return;
    drawingrecord& d = core.DWG1;
    line("PATHS");
    line(integer(d.pathcount) + "," + integer(d.pathcount));
    line("KERF AND OPERATION");
    for (int i = 1; i <= d.pathcount && d.paths.valid(i); ++i) {
        const pathrecord& p = d.paths[i];
        // A process outside the table, such as 0, gets width 0 instead of an index out of range.
        const bool known = p.process >= 1 && p.process <= nc.processcount && p.process <= processtablesize;
        const float width = known ? nc.processkerfwidth[static_cast<std::size_t>(p.process)] : 0.0f;
        line(integer(p.kerfside) + "," + integer(p.process) + "," + real(p.pathfeed) + "," + real(width));
    }
    line("BLOCKS");
    line("EOF");
    // Closed before writing, so a second step 5 does nothing, whether or not the write succeeds.
    nc.camfileopen = 0;
    AtomicFile f(nc.ncoutputfile);
    if (!f.isopen() || !f.write(nc.camtext) || !f.commit()) {
        say(std::string("Cannot write ") + nc.ncoutputfile + writefailure(f.error()), 7);
        core.statusflag = 1;
    }
    nc.camtext.clear();
}

}  // namespace

// P runs from the arc's start to its end, Q from its start to its centre. When the centre is not
// equally far from both ends, it is moved onto the perpendicular through the middle of the chord,
// keeping the start radius.
void arcfit() {
    const float c = std::hypot(core.preg.x, core.preg.y);
    const float r1 = std::hypot(core.qreg.x, core.qreg.y);
    const float r2 = std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y);
    if (std::fabs(r1 - r2) < core.widetolerance || r1 <= 1) return;
    arcsweep();
    // A large sweep keeps its centre. If its ends lie closer than 0.4, the displacement becomes
    // zero and the arc ends exactly on its start.
    if (std::fabs(core.anglereg) >= 2.5f) {
        if (c < 0.4f) core.preg = {};
        return;
    }
    // The chord length is a divisor below, so very short chords keep the centre they came with.
    if (c < 100 * core.tolerance) return;
    // Distance of the centre from the middle of the chord; the absolute value keeps the root real
    // when half the chord exceeds the radius.
    const float h = std::sqrt(std::fabs(r1 * r1 - (c / 2) * (c / 2)));
    // Angle from Q to P, normalised into (-pi, pi].
    double turn = std::atan2(core.preg.y, core.preg.x) - std::atan2(core.qreg.y, core.qreg.x);
    while (turn > M_PI) turn -= 2 * M_PI;
    while (turn <= -M_PI) turn += 2 * M_PI;
    // The sign keeps the centre on its old side of the chord. With P (6,0) and Q (0,5) the radii
    // are 5 and about 7.8, h is 4 and the turn is negative, so the centre becomes (3,4), 5 from
    // both ends.
    const float l = turn > 0 ? 1.0f : -1.0f;
    const vector2 p = core.preg;
    core.qreg = {p.x / 2 + l * p.y / c * h, p.y / 2 - l * p.x / c * h};
}

// Step 1 must come first, since it clears the text and counters; 2 and 3 add entities and 5 writes
// the file. After step 5, moves leave nothing until the next step 1.
void writecamfile(int16_t step) {
    if (nc.ncoutputactive == 0) return;
    switch (step) {
        case 0:
        case 4:
            return;
        case 1:
            startfile();
            return;
        case 2:
            if (nc.textmode) writeentity(3, 3, true);
            return;
        case 3:
            // A move read from an NC program carries the reader's process, and its layer is
            // named after that process, as a program loaded into the drawing names it.
            if (nc.tocam && nc.readtranslating) {
                nc.moveprocess = nc.pathprocess = nc.currentprocess;
                const int16_t p = nc.currentprocess;
                nc.movelayer = p >= 1 && p <= processtablesize ? nc.processname[static_cast<std::size_t>(p)] : std::string();
            }
            writemove();
            return;
        case 5:
            endfile();
            return;
        default:
            say(std::string("Illegal ibstr=") + strsingle(static_cast<float>(step)) + std::string(" in routine buildf"), 7);
            return;
    }
}

}  // namespace cnc

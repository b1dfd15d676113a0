// Sort and expand of NC programs: the program is read into the drawing and written as the
// builder's CAM drawing, then written again as an NC program of the current control, either
// operation by operation in the order the operator chose (".SRT") or with every coordinate
// scaled (".EXP").
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/view.h"
#include "nc/movehelpers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsstate.h"
#include "nctools/ncutils.h"
#include "nctools/translate.h"
#include "platform/ui.h"
#include "nesting/parts/partstore.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace fs = std::filesystem;

namespace {

// Used only to report surplus values: a record with more is still taken, while one with fewer than
// 11 is skipped by the reader below.
constexpr int camvalues = 18;      // values of an entity record of the builder's CAM drawing
// Counts lines of the whole file, headings and path lines included, not entity records alone.
// Reading ends quietly at this count.
constexpr std::size_t camlinelimit = 200000;  // records read from one drawing

// Puts the text in the shared message register and calls qn with the kind. For kind 8 the callers
// take the answer from core.answerflag, for 9 from uis.choicereg and for 11 from core.realreg, and
// they check core.cancelflag as well.
void sortexpandsay(const std::string& text, int16_t kind) {
    core.qntext = text;
    qn(kind);
}

// One entity record of a CAM drawing.
struct camrecord {
    // 1 is a line, 2 and -2 are arcs turned in opposite directions; ncwriter::move writes nothing
    // for other kinds.
    int16_t kind = 0;
    // Start, end and arc centre, all absolute. For a process of class 6, cx and cy hold the text
    // angle and text height instead.
    float sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0;
    std::string text;
    // May be negative; pathof looks the path up by its absolute value.
    int16_t path = 0;
};

// One path of the drawing: kerf side, process, feed.
struct campath {
    // Kerf is -1 for left, 0 for off and 1 for right; setkerf reports other values as illegal.
    int16_t kerf = 0, process = 0;
    float feed = 0;
};

// A CAM drawing held in memory: records keep the order of the file and point into paths by number.
struct camdrawing {
    std::vector<camrecord> records;
    std::vector<campath> paths;  // 1-based; [0] unused
    // Set once the file gave at least one line, even if no entity was found, so a caller can tell
    // an absent or blank file from a drawing without records.
    bool read = false;
};

// Values of a record split at commas outside quotes.
std::vector<std::string> splitrecord(const std::string& line) {
    // Starts with one empty value, so an empty line gives one value and not none. The record
    // 1,"a,b", gives three: 1, then a,b and then an empty one.
    std::vector<std::string> v(1);
    bool quoted = false;
    for (char c : line) {
        // The quote only switches the state and is dropped, so texts come out without their
        // quotes.
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) v.emplace_back();
        else v.back() += c;
    }
    return v;
}

// Gives the file as lines without their line ends. A file that can't be read gives the same empty
// list as an empty file, which readcam turns into a drawing with read left false.
std::vector<std::string> filelines(const std::string& name) {
    std::vector<std::string> out;
    std::string text;
    if (!readwholefile(name, text)) return out;
    std::size_t p = 0;
    while (p < text.size() && out.size() < camlinelimit) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        std::string l = text.substr(p, e - p);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(std::move(l));
        // Steps past the line feed; a file that ends in one gives no extra empty line, because the
        // loop then stops at the end of the text.
        p = e + 1;
    }
    return out;
}

// Walks the lines through a fixed order of stages: the head up to the entities heading, entity
// records up to PATHS, lines passed over up to the kerf heading, then one path per line up to
// BLOCKS. An EOF line ends the reading at any stage after the head.
camdrawing readcam(const std::string& name) {
    camdrawing d;
    // Fills the unused slot 0, so the first line after the kerf heading lands at index 1 and
    // matches path number 1 in the records.
    d.paths.emplace_back();
    const std::vector<std::string> lines = filelines(name);
    if (lines.empty()) return d;
    d.read = true;
    enum class part { head, entities, paths, kerf, done } at = part::head;
    bool shortreported = false;
    for (const std::string& l : lines) {
        if (at == part::head) {
            if (l.find("ENTIT") != std::string::npos) at = part::entities;
            continue;
        }
        if (l.find("EOF") != std::string::npos) break;
        if (at == part::entities) {
            if (l.find("PATHS") != std::string::npos) {
                at = part::paths;
                continue;
            }
            const std::vector<std::string> v = splitrecord(l);
            // Values past the record's own are named, one message each; the record still counts.
            for (std::size_t k = camvalues; k < v.size(); ++k) sortexpandsay(msg(86, 22, "14th entity") + " " + l, 7);
            // Index 10, the path number, is the highest value read below, so 11 values are the
            // least a record needs. Only the first short record is reported, to spare the operator
            // a message for each.
            if (v.size() < 11) {
                if (!shortreported) sortexpandsay(msg(86, 24, "Short entity record ") + l, 7);
                shortreported = true;
                continue;
            }
            camrecord r;
            r.kind = static_cast<int16_t>(std::lround(val(v[0])));
            r.sx = static_cast<float>(val(v[1]));
            r.sy = static_cast<float>(val(v[2]));
            r.ex = static_cast<float>(val(v[3]));
            r.ey = static_cast<float>(val(v[4]));
            r.cx = static_cast<float>(val(v[5]));
            r.cy = static_cast<float>(val(v[6]));
            r.text = v[7];
            r.path = static_cast<int16_t>(std::lround(val(v[10])));
            d.records.push_back(r);
        } else if (at == part::paths) {
            if (l.find("KERF AND OPERATION") != std::string::npos) at = part::kerf;
        } else if (at == part::kerf) {
            if (l == "BLOCKS") {
                at = part::done;
                continue;
            }
            const std::vector<std::string> v = splitrecord(l);
            campath p;
            // Values absent from a path line stay 0: no kerf, process 0, feed 0. The line still
            // takes its place in the list, which keeps the numbers of the paths after it right.
            if (!v.empty()) p.kerf = static_cast<int16_t>(std::lround(val(v[0])));
            if (v.size() > 1) p.process = static_cast<int16_t>(std::lround(val(v[1])));
            if (v.size() > 2) p.feed = static_cast<float>(val(v[2]));
            d.paths.push_back(p);
        }
    }
    return d;
}

// Gives the path of a record, or a shared blank path with process, kerf and feed 0 when the number
// is 0 or beyond the list. The reference points into the drawing, so the drawing must outlive it.
const campath& pathof(const camdrawing& d, int16_t path) {
    static const campath none;
    const int p = std::abs(path);
    return p >= 1 && p < static_cast<int>(d.paths.size()) ? d.paths[static_cast<std::size_t>(p)] : none;
}

// The name is the first word of the functions ncwriter writes, such as the name followed by "
// START". A number outside the table gives an empty name.
std::string nameof(int16_t process) {
    return process >= 0 && process <= processtablesize ? nc.processname[static_cast<std::size_t>(process)] : std::string();
}

// True for the classes worked at a single point per record: the writer moves to the start point,
// switches on and off there, and uses neither kerf nor the record's end.
bool pointlike(int16_t c) { return c <= 0 || c == 6 || c == 8; }

// The writer of NC output from drawing records: positions, process functions and kerf.
struct ncwriter {
    // Position the output has reached, in drawing coordinates; the relative moves are reckoned
    // from it.
    vector2 last;
    int16_t started = 0;  // process started, 0 none
    // Makes switchon and switchoff harmless to repeat, so the callers can call them for every
    // record.
    bool on = false;
    int16_t kerf = 0;     // kerf side in force

    static void function(const std::string& name) {
        nc.ncfunction = name;
        ncoutputstep(2);
    }
    // Goes to an absolute point by a rapid move of the difference from the last position. Within
    // the tolerance nothing is written, but the position is still taken over.
    void reposition(float x, float y) {
        const float dx = x - last.x, dy = y - last.y;
        float d = 0;
        calcdist(dx, dy, d);
        if (d > core.tolerance) {
            function("RAPID ON");
            nc.rapidmode = 1;
            // The builder gets the displacement, not the target point, and rapid mode is held just
            // for this one move.
            core.preg = {dx, dy};
            nc.movekind = 2;
            nc.motionword = "G";
            nc.motionnumber = 0;
            nc.wordclass = 1;
            buildnc(3);
            nc.rapidmode = 0;
            function("RAPID OFF");
        }
        last = {x, y};
    }
    // Writes a kerf function only when the side changes. A change from left to right goes through
    // off: KERF OFF, then KERF RIGHT.
    void setkerf(const campath& p) {
        if (p.kerf == kerf) return;
        if (kerf != 0) function("KERF OFF");
        if (p.kerf == -1) function("KERF LEFT");
        else if (p.kerf == 1) function("KERF RIGHT");
        else if (p.kerf == 0) function("KERF OFF");
        else sortexpandsay(msg(86, 23, "Illegal kerfc ") + inttext(p.kerf), 7);
        // An illegal side is remembered too, so it is reported once and not again for each
        // following record of the path.
        kerf = p.kerf;
    }
    // Does nothing while a process is started, and doesn't compare numbers: the process before
    // must be stopped first.
    void start(int16_t process) {
        if (started != 0) return;
        function(nameof(process) + " START");
        started = process;
    }
    void switchon(int16_t process, const campath& p, bool cutting) {
        if (on) return;
        function(nameof(process) + " ON");
        nc.feedrate = p.feed;
        // After a reposition the callers have set the kerf already and this does nothing; it
        // matters when the first record starts where the tool stands and no reposition came
        // before.
        if (cutting) setkerf(p);
        on = true;
    }
    void switchoff(int16_t process) {
        if (!on) return;
        function(nameof(process) + " OFF");
        on = false;
    }
    // Ends the operation: the next start writes its START again, and a kerf still in force is
    // cancelled so that it doesn't run on into the next operation.
    void stop(int16_t process, bool cutting) {
        function(nameof(process) + " STOP");
        started = 0;
        if (cutting && kerf != 0) {
            function("KERF OFF");
            kerf = 0;
        }
    }
    void move(const camrecord& r, int16_t process) {
        // Measured from the position reached and not from the record's start, so small gaps within
        // the tolerance don't add up. With the last x at 10 and a record from 10.001 to 20, the
        // move is 10 and ends on 20.
        const float ex = r.ex - last.x, ey = r.ey - last.y;
        nc.moveprocess = process;
        nc.currentprocess = process;
        if (r.kind == 1) {
            nc.rapidmode = 0;
            emitlinemove(ex, ey);
        } else if (r.kind == 2 || r.kind == -2) {
            core.ic = r.kind > 0 ? int16_t{1} : int16_t{-1};
            // The centre is given relative to the record's own start, while the end is relative to
            // the position reached.
            arctolines(ex, ey, r.cx - r.sx, r.cy - r.sy, core.ic);
        } else {
            return;
        }
        last = {r.ex, r.ey};
    }
};

// Writes one operation by going through all the records and taking those whose path has this
// process, in the order of the drawing. Called once per entry of the sort list, it turns the
// drawing's order into the operator's.
void writeoperation(ncwriter& w, const camdrawing& d, int16_t process) {
    const int16_t c = processrowclass(process, 0);
    const bool cutting = !pointlike(c);
    nc.currentprocess = process;
    for (const camrecord& r : d.records) {
        const campath& p = pathof(d, r.path);
        if (p.process != process) continue;
        if (!cutting) {
            w.reposition(r.sx, r.sy);
            w.start(process);
            if (c == 6) {
                // For a class 6 process these must be set before switchon, whose ON function
                // follows them to the output.
                nc.ncwords.textangle = r.cx;
                nc.textheight = r.cy;
                nc.textstring = r.text;
            }
            w.switchon(process, p, false);
            w.switchoff(process);
            w.last = {r.sx, r.sy};
            continue;
        }
        // A gap means a new contour: the process goes off before the rapid so that the way there
        // isn't cut, and the kerf is set before it goes on again. Records that join on are written
        // as one run without switching.
        if (std::fabs(r.sx - w.last.x) + std::fabs(r.sy - w.last.y) > core.tolerance) {
            w.switchoff(process);
            w.reposition(r.sx, r.sy);
            w.setkerf(p);
        }
        w.start(process);
        w.switchon(process, p, true);
        w.move(r, process);
    }
    if (cutting) w.switchoff(process);
    w.stop(process, cutting);
}

// Opens `name` through the builder; false when it could not be started.
bool openoutput(const std::string& name) {
    nctools.outputfile = name;
    nc.ncoutputfile = name;
    nc.ncoutputactive = 1;
    nc.camoutputmode = 0;
    // buildnc(1) reports failure through these two flags, so old values must not be left in them.
    core.statusflag = 0;
    core.cancelflag = 0;
    buildnc(1);
    if (core.statusflag || core.cancelflag) {
        nc.ncoutputactive = 0;
        return false;
    }
    return true;
}

void closeoutput() {
    buildnc(5);
    nc.ncoutputactive = 0;
}

// Both sort and writesorted take the name from here, so the second reads what the first had
// written. It overwrites core.filenamereg: a chosen program name must be copied out before the
// call.
std::string sortcamname() {
    core.filenamereg = "SORT.CAM";
    makefullpath();
    return core.fullpathreg.empty() ? core.workdir + "SORT.CAM" : core.fullpathreg;
}

// The distinct processes of the drawing's paths in the order they first appear.
void operationlist(const camdrawing& d) {
    nctools.sortcount = 0;
    nctools.sortlist.fill(0);
    for (std::size_t p = 1; p < d.paths.size(); ++p) {
        const int16_t process = d.paths[p].process;
        bool known = false;
        for (int k = 1; k <= nctools.sortcount; ++k) known = known || nctools.sortlist[static_cast<std::size_t>(k)] == process;
        if (known) continue;
        // Slot 0 is unused, so the list holds one less than its size; further processes are left
        // out once it is full.
        if (nctools.sortcount >= static_cast<int16_t>(nctools.sortlist.size()) - 1) break;
        nctools.sortlist[static_cast<std::size_t>(++nctools.sortcount)] = process;
    }
}

// Puts the interpreter, the plot and the path table back to their start before a program is chosen
// for sorting.
void resetreading() {
    interp(2);
    startinterp();
    resetinterp();
    nctools.nestingflag = 0;
    initplot();
    initpathtable();
}

// Converts the chosen program to SORT.CAM, lists its operations, lets the operator put them in
// order and has writesorted write the result. It needs at least two different operations. At the
// end it can hand the sorted program on for verifying through the chain registers.
void sort() {
    resetreading();
    core.qntext = msg(86, 2, "Component to be sorted");
    selectncfile();
    if (core.statusflag || core.cancelflag) {
        // Leaving the file choice is no error, so both flags are cleared before the return.
        core.statusflag = 0;
        core.cancelflag = 0;
        return;
    }
    nctools.progname = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
    const std::string cam = sortcamname();
    nctools.nestingflag = 0;
    if (!ncprogramtocam(nctools.progname, cam)) return;
    const camdrawing d = readcam(cam);
    operationlist(d);
    if (nctools.sortcount == 0) {
        sortexpandsay(msg(122, 3, "No operations") + msg(86, 7, ". Cannot sort"), 7);
        return;
    }
    if (nctools.sortcount == 1) {
        sortexpandsay(msg(122, 4, "Only one operation") + msg(86, 7, ". Cannot sort"), 7);
        return;
    }
    const int16_t n = nctools.sortcount;
    bool go = false;
    // Round k settles which operation stands at position k. The operator can start at any round,
    // and what wasn't touched keeps its place.
    for (int16_t k = 1; k <= 1000; ++k) {
        uis.strreg2 = msg(86, 3, "Choose Oper #") + inttext(k);
        std::string text = msg(86, 4, "Sequence%");
        for (int i = 1; i <= n; ++i) text += nameof(nctools.sortlist[static_cast<std::size_t>(i)]) + "/";
        text += msg(86, 5, "Start sorting") + "/";
        core.qntext = text;
        // Entry k itself is preselected, and the start entry after the last position: with 3
        // operations, accepting four times keeps the order and starts the sort.
        ui().setpopuppreselected(std::min<int>(k, n + 1));
        qn(9);
        uis.strreg2.clear();
        const int16_t choice = core.cancelflag ? int16_t{0} : uis.choicereg;
        core.cancelflag = 0;
        if (choice <= 0) break;
        // The start entry stands right after the n operations in the popup. A cancel gives 0 and
        // leaves without writing.
        if (choice == n + 1) {
            go = true;
            break;
        }
        // Positions past the list have no operation to take the choice's place.
        if (k > n || choice > n) {
            sortexpandsay(msg(86, 25, "No operation at position ") + inttext(k), 7);
            break;
        }
        // The operation that stood at k moves to the chosen one's old place, so none is lost or
        // doubled. From A, B, C, choosing 3 in round 1 gives C, B, A; choosing 3 again in round 2
        // gives C, A, B.
        std::swap(nctools.sortlist[static_cast<std::size_t>(choice)], nctools.sortlist[static_cast<std::size_t>(k)]);
    }
    if (!go) return;
    writesorted();
    nctools.chainmode = 0;
    // The question is asked only when the status flag shows no failure from writesorted.
    if (nctools.outputfile.size() > 1 && core.statusflag == 0) {
        uis.defaultanswer = 1;
        sortexpandsay(msg(86, 6, "Verify"), 8);
        uis.defaultanswer = 0;
        if (core.answerflag) {
            nctools.chainmode = 1;
            const fs::path out(nctools.outputfile);
            // The full output path is split into folder and bare name, as the chain registers are
            // filled for the file just written and not for the program read.
            core.workdir = out.parent_path().string() + "/";
            nctools.progname = out.filename().string();
            nctools.chainx = core.viewcentre.x;
            nctools.chainy = core.viewcentre.y;
            nctools.chainscale = 0;
        }
    }
}

// Takes the error-code form of rename, so a failure comes back as false and not as an exception.
bool replacebyrename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// Asks for a program and an enlargement, converts the program to a drawing in a scratch folder and
// writes it again scaled. Only a failed file choice or an invalid factor goes round again; other
// outcomes leave the loop, and a failed write or rename leaves core.statusflag at 1 for the
// caller.
void expand() {
    for (int round = 0; round < 100; ++round) {
        nctools.expanding = 0;
        nctools.rapidsoff = 0;
        core.statusflag = 0;
        resetplotpos();
        startinterp();
        nctools.nestingflag = 0;
        uis.defaultanswer = 1;
        sortexpandsay(msg(86, 8, "Expand a part"), 8);
        uis.defaultanswer = 0;
        if (!core.answerflag || core.cancelflag) break;
        core.qntext = msg(7, 6, "Part ");
        selectncfile();
        if (core.statusflag || core.cancelflag) {
            core.statusflag = 0;
            core.cancelflag = 0;
            // Nobody is there to choose again.
            if (!ui().attended()) break;
            continue;
        }
        nctools.progname = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        ui().setpopuppreselected(3);
        sortexpandsay(msg(86, 9, "Expansion%Percentage/Distance/Factor/Exit/"), 9);
        const int16_t kind = core.cancelflag ? int16_t{0} : uis.choicereg;
        core.cancelflag = 0;
        // The fourth entry is Exit, and a cancel counts as 0; both end here.
        if (kind < 1 || kind > 3) break;
        const std::string unit = settings.inchinput ? msg(86, 12, "(in)") : msg(86, 11, "(mm)");
        float first = 0, second = 0;
        if (kind == 1) {
            core.realreg = 0;
            uis.plainnumber = 1;
            sortexpandsay(msg(86, 10, "% expansion"), 11);
            if (core.cancelflag) break;
            first = static_cast<float>(core.realreg);
        } else if (kind == 2) {
            core.realreg = 0;
            sortexpandsay(msg(86, 13, "Expansion ") + unit, 11);
            if (core.cancelflag) break;
            first = static_cast<float>(core.realreg);
            core.realreg = 0;
            sortexpandsay(msg(86, 14, "over distance ") + unit, 11);
            if (core.cancelflag) break;
            second = static_cast<float>(core.realreg);
        } else {
            // The factor is preset to 1, which leaves the size as it is; the percentage and
            // distance start from 0.
            core.realreg = 1;
            uis.plainnumber = 1;
            sortexpandsay(msg(86, 15, "Factor"), 11);
            if (core.cancelflag) break;
            first = static_cast<float>(core.realreg);
        }
        const float factor = expansionfactor(kind, first, second);
        // Catches the 0 that expansionfactor gives for unusable input, and also -100 percent,
        // which would shrink the part to nothing.
        if (std::fabs(factor) < core.tolerance) {
            sortexpandsay(msg(86, 16, "Expansion invalid") + " " + numtext(factor), 7);
            continue;
        }
        nctools.expandfactor = factor;
        dsplay(2);
        setplotwindow();
        sortexpandsay(msg(86, 17, "New scale"), 5);
        const std::string output = replaceextension(nctools.progname, ".EXP");
        if (output.empty()) {
            sortexpandsay(msg(20, 9, "Illegal file name") + " " + nctools.progname, 7);
            core.statusflag = 1;
            break;
        }
        // Written in a folder of its own beside the program, under the name the program head
        // gives it, and put in place by a rename: the program being read is never the file
        // being written, and a failed rename keeps it.
        // Only a folder made here is used and removed: whatever already has its name stays.
        std::string scratch;
        std::error_code ec;
        bool ok = false;
        for (int k = 0; k < 100 && !ok; ++k) {
            // Tries the output name with .$$$ added, then .$$$1 up to .$$$99. create_directory
            // gives false for a folder that already exists, which leads on to the next name.
            scratch = output + ".$$$" + (k == 0 ? std::string() : inttext(k));
            ok = fs::create_directory(scratch, ec) && !ec;
        }
        if (!ok) scratch.clear();
        const std::string partial = (fs::path(scratch) / fs::path(output).filename()).string();
        const std::string cam = (fs::path(scratch) / "EXPAND.CAM").string();
        if (ok) ok = ncprogramtocam(nctools.progname, cam);
        camdrawing d;
        if (ok) d = readcam(cam);
        fs::remove(cam, ec);
        if (ok) {
            // Scale and centre of the view take the same factor as the coordinates.
            core.viewscale *= factor;
            core.viewcentre.x *= factor;
            core.viewcentre.y *= factor;
            setncunits();
            translatereads(1);
            ok = openoutput(partial);
            // The records stay as read: the builder scales each move it writes, so the ends and
            // the centre of an arc are scaled and rounded together.
            nctools.expanding = 1;
            if (ok) {
                ncwriter w;
                // -1 stands for no operation yet, since 0 is a process number a record can really
                // have.
                int16_t process = -1;
                for (const camrecord& r : d.records) {
                    const campath& p = pathof(d, r.path);
                    // Unlike the sort, the records keep their order, and an operation is closed
                    // whenever the process changes. Processes 2, 2, 5, 2 therefore give three
                    // operations, with 2 started twice.
                    if (p.process != process) {
                        if (process >= 0) {
                            w.switchoff(process);
                            w.stop(process, !pointlike(processrowclass(process, 0)));
                        }
                        process = p.process;
                    }
                    const bool cutting = !pointlike(processrowclass(process, 0));
                    // A point record is approached every time, while a cutting record is
                    // approached only over a gap.
                    if (!cutting || std::fabs(r.sx - w.last.x) + std::fabs(r.sy - w.last.y) > core.tolerance) {
                        w.switchoff(process);
                        w.reposition(r.sx, r.sy);
                        if (cutting) w.setkerf(p);
                    }
                    w.start(process);
                    w.switchon(process, p, cutting);
                    if (cutting) w.move(r, process);
                    else w.switchoff(process);
                }
                if (process >= 0) {
                    w.switchoff(process);
                    w.stop(process, !pointlike(processrowclass(process, 0)));
                }
                closeoutput();
                // The file must also exist, since it is about to be renamed into place.
                ok = core.statusflag == 0 && fs::exists(partial, ec);
            }
            translatereads(0);
            // Switched off on success and failure alike, or later output would be scaled too.
            nctools.expanding = 0;
            nctools.nestingflag = 0;
        }
        if (!ok) {
            if (!scratch.empty()) fs::remove_all(scratch, ec);
            sortexpandsay(msg(86, 26, "Expansion not written ") + output, 7);
            core.statusflag = 1;
            break;
        }
        sortexpandsay(msg(86, 18, "Replace original"), 8);
        // A cancelled question counts as no: the program stays and the result gets the .EXP name.
        const bool replace = core.answerflag != 0 && !core.cancelflag;
        core.cancelflag = 0;
        const std::string target = replace ? nctools.progname : output;
        const bool renamed = replacebyrename(partial, target);
        // Taken before the folder is removed, because that may change errno and the message would
        // name the wrong cause.
        const int cause = errno;
        fs::remove_all(scratch, ec);
        if (!renamed) {
            sortexpandsay(msg(22, 7, "File ") + target + " " + std::strerror(cause), 7);
            core.statusflag = 1;
            break;
        }
        // From here the current program is the expanded one, whichever name it got.
        if (!replace) nctools.progname = output;
        sortexpandsay(msg(22, 7, "File ") + nctools.progname + msg(86, 19, " expanded by ") + strsingle(factor), 7);
        break;
    }
    core.cancelflag = 0;
    uis.strreg2.clear();
    core.qntext.clear();
    nctools.nestingflag = 0;
    nctools.expanding = 0;
}

}  // namespace

// Sets the mark in the reader's own state and passes it on through takeread, so both agree. Each
// switch to 1 needs a switch back to 0, on the error returns too.
void translatereads(int16_t on) {
    ncread.ncr.translating = on;
    takeread({.translating = on});
}

// Only a dot in the file name itself counts: a.b/plate with .SRT gives a.b/plate.SRT, and
// a.b/plate.NC gives the same. A path without a file name, or a name that begins with a dot, gives
// an empty string, which the callers report as illegal.
std::string replaceextension(const std::string& program, const std::string& extension) {
    const std::size_t sep = program.find_last_of("/\\:");
    const std::size_t start = sep == std::string::npos ? 0 : sep + 1;
    if (start >= program.size() || program[start] == '.') return std::string();
    const std::size_t dot = program.rfind('.');
    const std::string base = dot == std::string::npos || dot < start ? program : program.substr(0, dot);
    return base + extension;
}

// 5 percent gives 1.05, and 2 over a distance of 100 gives 1.02. The result 0 means invalid: it
// comes from an unknown kind, or from a distance pair with either value below the tolerance.
float expansionfactor(int16_t kind, float first, float second) {
    switch (kind) {
        case 1: return first / 100 + 1;
        case 2: return std::fabs(first) >= core.tolerance && std::fabs(second) >= core.tolerance ? first / second + 1 : 0.0f;
        case 3: return first;
        default: return 0;
    }
}

// Runs the program through the interpreter with the builder set to write a CAM drawing, so the
// entities are recorded as the moves are read. The outcome is both returned and left in
// core.statusflag.
bool ncprogramtocam(const std::string& program, const std::string& cam) {
    core.statusflag = 0;
    if (!fileexists(program)) {
        sortexpandsay(msg(22, 7, "File ") + program + msg(22, 8, " Not found"), 7);
        core.statusflag = 1;
        return false;
    }
    nctools.progname = program;
    // The view is fitted to the program first, so the reading pass draws it at a scale.
    if (core.viewscale < core.tolerance) dsplay(3);
    setplotwindow();
    dsplay(4);
    core.statusflag = 0;
    core.cancelflag = 0;
    initpathtable();
    // The output settings are kept here and put back at the end on success and failure alike, so
    // between the two no return may be added that skips the restoring.
    const std::string keptfile = nc.ncoutputfile;
    const int16_t keptactive = nc.ncoutputactive, keptmode = nc.camoutputmode, keptpass = gfx.plotsuppress;
    nc.ncoutputfile = cam;
    nc.ncoutputactive = 1;
    nc.camoutputmode = 1;
    nc.tocam = 1;
    translatereads(1);
    gfx.plotsuppress = 0;
    nctools.nestingflag = 0;
    // The drawing's plate is the one the program read named.
    takeread({.platesize = ncread.ncr.ncplatesize});
    buildnc(1);
    // The builder must have raised no error and must really have opened the CAM file before any
    // move is sent to it.
    bool ok = core.statusflag == 0 && nc.camfileopen != 0;
    if (ok) {
        // Every interpreted move reaches the builder once, as the reader takes it, and is kept
        // as an entity record; the block-end steps, which repeat it, are for NC builders.
        const int16_t keptconverting = nctools.converting;
        nctools.converting = 1;
        interp(2);
        plotfile();
        nctools.converting = keptconverting;
        ok = core.statusflag == 0;
    }
    // Stays set after the return when the program turned out to be a nest; callers that don't want
    // that clear it themselves.
    if (nc.nestprogram) nctools.nestingflag = 1;
    const int32_t written = nc.camentitycount;
    // A drawing without a single entity counts as failure, so sort and expand don't go on with an
    // empty part.
    if (ok && written <= 0) {
        sortexpandsay(settings.controllername + msg(11, 2, " file ") + program + msg(84, 49, " is empty"), 7);
        ok = false;
    }
    if (ok) {
        buildnc(5);
        ok = core.statusflag == 0;
    }
    nc.camtext.clear();
    nc.tocam = 0;
    translatereads(0);
    gfx.plotsuppress = keptpass;
    nc.ncoutputfile = keptfile;
    nc.ncoutputactive = keptactive;
    nc.camoutputmode = keptmode;
    core.statusflag = ok ? int16_t{0} : int16_t{1};
    return ok;
}

// Writes the program from SORT.CAM in the order of nctools.sortlist, so both must have been
// prepared from the same program beforehand. The output gets the program's name with .SRT.
void writesorted() {
    if (nctools.sortcount <= 0) {
        sortexpandsay(msg(86, 20, "No processes"), 7);
        return;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
    nc.feedrate = 0;
    translatereads(1);
    sortexpandsay("", 2);
    const std::string cam = sortcamname();
    const std::string output = replaceextension(nctools.progname, ".SRT");
    if (output.empty()) {
        sortexpandsay(msg(20, 9, "Illegal file name") + " " + nctools.progname, 7);
        translatereads(0);
        core.statusflag = 1;
        return;
    }
    const camdrawing d = readcam(cam);
    if (!d.read) {
        sortexpandsay(msg(22, 7, "File ") + cam + msg(22, 8, " Not found"), 7);
        translatereads(0);
        core.statusflag = 1;
        return;
    }
    core.DWG1.partname = nctools.progname;
    if (!openoutput(output)) {
        translatereads(0);
        core.statusflag = 1;
        return;
    }
    // One writer serves all the operations, so the position reached at the end of one is where the
    // next one's approach starts.
    ncwriter w;
    for (int k = 1; k <= nctools.sortcount && k < static_cast<int>(nctools.sortlist.size()); ++k)
        writeoperation(w, d, nctools.sortlist[static_cast<std::size_t>(k)]);
    closeoutput();
    translatereads(0);
    // An error while writing or closing leaves without the success message and keeps the flag,
    // which stops sort from offering to verify.
    if (core.statusflag) return;
    sortexpandsay(msg(86, 21, "Sorted output") + " " + output, 7);
}

// 1 sorts and 2 expands; another number is only reported, and the argument itself isn't changed.
void sortexpand(int16_t& function) {
    if (function == 1) sort();
    else if (function == 2) expand();
    else sortexpandsay(msg(86, 1, "Sortexp..inpfun=") + inttext(function), 7);
}

}  // namespace cnc

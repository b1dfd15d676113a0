// Part files for the nest: one file read into the working drawing by its extension and the
// input type, made ready for nesting (paths, entries, marks, measures) and appended to the
// part store. A part is stored whole or not at all.
#include <cmath>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "bevel/bevel.h"
#include "bevel/bevelstate.h"
#include "cad/shell/construct.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "ui/helpers.h"
#include "graphics/layoutindex.h"
#include "core/registers.h"
#include "graphics/plotent.h"
#include "nc/ncroutines.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/exchangehelpers.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/plates/nestlists.h"
#include "nctools/partload.h"
#include "nesting/parts/partstore.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pipeline.h"
#include "paths/tidy.h"
#include "core/arcfit.h"
#include "paths/pathupkeep.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Only a to z are changed; digits, accented letters and other bytes pass through as they are,
// whatever the locale.
std::string uppercase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The word may stand anywhere in the name, not just at its end. The order of the tests in
// loadpartfile therefore decides which reader takes a name holding two of the extensions.
bool partloadcontains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

void partloadrefuse(std::string text) {
    core.qntext = std::move(text);
    qn(7);
    core.statusflag = 1;
}

// Contour side of path p: above 0 an outside contour, below 0 an inside one, 0 not closed.
int contourside(int p) {
    // A pathpart other than 0 outranks pathsign: pathpart -3 with pathsign 1 gives -1. A path
    // number outside the table gives 0, the same as a path that is not closed.
    const drawingrecord& d = core.DWG1;
    if (p < 1 || p > d.pathcount) return 0;
    const pathrecord& r = d.paths[p];
    const int v = r.pathpart != 0 ? r.pathpart : r.pathsign;
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Step 3 of storepart for one stored copy.
void storedcopy(entityrecord& e) {
    const drawingrecord& d = core.DWG1;
    // The number is read before the next line may clear it, and without its sign, since an entity
    // can carry its path as a negative number. The process is looked up in DWG1, so that drawing
    // must still hold the part's paths when a copy is made.
    const int p = std::abs(e.path);
    if (settings.addentrymode != 1) e.path = 0;
    // An entity without a valid path keeps the process and the class it came with.
    if (p >= 1 && p <= d.pathcount) {
        e.process = d.paths[p].process;
        e.processclass = processrowclass(e.process, 0);
    }
}

}  // namespace

void igesnotimplemented() {
    core.qntext = msg(95, 7, "Not implemented");
    qn(7);
}

void loadpartfile(int16_t mode) {
    keepplatesize(0);
    core.statusflag = 0;
    if (!checkfileexists(core.filenamereg)) {
        changefilename();
        if (core.statusflag != 0) return;
    }
    // Taken after changefilename, which may have put another name in the register. The branches
    // and messages below use this copy, because the readers work with core.filenamereg themselves.
    const std::string name = core.filenamereg;
    const std::string upper = uppercase(name);
    const int p = eng.partcount;
    // A file that could not be read whole is no part to nest: what was read of it would nest
    // as another shape (a flange cut short nests as its bare holes).
    bool damaged = false;
    // A second pass happens only after the switch to CAM input. By then the input type is 3, so
    // the same file takes the reading branch and the loop ends.
    bool again = true;
    while (again) {
        again = false;
        ncread.ncw.cutarea = 0;
        if (mode == 0 && core.nestmode != 0 && p >= 1 && p < static_cast<int>(nest.parttable.partfile.size()))
            nest.parttable.partfile[static_cast<std::size_t>(p)] = name;
        cleardrawing();
        exch.extrusionflip = 1;
        const bool commoncut = p >= 1 && p < static_cast<int>(nest.partcommoncut.size()) && nest.partcommoncut[static_cast<std::size_t>(p)] == 1;
        const std::string& ext = settings.ncextension;
        const bool ncprogram = !ext.empty() && upper.size() >= ext.size() && upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0;
        if (partloadcontains(upper, ".CAM")) {
            if (mode == 1 || settings.inputfiletype == 3 || commoncut) {
                core.fullpathreg = name;
                // The flag also acts further down: a quiet load leaves out calcarea.
                if (core.nestmode != 0) uis.quietload = 1;
                int16_t m = 6;
                camfileio(m);
                damaged = core.statusflag != 0;
            } else if (mode == 0 && core.nestmode != 0) {
                core.qntext = msg(93, 1, "Attempt to load CAM file ") + name;
                qn(7);
                core.statusflag = 2;
                core.qntext = msg(93, 2, "Switching to CAM input");
                qn(7);
                core.statusflag = 0;
                // This changes the setting itself, not just this load, so the files loaded after
                // this one are taken as CAM input too.
                settings.inputfiletype = 3;
                again = true;
                continue;
            }
        } else if (partloadcontains(upper, ".DXF")) {
            if (settings.inputfiletype != 1) return partloadrefuse(msg(93, 3, "Attempt to load DXF file ") + name);
            readdxf();
            damaged = core.statusflag != 0;
            reportentities();
        } else if (partloadcontains(upper, ".DWG")) {
            if (settings.inputfiletype == 1) {
                // The converter works in a private folder: no DXF of the operator's is written over.
                exch.dwgpathreg = name;
                core.filenamereg = name;
                importdrawing();
                if (core.statusflag == 0) reportentities();
                core.filenamereg = name;
            }
        } else if (partloadcontains(upper, ".IGS")) {
            if (settings.inputfiletype != 2) return partloadrefuse(msg(93, 4, "Attempt to load IGS file ") + name);
            igesnotimplemented();
        } else if (partloadcontains(upper, ".NC") && (!ncprogram || settings.inputfiletype == 5)) {
            // Under the DSTV input type a name ending in the NC extension (P1.NC when the
            // extension is NC) is a plate file too, not a program of the machine.
            if (settings.inputfiletype != 5) return partloadrefuse(msg(93, 5, "Attempt to load DSTV file ") + name);
            core.inputfilereg = name;
            dstvrest();
        } else {
            loadncentities();
        }
    }
    if (damaged) {
        // Paths built on a half-read drawing follow links into rows never read.
        keepplatesize(1);
        pth.automode = 0;
        core.statusflag = 1;
        return;
    }
    // Read after the loop, since the switch to CAM input may have changed the type on the way.
    const int16_t t = settings.inputfiletype;
    if (t != 0 && exch.cadcleanopt != 0) {
        pth.automode = 1;
        tidydrawing();
        core.quieterase = 1;
        erasemarked();
    }
    if (t != 0) {
        if (settings.addentrymode == 0) layerpaths();
        if (settings.speciallayers != 0) excludespeciallayers();
    }
    const int16_t strip = settings.existingentries;
    // With input type 0 any positive setting strips the existing entries. With the other types
    // only setting 1 does, and only for small drawings: 499 entities are stripped, 500 are left as
    // they are.
    if ((t == 0 && strip > 0) || (t != 0 && core.DWG1.NLS < 500 && strip == 1)) {
        clearpaths();
        removecuttinglayers();
        core.quieterase = 1;
        erasemarked();
    }
    if (t == 0 && strip == 0) {
        buildncpaths();
        findpaths();
    }
    // From here on a failure clears this flag instead of returning, so that the special layers are
    // put back and the plate size call at the end is still made.
    bool complete = true;
    if (t > 0 || (t == 0 && strip > 0)) {
        // Paths already in the drawing keep their numbers: with 4 of them the new ones begin at 5.
        pth.firstnewpath = static_cast<int16_t>(core.DWG1.pathcount + 1);
        if (settings.addentrymode == 1) {
            nest.lastoldpath = core.DWG1.pathcount;
            if (nest.cornertype != 0 && settings.cornerradius > core.tolerance) {
                if (nest.cornertype < 0) nest.cornerradius2 = settings.cornerradius;
                // The sign of the corner type picks the construction: a negative type runs item 6
                // and also needs the second radius, a positive one runs item 5. The paths are
                // cleared afterwards, so generatepaths works on the outline with its corners
                // changed.
                core.pendingitem = nest.cornertype < 0 ? 6 : 5;
                construct(0);
                clearpaths();
            }
            generatepaths();
            setentityprocess();
            if (core.cancelflag != 0 || core.statusflag != 0) complete = false;
            if (complete) {
                // Processes are assigned before the kerf sides are set and the paths are
                // processed. A path that already has a process keeps it.
                assigndefaultcuts();
                pth.firstnewpath = static_cast<int16_t>(nest.lastoldpath + 1);
                setkerfsides();
                processallpaths();
                setpathprocesses();
                if (nest.reloadingpart == 1) recoverpartlayers();
            }
        } else {
            // Pathed after nesting, the copies get the path tool's own leads: a part's stored
            // lead-ins, lead-outs and entry marks would be chained as contours of their own.
            if (settings.addentrymode == 2) {
                bool leads = false;
                for (int i = 1; i <= core.DWG1.NLS; ++i) {
                    entityrecord& e = core.DWG1.entities[i];
                    // The role is stored as a real, so it is rounded before it is compared with
                    // whole numbers.
                    const long role = std::lround(e.role);
                    if (role == 1 || role == 2 || role == 8) e.erasemark = 1, leads = true;
                }
                // Entities are only marked in the loop and erased together here, so the row
                // numbers do not shift while the loop runs over them.
                if (leads) {
                    core.quieterase = 1;
                    erasemarked();
                }
            }
            identifypaths();
            if (settings.outputfiletype == 0 || settings.outputfiletype == 1 || settings.outputfiletype == 3) setlayerprocesses();
            if (core.statusflag != 0) {
                core.qntext = msg(93, 6, "Cutting paths not closed ") + name;
                qn(7);
                core.statusflag = 1;
                complete = false;
            }
        }
    }
    if (complete) {
        // The measuring steps below may use the status flag for themselves. The kept value is put
        // back after them, so the caller sees the outcome of the load.
        const int16_t kept = core.statusflag;
        if (uis.quietload == 0) calcarea();
        setcontourmarks();
        processallpaths();
        setpathsizes();
        if (nest.fittexts != 0) fittextheight();
        enddiagnostics();
        core.statusflag = kept;
    }
    // Held over the closing calls for the same reason: loadpartfornest stores the part only when
    // this status is 0.
    const int16_t result = core.statusflag;
    if (settings.speciallayers != 0) includespeciallayers();
    keepplatesize(1);
    pth.automode = 0;
    core.statusflag = result;
}

// The weld preparation lines are added before the part is stored, so they count among its entities
// in DWG2. The file dialog mode is put back because the load may change it.
void loadpartfornest(int16_t mode) {
    const int16_t kept = nest.filedialogmode;
    loadpartfile(mode);
    nest.filedialogmode = kept;
    if (nest.weldprepswitch != 0) addweldprepoffsets();
    if (core.statusflag == 0) storepart();
}

void storepart() {
    const int k = eng.partcount;
    parttablerecord& t = nest.parttable;
    if (k == 0 || !t.valid(k)) return;
    const std::size_t r = static_cast<std::size_t>(k);
    // Zeroed before the checks, so an empty or refused part leaves an empty range and not the one
    // of a part that held this row earlier.
    t.dwgfirst[r] = t.dwglast[r] = 0;
    t.npaths[r] = t.firstpath[r] = 0;
    drawingrecord& d = core.DWG1;
    drawingrecord& s = core.DWG2;
    if (d.NLS == 0) return;
    // Refused whole when either table cannot take it: a part cut short, or one whose paths
    // point at entities never stored, would nest as a different shape. The store's last
    // entity slot is never filled.
    const bool entitiesfull = s.NLS + d.NLS >= s.entities.capacity();
    // Entities must stay below the capacity while paths may fill theirs. With room for 1000
    // entities and 900 stored, a part of 99 fits and one of 100 is refused. When both tables are
    // too small the message names the entities.
    if (entitiesfull || s.pathcount + d.pathcount > s.paths.capacity()) {
        core.qntext = entitiesfull ? msg(93, 15, "Too many entities") : msg(93, 16, "Too many paths");
        qn(7);
        core.statusflag = 1;
        return;
    }
    const int16_t first = static_cast<int16_t>(s.NLS + 1);
    // Links in the working drawing count from 1. With 200 entities stored the part begins at 201
    // and the shift is 200, so a link to 3 becomes 203. A link of 0 means no neighbour and must
    // stay 0.
    const int16_t shift = static_cast<int16_t>(first - 1);
    for (int e = 1; e <= d.NLS; ++e) {
        entityrecord& c = s.entities[first + e - 1];
        c = d.entities[e];
        storedcopy(c);
        // The chain links follow the entity into its store range.
        if (c.prev != 0) c.prev = static_cast<int16_t>(c.prev + shift);
        if (c.next != 0) c.next = static_cast<int16_t>(c.next + shift);
    }
    t.dwgfirst[r] = first;
    t.dwglast[r] = static_cast<int16_t>(first + d.NLS - 1);
    s.NLS = t.dwglast[r];
    t.npaths[r] = d.pathcount;
    t.firstpath[r] = static_cast<int16_t>(s.pathcount + 1);
    for (int i = 1; i <= d.pathcount; ++i) s.paths[++s.pathcount] = d.paths[i];
    // An entity count of 0 marks the part as handed over. The path count is left as it is.
    d.NLS = 0;
}

// Writes the working drawing back over the range the current part already has in DWG2, with no new
// space taken.
void storepartentities() {
    const int k = eng.curpart;
    parttablerecord& t = nest.parttable;
    const drawingrecord& d = core.DWG1;
    if (d.NLS == 0 || k < 1 || k > eng.partcount || !t.valid(k)) return;
    const std::size_t r = static_cast<std::size_t>(k);
    // The part must still have exactly the stored number of entities and paths, because other
    // parts may lie right behind its range. For a range 201 to 260 that means 60 entities; with
    // any other count the store stays unchanged and no message is shown.
    if (d.NLS != t.dwglast[r] - t.dwgfirst[r] + 1 || d.pathcount != t.npaths[r]) return;
    const int16_t shift = static_cast<int16_t>(t.dwgfirst[r] - 1);
    for (int e = 1; e <= d.NLS; ++e) {
        entityrecord& c = core.DWG2.entities[t.dwgfirst[r] + e - 1];
        c = d.entities[e];
        storedcopy(c);
        if (c.prev != 0) c.prev = static_cast<int16_t>(c.prev + shift);
        if (c.next != 0) c.next = static_cast<int16_t>(c.next + shift);
    }
    for (int i = 1; i <= d.pathcount; ++i) core.DWG2.paths[t.firstpath[r] + i - 1] = d.paths[i];
}

// Sets outline to 1 for outside contours, 0 for inside ones and -1 for what is no contour. The
// path records must be up to date, since contourside reads them. The value 2 comes from
// addweldprepoffsets, so this has to run before those lines are added.
void setcontourmarks() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        const int p = std::abs(e.path);
        const int side = contourside(p);
        if (side > 0) {
            e.outline = 1;
        } else if (side < 0) {
            e.outline = 0;
        } else if (e.prev != 0 || e.next != 0) {
            // Linked to a neighbour but on no closed path: an open chain, which bounds nothing.
            e.outline = -1;
        } else {
            // A single entity is judged by the class of its process, taken from its path when it
            // has a valid one and otherwise from the entity itself.
            const int c = processrowclass(p >= 1 && p <= d.pathcount ? d.paths[p].process : e.process, 0);
            e.outline = (c == 0 || c == 6 || c == 8 || c == 9 || c == 10) ? -1 : 1;
        }
    }
}

void assigndefaultcuts() {
    drawingrecord& d = core.DWG1;
    if (d.NLS == 0 || d.pathcount == 0) return;
    requireprocesses();
    if (core.cancelflag != 0) return;
    int16_t outside = 0, inside = 0;
    // The list is used from index 1, and the loop stops at the end of the vector even if the count
    // says more.
    for (int i = 1; i <= pth.selectedcount && i < static_cast<int>(pth.selectedprocesses.size()); ++i) {
        const int16_t q = pth.selectedprocesses[static_cast<std::size_t>(i)];
        if (processrowclass(q, 0) != 2) continue;
        const int16_t side = q >= 0 && q < static_cast<int>(pth.processside.size()) ? pth.processside[static_cast<std::size_t>(q)] : 0;
        // The first fitting process wins on each side, and one with side 0 serves both. Selected
        // class 2 processes with sides 1, 0 and -1 give the first to outside contours and the
        // second to inside ones. A side with no fitting process stays 0.
        if (outside == 0 && side >= 0) outside = q;
        if (inside == 0 && side < 1) inside = q;
    }
    // Paths that are not closed have side 0 and get the outside process.
    for (int i = 1; i <= d.pathcount; ++i)
        if (d.paths[i].process == 0) d.paths[i].process = contourside(i) < 0 ? inside : outside;
}

void addweldprepoffsets() {
    drawingrecord& d = core.DWG1;
    // The count is fixed before the loop, so the lines appended below are not offset in their
    // turn.
    const int16_t count = d.NLS;
    bool formready = false;
    for (int n = 1; n <= count; ++n) {
        // A copy and not a reference, since the table grows within the loop and the new row is
        // made from these values.
        const entityrecord src = d.entities[n];
        if (src.outline == 0) continue;
        float offset = 0;
        bool draw = true;
        if (nest.dualbevel == 0) {
            const float a = src.bevelhead[0], b = src.bevelhead[1];
            // At least one of the two angles must be negative beyond the tolerance. The larger
            // size of the two then sets the offset, even when it belongs to the positive one.
            if (!(b < -core.tolerance || a < -core.tolerance)) continue;
            const float angle = std::max(std::fabs(a), std::fabs(b));
            // An angle of 0 needs no offset, and at a right angle the tangent has no usable value.
            if (std::fabs(angle - core.halfpi) < core.tolerance || std::fabs(angle) < core.tolerance) continue;
            // The width of the bevel across the thickness: 20 thick at 45 degrees gives 20, at 30
            // degrees about 11.5.
            offset = static_cast<float>(std::tan(angle)) * d.thickness;
        } else {
            // A joint-angle bevel: the edge margin the pass layout gives for the joint.
            if (!bevelheadson()) continue;
            core.NL = static_cast<int16_t>(n);
            isbeveled();
            if (core.answerflag != 1) continue;
            const float lower = src.weldjoint.a1 * core.degree, upper = src.weldjoint.a3 * core.degree;
            if (lower < core.tolerance && upper < core.tolerance) continue;
            // The form is set up once per run, and only when an entity with a joint to lay out
            // turns up.
            if (!formready) {
                initbevelform();
                formready = true;
            }
            getbeveldata(0);
            frmPBform& f = bevel.frmPB;
            f.Loading = 0;
            int16_t noshow = -1;
            f.ShowBev(noshow, nullptr);
            // A joint the layout refuses leaves the margin of an earlier joint: no line from it.
            if (f.BevErr != 128 || !std::isfinite(f.En)) continue;
            offset = -f.En;
            draw = false;
        }
        if (std::fabs(offset) <= core.tolerance) continue;
        // offsetentity takes its input from these registers and leaves its result in core.entx1
        // and its neighbours.
        core.NL = static_cast<int16_t>(n);
        bevel.offsetdist = offset;
        bevel.entityoffsetside = 1;
        offsetentity();
        // The result is taken out of the shared registers before newentity is called, which may
        // use them again.
        const entityrecord moved = [] {
            entityrecord m;
            m.x1 = core.entx1, m.y1 = core.enty1, m.x2 = core.entx2, m.y2 = core.enty2;
            m.xc = core.entxc, m.yc = core.entyc;
            return m;
        }();
        newentity();
        // A failure ends the whole run; the lines added up to this point stay in the drawing.
        if (core.statusflag != 0) return;
        entityrecord& e = d.entities[d.NLS];
        // The new row starts as a full copy of its source, so layer, process and the like carry
        // over. Path, links and bevel angles are then cleared, so that it belongs to no contour
        // and has no bevel of its own.
        e = src;
        e.outline = 2;
        e.path = 0;
        e.prev = e.next = 0;
        e.bevelhead[0] = e.bevelhead[1] = 0;
        e.x1 = moved.x1, e.y1 = moved.y1, e.x2 = moved.x2, e.y2 = moved.y2;
        if (src.kind == 2 || src.kind == -2) e.xc = src.xc, e.yc = src.yc;
        // The ends have moved, so geometry worked out for the source entity no longer fits this
        // row.
        e.geomvalid = 0;
        if (draw) {
            core.indexreg = d.NLS;
            getentity();
            setcurrentpen(settings.pencolours[12]);
            setpencolour();
            plotelement();
        }
    }
}

}  // namespace cnc

// DXF writer: DWG1 as an AC1006 file with a line-type table, a layer table, an empty BLOCKS
// section and the entities in the plain, the polyline or the DELEM layout.

#include <cmath>
#include <string>

#include "config/setup.h"
#include "config/statefiles.h"
#include "ui/helpers.h"
#include "graphics/layoutindex.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "graphics/gioregisters.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The file being built; lines end in CR LF.
std::string& out = exch.dxfwritten;
// Set at the start of writedxffile and never near zero there, as a smaller unit factor becomes 1.
// With a divisor of 25.4, a stored 50.8 is written as 2.
float& unitdivisor = exch.dxfunitdivisor;

void putline(std::string_view text) {
    out.append(text);
    out.append("\r\n");
}

// Item writer: comma-separated items, one per line, trailing blanks removed.
void items(std::string_view text) {
    // Each comma ends a line, so "0,SECTION" gives a code line and a value line. Empty items stay
    // as empty lines, which keeps codes and values in step. Text that may hold commas of its own
    // goes through group or putline instead.
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        std::string_view item = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        putline(item);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
}

// Group writer: the code in the number print form, then the value.
void group(int code, std::string_view value) {
    // Passed to putline and not to items, so the blank after the code stays in the file.
    putline(strsingle(static_cast<float>(code)) + " ");
    putline(value);
}
void group(int code, float value) { group(code, strsingle(value)); }
// For coordinates, radii and text heights. Angles, bulges and flags must use group, since the unit
// divisor would falsify them.
void length(int code, float value) { group(code, strsingle(value / unitdivisor)); }

// Works on its own copy, so the stored name keeps its blanks: "LASER CUT" becomes "LASER-CUT". The
// process rows of the layer table use it too, so table and entities spell such a name alike.
std::string dashes(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '-';
    return s;
}

// Layer of an entity: its own, else its path's process, else "0"; blanks become "-".
std::string entitylayer(const entityrecord& e) {
    std::string layer = e.layer;
    if (layer.empty()) {
        // The path number may be negative; its magnitude picks the path record. The upper bound
        // also keeps out the temporary number pathcount + 1 that writedelem gives to outline
        // entities.
        const int p = std::abs(static_cast<int>(e.path));
        if (p >= 1 && p <= core.DWG1.pathcount && core.DWG1.paths.valid(p)) {
            const int16_t process = core.DWG1.paths[p].process;
            if (processexists(process)) layer = nc.processname[static_cast<std::size_t>(process)];
        }
    }
    if (layer.empty()) layer = "0";
    return dashes(layer);
}

float degrees(float radians) { return radians * 360 / core.twopi; }

// Writes one entity by its kind; kinds without a case write nothing. For arcs it overwrites the
// shared index, vector and angle registers, so callers must not keep values there across the call.
void writeentity(int i) {
    const entityrecord& e = core.DWG1.entities[i];
    const std::string layer = entitylayer(e);
    switch (e.kind) {
    case 0:
        group(0, "POINT");
        group(8, layer);
        length(10, e.x1);
        length(20, e.y1);
        break;
    case -1:
        group(0, "XLINE");
        group(8, layer);
        length(10, e.x1);
        length(20, e.y1);
        // The second point of this kind is a direction and not a position, so it is written
        // without the unit divisor.
        group(11, e.x2);
        group(21, e.y2);
        break;
    case 1:
        group(0, "LINE");
        group(8, layer);
        length(10, e.x1);
        length(20, e.y1);
        length(11, e.x2);
        length(21, e.y2);
        break;
    case 2:
    case -2: {
        // getentitychecked takes the entity number from indexreg and leaves centre, radius and end
        // points in the core registers. When it fails, the return comes before the first group, so
        // no partial entity gets into the file.
        core.indexreg = static_cast<int16_t>(i);
        getentitychecked();
        if (core.statusflag) return;
        if (core.fullcircle) {
            group(0, "CIRCLE");
            group(8, layer);
            length(10, core.entxc);
            length(20, core.entyc);
            length(40, core.radius);
            break;
        }
        // A DXF ARC runs counterclockwise from group 50 to group 51. Kind -2 runs clockwise, so
        // its ends change places: an arc from 90 down to 0 degrees is written as 0 to 90.
        float sx = core.entx1, sy = core.enty1, ex = core.entx2, ey = core.enty2;
        if (e.kind < 0) {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        core.vectorreg = {sx - core.entxc, sy - core.entyc};
        calcangle(1);
        // Angles above pi are brought below zero: three quarters of a turn becomes -pi/2 and is
        // written as -90, while exactly pi stays 180.
        core.anglereg = core.anglereg > core.pi ? core.anglereg - core.twopi : core.anglereg;
        const float a1 = degrees(core.anglereg);
        core.vectorreg = {ex - core.entxc, ey - core.entyc};
        calcangle(1);
        core.anglereg = core.anglereg > core.pi ? core.anglereg - core.twopi : core.anglereg;
        const float a2 = degrees(core.anglereg);
        group(0, "ARC");
        group(8, layer);
        length(10, core.entxc);
        length(20, core.entyc);
        length(40, core.radius);
        group(50, a1);
        group(51, a2);
        break;
    }
    case 3:
        group(0, "TEXT");
        group(8, layer);
        length(10, e.x1);
        length(20, e.y1);
        // For texts, yc holds the height and xc the rotation in radians.
        length(40, e.yc);
        group(1, e.text);
        group(50, degrees(e.xc));
        break;
    default:
        break;
    }
}

void writevertex(const std::string& layer, float x, float y) {
    group(0, "VERTEX");
    group(8, layer);
    length(10, x);
    length(20, y);
}

// Vertices of the entity chain starting at `first`: the start of the first entity, then the
// end of each, arcs adding their bulge to the vertex before them. Lead-ins and lead-outs are
// passed over when `strip` is set. Returns false when there is nothing to write.
bool writechain(int first, const std::string& layer, bool strip) {
    // The entity count bounds both loops, so links that run in a circle without meeting the start
    // again cannot keep them going.
    const int n = core.DWG1.NLS;
    int e = first;
    if (strip) {
        // The polyline starts at the first profile entity.
        for (int k = 0; k < n && e >= 1 && e <= n && core.DWG1.entities[e].role > 0; ++k) {
            e = core.DWG1.entities[e].next;
            // Back at the first entity, the whole chain consists of lead-ins and lead-outs and
            // there is no profile to write.
            if (e == first) return false;
        }
        // The skipping may also have run off the end of an open chain, or used up its count,
        // without finding a profile entity.
        if (e < 1 || e > n || core.DWG1.entities[e].role > 0) return false;
    }
    const int start = e;
    writevertex(layer, core.DWG1.entities[e].x1, core.DWG1.entities[e].y1);
    for (int k = 0; k < n && e >= 1 && e <= n; ++k) {
        const entityrecord& en = core.DWG1.entities[e];
        // Lead entities further along the chain add no vertex, but their next link is still
        // followed.
        if (!(strip && en.role > 0)) {
            if (en.kind == 2 || en.kind == -2) {
                core.indexreg = static_cast<int16_t>(e);
                getentitychecked();
                const float sweep = core.anglereg;
                const float quarter = std::fabs(sweep) / 4;
                // The bulge is tan(sweep / 4), which grows without bound as the sweep nears a full
                // turn. A full circle is therefore split into two half circles, each with a bulge
                // of tan(pi / 4) = 1, signed by the direction of the entity.
                if (core.fullcircle || std::fabs(quarter - core.halfpi) < core.tolerance) {
                    const float sign = en.kind > 0 ? 1.0f : -1.0f;
                    group(42, sign);
                    // The point opposite the start, mirrored through the centre: centre (5, 0) and
                    // start (8, 0) give (2, 0).
                    writevertex(layer, 2 * core.entxc - core.entx1, 2 * core.entyc - core.enty1);
                    group(42, sign);
                } else {
                    // Group 42 belongs to the vertex written last, which is where this segment
                    // starts, so it must come before the end vertex. A quarter turn gives tan(pi /
                    // 8), about 0.414.
                    group(42, static_cast<float>(std::tan(sweep / 4)));
                }
            }
            writevertex(layer, en.x2, en.y2);
        }
        e = en.next;
        // A closed chain stops when it comes round to its start, or to the lead-in it was entered
        // by. An open chain ends through the range check of the loop, on a link outside 1 to n.
        if (e == start || e == first) break;
    }
    return true;
}

// Writes one POLYLINE for each path that has something to write, then one more on the plate layer
// for the chain that begins at entity 1.
void writepolylines() {
    const bool strip = settings.existingentries == 1;
    int16_t closure = 0;
    for (int p = 1; p <= core.DWG1.pathcount; ++p) {
        // curpath has to be set first: findpathends and checkpathsjoin work on it and leave the
        // first entity in firstent and the closure in joinflag.
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        checkpathsjoin();
        closure = pth.joinflag;
        const int first = pth.firstent;
        if (first < 1 || first > core.DWG1.NLS) continue;
        // The path's label comes first, then the layer of its first entity, then "0".
        std::string layer = core.DWG1.paths.valid(p) ? core.DWG1.paths[p].label : std::string();
        if (layer.empty()) layer = core.DWG1.entities[first].layer;
        if (layer.empty()) layer = "0";
        // The POLYLINE header is written before it is known whether any vertex follows. If
        // writechain finds nothing, the buffer is cut back to this mark, so no empty polyline
        // remains.
        const std::size_t mark = out.size();
        group(0, "POLYLINE");
        putline("8");
        putline(layer);
        items("66,1,10,0.0,20,0.0");
        if (!writechain(first, layer, strip)) {
            out.resize(mark);
            continue;
        }
        group(0, "SEQEND");
        group(8, layer);
    }
    if (core.DWG1.NLS >= 1) {
        const std::string plate = msg(7, 16, "Plate");
        group(0, "POLYLINE");
        putline("8");
        putline(plate);
        items("66,1,10,0.0,20,0.0,70," + strsingle(closure));
        // Without stripping, writechain has no way to return false, so the header needs no mark
        // here.
        writechain(1, plate, false);
        group(0, "SEQEND");
        group(8, plate);
    }
}

// The reference returned points into the layer table or to a lasting empty string, so callers may
// hold it. A row outside the table gives the empty name, which writedelem treats as a layer that
// is not there.
const std::string& layerrowname(int row) {
    static const std::string none;
    return row >= 1 && row <= nc.dxflayercount && row <= dxflayercapacity ? nc.dxflayertable[row].name : none;
}

// Writes the entities of table row 2 as one closed OUTLINE polyline, then those of row 1 and those
// on "DATA" singly. It snaps points, changes path numbers and may reverse entities, so it relies
// on savedxfas to put the drawing back.
void writedelem() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].workmark = 0;
    adjustpoints();
    const std::string& outline = layerrowname(2);
    // A number no real path has, so chaining can be limited to the outline: with 3 paths it is 4.
    const int16_t temp = static_cast<int16_t>(core.DWG1.pathcount + 1);
    int first = 0;
    int members = 0;
    if (!outline.empty()) {
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            if (core.DWG1.entities[i].layer != outline) continue;
            core.DWG1.entities[i].path = temp;
            if (first == 0) first = i;
            ++members;
        }
    }
    if (first != 0) {
        group(0, "POLYLINE");
        items("8,OUTLINE,66,1,10,0.0,20,0.0,70,1");
        // Each entity gives only its end point, and flag 70 = 1 closes the figure. A square of
        // four lines thus gives four vertices, the last of them being the start of the first line.
        writevertex("OUTLINE", core.DWG1.entities[first].x2, core.DWG1.entities[first].y2);
        // Entities already taken leave the temporary path, so the chain search does not pick them
        // again.
        core.DWG1.entities[first].path = 0;
        core.NL = static_cast<int16_t>(first);
        for (int k = 1; k < members; ++k) {
            core.chainpath = temp;
            core.chainskip = 0;
            chainnext(0);
            const int next = core.nextentity;
            if (next < 1 || next > core.DWG1.NLS) break;
            core.NL = static_cast<int16_t>(next);
            // An entity met at its far end is turned round first, so that x2, y2 is the end the
            // chain goes on from.
            if (!core.nextforward) reverseentity();
            writevertex("OUTLINE", core.DWG1.entities[next].x2, core.DWG1.entities[next].y2);
            core.DWG1.entities[next].path = 0;
        }
        group(0, "SEQEND");
        group(8, "OUTLINE");
    }
    const std::string& profile = layerrowname(1);
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (!profile.empty() && core.DWG1.entities[i].layer == profile) writeentity(i);
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (core.DWG1.entities[i].layer == "DATA") writeentity(i);
    // Outline entities the chain did not reach still carry the temporary number, which has no path
    // record.
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (core.DWG1.entities[i].path > core.DWG1.pathcount) core.DWG1.entities[i].path = 0;
}

void writetables() {
    items("0,SECTION");
    items("2,TABLES");
    items("0,TABLE,2,LTYPE,70,1");
    items(msg(21, 27, "0,LTYPE,2,CONTINUOUS,70,0,3,Solid Line,72,65,73,0,40,0.0"));
    items("0,ENDTAB");
    items("0,TABLE,2,LAYER,70," + strsingle(static_cast<float>(nc.processcount + 2)));
    if (nc.processcount <= 0 && nc.dxflayercount <= 0) {
        items("0,LAYER,2,0,70,0,62,7,6,CONTINUOUS");
    } else if (settings.speciallayers > 0 && nc.dxflayercount > 0) {
        for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
            const dxflayerrecord& row = nc.dxflayertable[r];
            if (row.name.empty()) continue;
            int colour = cint16(row.colour);
            // Colours above 7 wrap round: 9 becomes 1 and 15 becomes 7.
            if (colour > 7) colour %= 8;
            items("0,LAYER,2," + row.name + ",70,0,62," + strsingle(static_cast<float>(colour)) + ",6,CONTINUOUS");
        }
    } else {
        for (int p = 1; p <= nc.processcount && p <= processcapacity; ++p) {
            const std::string& name = nc.processname[static_cast<std::size_t>(p)];
            if (name.empty()) continue;
            int colour = nc.processcolour[static_cast<std::size_t>(p)];
            // A process without a colour takes that of pen 7.
            if (colour == 0) colour = settings.pencolours[7];
            items("0,LAYER,2," + dashes(name) + ",70,0,62," + strsingle(static_cast<float>(colour)) + ",6,CONTINUOUS");
        }
    }
    items("0,ENDTAB");
    group(0, "ENDSEC");
}

}  // namespace

// Builds the whole text in memory and writes it in one go to exch.camfile, which the caller must
// have set. The extents are used as they stand, in the order min x, min y, max x, max y.
// Afterwards statusflag is 0 for success and 1 for a failed write.
void writedxffile() {
    out.clear();
    unitdivisor = settings.unitfactor < core.tolerance ? 1 : settings.unitfactor;
    items("0,SECTION");
    items("2,HEADER,9,$ACADVER,1,AC1006");
    const std::string xmin = strsingle(core.extents[0] / unitdivisor), ymin = strsingle(core.extents[1] / unitdivisor);
    items("9,$INSBASE,10," + xmin + ",20," + ymin);
    items("9,$EXTMIN,10," + xmin + ",20," + ymin);
    items("9,$EXTMAX,10," + strsingle(core.extents[2] / unitdivisor) + ",20," + strsingle(core.extents[3] / unitdivisor));
    items("0,ENDSEC");
    writetables();
    items("0,SECTION,2,BLOCKS,0,ENDSEC");
    group(0, "SECTION");
    items("2,ENTITIES");
    // The DELEM layout takes precedence; the polyline setting counts only when speciallayers is
    // not 2.
    if (settings.speciallayers == 2) {
        writedelem();
    } else if (settings.polylineoutput != 0) {
        writepolylines();
    } else {
        for (int i = 1; i <= core.DWG1.NLS; ++i) writeentity(i);
    }
    group(0, "ENDSEC");
    group(0, "EOF");
    // An arc that could not be read may have left the flag set; from here on it reports the file
    // write alone.
    core.statusflag = 0;
    if (!writefileatomic(exch.camfile, out)) {
        core.filenamereg.clear();
        core.qntext = msg(171, 21, "Cannot write file") + std::string(" ") + exch.camfile;
        qn(7);
        core.statusflag = 1;
        out.clear();
        return;
    }
    out.clear();
    core.qntext = strsingle(static_cast<float>(core.DWG1.NLS)) + msg(22, 63, " Entities written to file ") + exch.camfile;
    qn(5);
}

// Moves points that almost meet onto each other. With a tolerance of 0.001, d is 0.01, so (3.005,
// 4) is moved onto (3, 4). The point earlier in the sorted arrays keeps its place.
void adjustpoints() {
    const float d = 10 * core.tolerance;
    if (core.DWG1.NLS < 2) return;
    buildpointarrays(0);
    const pointarrays& p = core.sortedpoints;
    auto coords = [](int16_t entity, int16_t code) -> std::pair<float*, float*> {
        entityrecord& e = core.DWG1.entities[entity];
        if (code == 1) return {&e.x1, &e.y1};
        if (code == 2) return {&e.x2, &e.y2};
        return {&e.xc, &e.yc};
    };
    int moved = 0;
    for (int32_t i = 1; i <= p.count; ++i) {
        const auto a = coords(p.entity[i], p.code[i]);
        // Points within d of each other lie within 2 d in their distance from the origin.
        for (int32_t j = i + 1; j <= p.count && p.distance[j] - p.distance[i] <= 2 * d; ++j) {
            auto b = coords(p.entity[j], p.code[j]);
            const float dx = std::fabs(*b.first - *a.first), dy = std::fabs(*b.second - *a.second);
            // Points that already coincide are left out, so the count shown covers real moves
            // only.
            if (dx < d && dy < d && !(dx == 0 && dy == 0)) {
                *b.first = *a.first;
                *b.second = *a.second;
                ++moved;
            }
        }
    }
    // The moves have made the stored distances out of date, so the arrays are built again.
    buildpointarrays(0);
    ui().messagebox(strsingle(static_cast<float>(moved)) + msg(21, 28, " Points adjusted"), MB_OK);
}

// Asks for a file name and hands it to savedxfas. cadmode is 1 meanwhile, and each way out must
// put the kept mode back.
void savedxf() {
    const int16_t keptmode = core.cadmode;
    core.cadmode = 1;
    if (core.DWG1.NLS <= 0) {
        core.qntext = msg(33, 86, "No entities");
        qn(7);
        core.cadmode = keptmode;
        return;
    }
    redrawscreen();
    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;

    std::string proposal;
    if (!core.DWG1.filename.empty()) {
        core.strreg = core.DWG1.filename;
        splitfilename();
        proposal = uis.dirpart + uis.basepart;
    } else if (!core.DWG1.partname.empty()) {
        proposal = core.DWG1.partname;
    } else {
        proposal = "TEMP";
    }
    proposal += ".DXF";

    std::string name;
    // Runs until the name is free or overwriting is confirmed; any other answer opens the dialog
    // again with that name proposed. Cancelling ends the save.
    for (;;) {
        core.cancelflag = 0;
        core.qntext = msg(21, 25, "DXF save filename");
        uis.filemask = "*.DXF";
        core.strreg = proposal;
        savefiledialog();
        if (core.cancelflag || core.qntext.empty()) {
            core.cadmode = keptmode;
            return;
        }
        core.filenamereg = core.qntext;
        // Emptied first, so that an empty register after makefullpath means there is no full path
        // and the name as entered is used.
        core.fullpathreg.clear();
        makefullpath();
        if (core.cancelflag) {
            core.cadmode = keptmode;
            return;
        }
        name = core.fullpathreg.empty() ? core.filenamereg : core.fullpathreg;
        const std::size_t slash = name.find_last_of("\\/");
        const std::size_t dot = name.rfind('.');
        // Only a dot after the last slash starts an extension: "C:\v1.2\part" keeps its folder and
        // becomes "C:\v1.2\part.DXF".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
        name += ".DXF";
        if (!fileexists(name)) break;
        core.qntext = msg(22, 7, "File ") + name + msg(21, 26, " already exists. Overwrite it");
        qn(8);
        if (core.cancelflag) {
            core.cadmode = keptmode;
            return;
        }
        if (core.answerflag == 1) break;
        proposal = name;
    }

    savedxfas(name);
    core.cadmode = keptmode;
}

void savedxfas(const std::string& name) {
    // The export changes nothing of the drawing in memory: paths dissolved for NC output,
    // snapped points and reversed outline entities of the DELEM layout all happen on DWG1 for
    // the time of the write and are undone from the copy kept here.
    shrinktables();
    drawingrecord kept = core.DWG1;
    redimtables();
    // With the paths dissolved, entitylayer finds no process, so entities without a layer of their
    // own are written on "0".
    if (settings.outputfiletype == 0 && settings.polylineoutput == 0) {
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            e.path = 0;
            e.prev = 0;
            e.next = 0;
        }
        core.DWG1.pathcount = 0;
    }
    exch.camfile = name;
    writedxffile();
    // Done whether or not the write succeeded, so a failed export also gives the drawing back.
    core.DWG1 = std::move(kept);
    redimtables();
}

}  // namespace cnc

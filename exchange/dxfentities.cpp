// DXF entity conversion: the entity loop of a section or block definition, the layer rules,
// and LINE, XLINE, POINT, CIRCLE, ARC, TRACE, SOLID, TEXT, MTEXT and INSERT.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "config/setup.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "exchange/exchangehelpers.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

constexpr double dxfpi = 3.14159265358979;

float dxfentitiesfv(double v) { return static_cast<float>(v); }

// ARC and CIRCLE radii above this become lines.
constexpr float largestdxfarc = 2.0e7f;

}  // namespace

entityrecord* newdxfentity() {
    newentity();
    if (core.statusflag) return nullptr;
    return &core.DWG1.entities.freshrow(core.DWG1.NLS);
}

bool dxfcoordcheck(int n) {
    const int last = exch.dxfgroupcount - n + 1;
    if (last < 1) return false;
    const int capacity = core.workarrays.workint.capacity();
    const int rows = std::min(last, capacity);
    if (firstgroup(std::as_const(core.workarrays.workint).data(rows), rows, capacity, 10) != 0) return true;
    // A count past the buffer fails as reading its first row outside would.
    if (last > capacity) (void)core.workarrays.workint[capacity + 1];
    return false;
}

void dxflayerstep(bool text) {
    core.cancelflag = 0;
    const std::string& layer = dxfgrouptext(8);
    exch.dxflayer.assign(layer);
    for (char& c : exch.dxflayer)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (settings.dxfcolours != 0) {
        bool ok = false;
        const int16_t colour = cint16(dxfgroupvalue(62), &ok);
        if (ok && colour >= 1 && colour <= 255) exch.dxflayer = (text ? "TEXT" : "LAYER") + numtext(colour);
    }
}

void dxflayerpathstep() {
    core.newlayer = dxfgrouptext(8);
    if (settings.dxfcolours != 0) {
        bool ok = false;
        const int16_t colour = cint16(dxfgroupvalue(62), &ok);
        if (ok && colour >= 1 && colour <= 255) core.newlayer = (exch.dxfname == "TEXT" ? "TEXT" : "LAYER") + numtext(colour);
    }
    if (!core.newlayer.empty() && core.newlayer == settings.markinglayer && core.DWG1.paths.valid(1)) {
        core.DWG1.pathcount = 1;
        exch.pathmarker = 1;
        if (exch.markprocess == 0) {
            for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
                const std::string& row = nc.dxflayertable[r].name;
                if (!row.empty() && settings.markinglayer.find(row) != std::string::npos) {
                    exch.markprocess = nc.dxflayertable[r].process;
                    break;
                }
            }
        }
        if (exch.markprocess == 0) {
            for (int p = 1; p <= nc.processcount && p <= processcapacity; ++p) {
                if (nc.processclass[static_cast<std::size_t>(p)] == 1) {
                    exch.markprocess = static_cast<int16_t>(p);
                    break;
                }
            }
        }
        core.DWG1.paths[1].process = exch.markprocess;
        core.DWG1.paths[1].kerfside = 0;
    } else {
        exch.pathmarker = 0;
        exch.dxflayer = core.newlayer;
    }
    // Only an entity this DXF entity made takes the path number.
    if (core.DWG1.NLS > exch.dxfentitystart) core.DWG1.entities[core.DWG1.NLS].path = exch.pathmarker;
}

void addtextentity() {
    newentity();
    if (core.statusflag) return;
    entityrecord& e = core.DWG1.entities.freshrow(core.DWG1.NLS);
    e.kind = 3;
    e.x1 = core.penpos.x;
    e.y1 = core.penpos.y;
    core.anglereg = std::isfinite(core.textangle) ? core.textangle : 0;
    calcangle(5);
    if (std::fabs(core.anglereg - core.twopi) < core.tolerance / 10) core.anglereg = 0;
    e.xc = core.anglereg;
    e.yc = core.textheight;
    e.layer = exch.dxflayer;
    e.text = core.enttext;
    core.NL = core.DWG1.NLS;
    entitynum();
}

namespace {

// The common start of a converted entity: the coordinate groups are there, the layer rules
// ran, a fresh row exists and sits on the layer's path. nullptr when any step failed.
entityrecord* begindxfentity(int coords) {
    if (!dxfcoordcheck(coords)) {
        core.statusflag = 1;
        return nullptr;
    }
    dxflayerstep(false);
    entityrecord* e = newdxfentity();
    if (!e) return nullptr;
    dxflayerpathstep();
    e->layer = exch.dxflayer;
    return e;
}

void convertline(int16_t kind) {
    entityrecord* e = begindxfentity(4);
    if (!e) return;
    e->kind = kind;
    e->x1 = dxfentitiesfv(dxfgroupvalue(10));
    e->y1 = dxfentitiesfv(dxfgroupvalue(20));
    e->x2 = dxfentitiesfv(dxfgroupvalue(11));
    e->y2 = dxfentitiesfv(dxfgroupvalue(21));
}

void convertpoint() {
    entityrecord* e = begindxfentity(2);
    if (!e) return;
    e->kind = 0;
    e->x1 = dxfentitiesfv(dxfgroupvalue(10));
    e->y1 = dxfentitiesfv(dxfgroupvalue(20));
}

void convertcircle() {
    if (!dxfcoordcheck(3)) {
        core.statusflag = 1;
        return;
    }
    const float r = dxfentitiesfv(dxfgroupvalue(40));
    // A circle of no size (or of a negative radius) would be a stray arc row.
    if (!(r > core.tolerance)) {
        ++exch.dxfdroppedcount;
        return;
    }
    entityrecord* e = begindxfentity(3);
    if (!e) return;
    e->kind = 2;
    e->xc = dxfentitiesfv(dxfgroupvalue(10));
    e->yc = dxfentitiesfv(dxfgroupvalue(20));
    e->x1 = e->x2 = e->xc - r;
    e->y1 = e->y2 = e->yc;
}

void convertarc() {
    if (!dxfcoordcheck(5)) {
        core.statusflag = 1;
        return;
    }
    dxflayerstep(false);
    const double cx = dxfgroupvalue(10), cy = dxfgroupvalue(20);
    const double r = dxfgroupvalue(40);
    double a1 = dxfgroupvalue(50) * dxfpi / 180, a2 = dxfgroupvalue(51) * dxfpi / 180;
    if (!(std::fabs(a1) <= 1e20)) a1 = 0;
    if (!(std::fabs(a2) <= 1e20)) a2 = 0;
    if (a1 > a2) a1 -= 2 * dxfpi;
    if ((a2 - a1) * r < core.tolerance / 10 && core.DWG1.NLS > 0) {
        ++exch.dxfdroppedcount;
        return;
    }
    entityrecord* e = newdxfentity();
    if (!e) return;
    dxflayerpathstep();
    e->layer = exch.dxflayer;
    bool asline = false;
    if (r > largestdxfarc) {
        core.realreg = r / 1000000;
        realtostr(2);
        core.qntext = msg(21, 8, "Radius of entity = ") + core.strreg + msg(21, 9, " km. Convert to line");
        qn(5);
        asline = true;
    }
    if (exch.extrusionflip != 0 && dxfgroupvalue(230) < -core.tolerance) {
        core.anglereg = dxfentitiesfv(dxfpi - a1);
        calcangle(5);
        const double b2 = core.anglereg;
        core.anglereg = dxfentitiesfv(dxfpi - a2);
        calcangle(5);
        a1 = core.anglereg;
        a2 = b2;
    }
    e->kind = asline ? 1 : 2;
    e->xc = asline ? 0 : dxfentitiesfv(cx);
    e->yc = asline ? 0 : dxfentitiesfv(cy);
    e->x1 = dxfentitiesfv(cx + r * std::cos(a1));
    e->y1 = dxfentitiesfv(cy + r * std::sin(a1));
    e->x2 = dxfentitiesfv(cx + r * std::cos(a2));
    e->y2 = dxfentitiesfv(cy + r * std::sin(a2));
}

// TRACE and SOLID: the outline of the four corners.
void converttrace() {
    if (!dxfcoordcheck(6)) {
        core.statusflag = 1;
        return;
    }
    vector2 c[4];
    for (int k = 0; k < 4; ++k) c[k] = {dxfentitiesfv(dxfgroupvalue(static_cast<int16_t>(10 + k))), dxfentitiesfv(dxfgroupvalue(static_cast<int16_t>(20 + k)))};
    const bool fourth = std::hypot(c[3].x - c[2].x, c[3].y - c[2].y) > core.tolerance;
    const int order[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (int k = 0; k < 4; ++k) {
        if (k == 2 && !fourth) continue;
        entityrecord* e = newdxfentity();
        if (!e) return;
        e->kind = 1;
        e->x1 = c[order[k][0]].x;
        e->y1 = c[order[k][0]].y;
        e->x2 = c[order[k][1]].x;
        e->y2 = c[order[k][1]].y;
        dxflayerpathstep();
        e->layer = core.newlayer;
    }
}

void converttext(bool mtext) {
    if (!dxfcoordcheck(2)) return;  // only this entity is skipped
    dxflayerstep(!mtext);  // only TEXT takes the colour name "TEXT"
    core.penpos = {dxfentitiesfv(dxfgroupvalue(10)), dxfentitiesfv(dxfgroupvalue(20))};
    // A long MTEXT comes in chunks of group 3 ahead of its group 1.
    std::string text;
    if (mtext)
        for (int i = 1; i <= exch.dxfgroupcount; ++i)
            if (core.workarrays.workint[i] == 3) text += core.workarrays.worktext[i];
    text += dxfgrouptext(1);
    if (text.empty()) return;
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return;
    text = text.substr(a, text.find_last_not_of(' ') - a + 1);
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string::npos) text.erase(0, semicolon + 1);
    core.textangle = dxfentitiesfv(dxfgroupvalue(50)) * core.twopi / 360;
    core.textheight = dxfentitiesfv(dxfgroupvalue(40));
    if (core.textheight < core.tolerance) core.textheight = exch.defaulttextheight;
    if (exch.extrusionflip != 0) {
        bool ok = false;
        if (cint16(dxfgroupvalue(230), &ok) == -1 && ok) {
            core.anglereg = -core.textangle;
            calcangle(5);
            core.textangle = core.anglereg;
            core.penpos.x = -core.penpos.x;
        }
    }
    const int16_t before = core.DWG1.NLS;
    if (mtext && text.find("\\P") != std::string::npos) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = text.find("\\P", from);
            core.enttext = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
            addtextentity();
            if (core.statusflag) return;
            core.penpos.y -= core.textheight * 4 / 3;
            if (at == std::string::npos) break;
            from = at + 2;
        }
    } else {
        core.enttext = text;
        addtextentity();
        if (core.statusflag) return;
    }
    if (core.DWG1.NLS > before) dxflayerpathstep();
}

// The first block whose name holds the INSERT's name, case ignored (an empty name: the first).
int16_t findcontainingblock(const std::string& name) {
    const std::string wanted = uppertext(name);
    for (int b = 1; b <= core.DWG1.blockcount; ++b)
        if (uppertext(core.DWG1.blocks[b].blockname).find(wanted) != std::string::npos) return static_cast<int16_t>(b);
    return 0;
}

void insertfailed(const std::string& name) {
    core.qntext = msg(21, 21, "Error in adding block ") + name + ".." + core.qntext;
    dxffailure();
    core.statusflag = 1;
}

// An INSERT that adds nothing: the reason on the status line, and the reading goes on.
void insertskipped(const std::string& reason) {
    core.qntext = reason;
    qn(5);
    core.statusflag = 0;
}

// Whether the copies of a block turn its circles and arcs into ellipses.
bool unevenscale(float sx, float sy) {
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    return std::fabs(ax - ay) > 1e-6f * std::max(ax, ay);
}

// A circle or arc of the block under unequal scales: the ellipse it becomes. `place` maps a
// block point into the drawing; the rotation is set.
template <class Place>
void insertellipse(const entityrecord& src, float sx, float sy, Place place) {
    const double ux = src.x1 - src.xc, uy = src.y1 - src.yc;
    const double r = std::hypot(ux, uy);
    const bool full = std::fabs(src.x1 - src.x2) < core.tolerance && std::fabs(src.y1 - src.y2) < core.tolerance;
    // Counter-clockwise range of the circle's angle in the block.
    double t1 = std::atan2(uy, ux), t2 = std::atan2(src.y2 - src.yc, src.x2 - src.xc);
    if (src.kind < 0) std::swap(t1, t2);
    const double ax = std::fabs(sx), ay = std::fabs(sy);
    const double gx = sx < 0 ? -1 : 1, gy = sy < 0 ? -1 : 1;
    const bool alongx = ax >= ay;
    // The ellipse parameter of the point at circle angle t: its major axis lies along the
    // block's X or Y axis, scaled.
    auto parameter = [&](double t) {
        return alongx ? std::atan2(gy * std::sin(t), gx * std::cos(t)) : std::atan2(-gx * std::cos(t), gy * std::sin(t));
    };
    double start = parameter(t1), end = parameter(t2);
    if (sx * sy < 0) std::swap(start, end);  // a mirror reverses the way round
    const float major = static_cast<float>((alongx ? ax : ay) * r);
    const float minor = static_cast<float>(2 * (alongx ? ay : ax) * r);
    core.vectorreg = alongx ? vector2{major, 0} : vector2{0, major};
    rotatexy();
    const vector2 axis = core.vectorreg;
    const vector2 c = place(src.xc, src.yc);
    if (full) dxfellipse(c.x, c.y, axis.x, axis.y, minor, 0, core.twopi);
    else dxfellipse(c.x, c.y, axis.x, axis.y, minor, static_cast<float>(start), static_cast<float>(end));
}

void convertinsert() {
    dxfinsert p;
    p.name = dxfgrouptext(2);
    p.x = dxfentitiesfv(dxfgroupvalue(10));
    p.y = dxfentitiesfv(dxfgroupvalue(20));
    bool hasx = false, hasy = false, hasrot = false, hascolumns = false, hasrows = false;
    for (int i = 1; i <= exch.dxfgroupcount; ++i) {
        hasx |= core.workarrays.workint[i] == 41;
        hasy |= core.workarrays.workint[i] == 42;
        hasrot |= core.workarrays.workint[i] == 50;
        hascolumns |= core.workarrays.workint[i] == 70;
        hasrows |= core.workarrays.workint[i] == 71;
    }
    if (hasx) p.sx = dxfentitiesfv(dxfgroupvalue(41));
    if (hasy) p.sy = dxfentitiesfv(dxfgroupvalue(42));
    p.rotation = hasrot ? dxfentitiesfv(dxfgroupvalue(50)) * core.twopi / 360 : 0;
    // A multiple insert: columns and rows of copies, spaced along the turned block axes.
    const float scale = exch.dxfscale < core.tolerance ? 1 : exch.dxfscale;
    if (hascolumns) p.columns = std::max<int16_t>(1, cint16(dxfgroupvalue(70)));
    if (hasrows) p.rows = std::max<int16_t>(1, cint16(dxfgroupvalue(71)));
    p.columnspacing = dxfentitiesfv(dxfgroupvalue(44)) * scale;
    p.rowspacing = dxfentitiesfv(dxfgroupvalue(45)) * scale;
    dxflayerstep(false);
    p.layer = exch.dxflayer;
    if (exch.dxfblockreading > 0) {
        // Inside a block definition the named block may come later in the section, or still
        // wait for blocks of its own: its copies are made once the section has been read.
        const int16_t target = findexactblock(p.name);
        bool ready = target != 0 && target != exch.dxfblockreading;
        for (const dxfinsert& d : exch.dxfdeferred)
            if (d.owner == target) ready = false;
        if (!ready) {
            p.owner = exch.dxfblockreading;
            p.after = core.DWG1.NLS;
            exch.dxfdeferred.push_back(std::move(p));
            return;
        }
    }
    placeinsert(p);
}

}  // namespace

int16_t findexactblock(const std::string& name) {
    for (int b = 1; b <= core.DWG1.blockcount; ++b)
        if (samenocase(core.DWG1.blocks[b].blockname, name)) return static_cast<int16_t>(b);
    return 0;
}

void placeinsert(const dxfinsert& p) {
    const std::string& name = p.name;
    if (core.DWG1.blockcount <= 0) {
        insertskipped(msg(21, 21, "Error in adding block ") + name + ".." +
                      msg(21, 15, "Call to insert with no defined blocks"));
        return;
    }
    int16_t block = findexactblock(name);
    if (block == 0) {
        block = findcontainingblock(name);
        if (block == 0) {
            insertskipped(msg(21, 16, "Block.. ") + name + msg(33, 109, " not found"));
            return;
        }
        insertskipped(msg(21, 16, "Block.. ") + name + msg(33, 109, " not found") +
                      msg(21, 40, ". Using block ") + core.DWG1.blocks[block].blockname);
    }
    const blockrecord b = core.DWG1.blocks[block];
    // A block of nothing the reader converts (images, hatches, attribute definitions).
    if (b.entitycount <= 0) {
        insertskipped(msg(21, 17, "0 entities in block ") + b.blockname);
        return;
    }
    if (b.firstentity < 1 || b.firstentity > core.DWG1.NLS) {
        core.qntext = msg(21, 18, "entity start #") + strsingle(b.firstentity) + msg(21, 19, " is wrong");
        insertfailed(name);
        return;
    }
    float sx = p.sx, sy = p.sy;
    if (std::fabs(sx) < core.tolerance) sx = 1;
    if (std::fabs(sy) < core.tolerance) sy = 1;
    if (std::fabs(sx * sy) < core.tolerance) {
        core.qntext = msg(21, 20, "Zero scale factor");
        dxfreport(7);
        insertfailed(name);
        return;
    }
    const bool mirrored = sx * sy < 0;
    const bool ellipses = unevenscale(sx, sy);
    const int16_t keptmarker = exch.pathmarker;
    exch.pathmarker = 0;
    exch.dxflayer = p.layer;
    core.newlayer = p.layer;
    // Copies are appended behind the block; only the block's own rows are walked.
    const int last = std::min<int>(b.firstentity + b.entitycount - 1, core.DWG1.NLS);
    // However many copies a multiple insert asks for, the drawing holds no more entities.
    const long copies = std::min<long>(static_cast<long>(p.columns) * p.rows, core.DWG1.entities.capacity());
    bool full = false;
    for (long copy = 0; copy < copies && !full; ++copy) {
        core.anglereg = p.rotation;
        setrotation();
        core.vectorreg = {static_cast<float>(copy % p.columns) * p.columnspacing,
                     static_cast<float>(copy / p.columns) * p.rowspacing};
        rotatexy();
        const vector2 origin = {p.x + core.vectorreg.x, p.y + core.vectorreg.y};
        // The block's entities are drawn about its base point; the insertion point takes its place.
        auto place = [&](float x, float y) {
            core.vectorreg = {(x - b.labelx) * sx, (y - b.labely) * sy};
            rotatexy();
            return vector2{core.vectorreg.x + origin.x, core.vectorreg.y + origin.y};
        };
        for (int i = b.firstentity; i <= last; ++i) {
            const entityrecord src = core.DWG1.entities[i];
            const vector2 s = place(src.x1, src.y1);
            const vector2 t = place(src.x2, src.y2);
            const vector2 c = place(src.xc, src.yc);
            core.penpos = s;
            core.preg = {t.x - s.x, t.y - s.y};
            core.statusflag = 0;
            switch (src.kind) {
            case 0:
                addpoint();
                break;
            case 1:
            case -1:
                core.ic = src.kind;
                if (src.kind == -1) {
                    // An infinite line keeps a direction, which turns but does not move.
                    core.vectorreg = {src.x2 * sx, src.y2 * sy};
                    rotatexy();
                    core.preg = core.vectorreg;
                }
                addentity();
                break;
            case 2:
            case -2:
                if (ellipses) {
                    insertellipse(src, sx, sy, place);
                    // The fitter turns the axes its own way.
                    core.anglereg = p.rotation;
                    setrotation();
                    break;
                }
                core.entx1 = s.x;
                core.enty1 = s.y;
                core.entx2 = t.x;
                core.enty2 = t.y;
                core.entxc = c.x;
                core.entyc = c.y;
                core.ic = static_cast<int16_t>((src.kind > 0) != mirrored ? 1 : -1);
                addarc();
                break;
            case 3:
            case 6:
                core.textangle = p.rotation + src.xc;
                core.textheight = src.yc < core.tolerance ? 30 : src.yc;
                core.enttext = src.text;
                addtextentity();
                break;
            default:
                break;
            }
            // A zero-length copy is left out; only a full drawing ends the insert.
            if (core.statusflag && core.DWG1.NLS >= core.DWG1.entities.capacity()) {
                full = true;
                break;
            }
            core.statusflag = 0;
        }
    }
    exch.pathmarker = keptmarker;
    core.anglereg = 0;
    setrotation();
}

void placedeferredinserts() {
    std::vector<dxfinsert> list = std::move(exch.dxfdeferred);
    exch.dxfdeferred.clear();
    std::vector<bool> done(list.size(), false);
    auto waiting = [&](int16_t block) {
        for (std::size_t j = 0; j < list.size(); ++j)
            if (!done[j] && list[j].owner == block) return true;
        return false;
    };
    // One INSERT placed: its copies, made behind the last entity, move into its block's rows,
    // and every row, block and INSERT position after them moves on.
    auto place = [&](std::size_t i) {
        const dxfinsert& p = list[i];
        const int16_t before = core.DWG1.NLS;
        placeinsert(p);
        done[i] = true;
        const int added = core.DWG1.NLS - before;
        if (added <= 0) return;
        entityrecord* rows = core.DWG1.entities.data(core.DWG1.NLS);
        std::rotate(rows + p.after + 1, rows + before + 1, rows + core.DWG1.NLS + 1);
        for (int k = p.after + 1; k <= p.after + added; ++k) rows[k].block = p.owner;
        core.DWG1.blocks[p.owner].entitycount = static_cast<int16_t>(core.DWG1.blocks[p.owner].entitycount + added);
        for (int b = p.owner + 1; b <= core.DWG1.blockcount; ++b)
            core.DWG1.blocks[b].firstentity = static_cast<int16_t>(core.DWG1.blocks[b].firstentity + added);
        for (std::size_t j = 0; j < list.size(); ++j)
            if (!done[j] && (list[j].after > p.after || (list[j].after == p.after && j > i)))
                list[j].after = static_cast<int16_t>(list[j].after + added);
    };
    // Blocks whose own INSERTs are all placed go first; each pass places at least one, so
    // the passes end, and INSERTs caught in a loop of blocks are left over.
    for (bool progress = true; progress && core.statusflag == 0;) {
        progress = false;
        for (std::size_t i = 0; i < list.size() && core.statusflag == 0; ++i) {
            if (done[i]) continue;
            const int16_t target = findexactblock(list[i].name);
            if (target == 0 || waiting(target)) continue;
            place(i);
            progress = true;
        }
    }
    for (std::size_t i = 0; i < list.size() && core.statusflag == 0; ++i) {
        if (done[i]) continue;
        const int16_t target = findexactblock(list[i].name);
        if (target != 0) {
            // A block inserting itself, directly or through others.
            done[i] = true;
            insertskipped(msg(21, 21, "Error in adding block ") + list[i].name + ".." +
                          msg(21, 41, "Block inserts itself"));
            continue;
        }
        const int16_t fallback = findcontainingblock(list[i].name);
        if (fallback != 0 && waiting(fallback)) {
            done[i] = true;
            insertskipped(msg(21, 21, "Error in adding block ") + list[i].name + ".." +
                          msg(21, 41, "Block inserts itself"));
            continue;
        }
        place(i);
    }
}


void convertdxfentity() {
    // Compared as views: the lengths decide most comparisons without a call.
    const std::string_view n = exch.dxfname;
    if (n.empty()) return;
    // Sorted by first letter: one string comparison for most entities.
    switch (n[0]) {
    case 'L':
        if (n == "LINE") convertline(1);
        else if (n == "LWPOLYLINE") convertdxfcurve();
        break;
    case 'X':
        if (n == "XLINE") convertline(-1);
        break;
    case 'P':
        if (n == "POINT") convertpoint();
        else if (n == "POLYLINE") convertdxfcurve();
        break;
    case 'C':
        if (n == "CIRCLE") convertcircle();
        break;
    case 'A':
        if (n == "ARC") convertarc();
        break;
    case 'T':
        if (n == "TEXT") converttext(false);
        else if (n == "TRACE") converttrace();
        break;
    case 'S':
        if (n == "SOLID") converttrace();
        else if (n == "SPLINE" || n == "SEQEND") convertdxfcurve();
        break;
    case 'M':
        if (n == "MTEXT") converttext(true);
        break;
    case 'I':
        if (n == "INSERT") convertinsert();
        break;
    case 'V':
    case 'E':
        if (isdxfcurve(exch.dxfname)) convertdxfcurve();
        break;
    default:
        break;
    }
}

namespace {

// The entities whose numbers make geometry; a POLYLINE's own point and a mesh's vertices do not.
bool holdsgeometry(std::string_view n) {
    if (n == "VERTEX") return exch.polymesh == 0;
    return n == "LINE" || n == "LWPOLYLINE" || n == "CIRCLE" || n == "ARC" || n == "POINT" || n == "XLINE" ||
           n == "TEXT" || n == "MTEXT" || n == "INSERT" || n == "TRACE" || n == "SOLID" || n == "SPLINE" || n == "ELLIPSE";
}

bool finiterow(const entityrecord& e) {
    return std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.x2) && std::isfinite(e.y2) && std::isfinite(e.xc) &&
           std::isfinite(e.yc);
}

// A value of the rows the current entity made that no field can hold (it would be written as
// INF): the file's text that caused it where one stands out; empty when all are finite.
std::string nonfinitemade() {
    for (int i = exch.dxfentitystart + 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        if (finiterow(e)) continue;
        if (!exch.dxfhugenumber.empty()) return exch.dxfhugenumber;
        const float fields[] = {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc};
        for (float f : fields)
            if (!std::isfinite(f)) return std::isnan(f) ? "nan" : f < 0 ? "-inf" : "inf";
    }
    return std::string();
}

void dropmade() {
    for (int i = exch.dxfentitystart + 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i] = entityrecord{};
    core.DWG1.NLS = exch.dxfentitystart;
}

struct polylinestate {
    vector2 prev, cur, first;
    float bulge;
    int16_t vertices, closed, mesh;
};

polylinestate keptpolyline() {
    return {exch.prevvertex, exch.curvertex, exch.firstvertex, exch.bulgereg, exch.vertexcount, exch.polyclosed, exch.polymesh};
}

void restorepolyline(const polylinestate& p) {
    exch.prevvertex = p.prev;
    exch.curvertex = p.cur;
    exch.firstvertex = p.first;
    exch.bulgereg = p.bulge;
    exch.vertexcount = p.vertices;
    exch.polyclosed = p.closed;
    exch.polymesh = p.mesh;
}

// One entity of the file into DWG1, or refused whole: a number of it that is no number would
// read as 0 and move it, one beyond the fields' range would become INF.
void convertorrefuse() {
    if (!exch.dxfnonumber.empty() && holdsgeometry(exch.dxfname)) {
        dxfrefused(exch.dxfnonumber);
        return;
    }
    // An INSERT inside a block definition may be placed only once the section is read, past
    // the look at the rows made: its own numbers decide.
    if (!exch.dxfhugenumber.empty() && exch.dxfname == "INSERT") {
        dxfrefused(exch.dxfhugenumber);
        return;
    }
    const polylinestate kept = keptpolyline();
    convertdxfentity();
    const std::string bad = nonfinitemade();
    if (bad.empty()) return;
    dropmade();
    // A vertex refused leaves the polyline as it was before it.
    restorepolyline(kept);
    dxfrefused(bad);
}

}  // namespace

void readdxfentities() {
    if (exch.dxfname.empty()) {
        nextdxfentity();
        if (core.statusflag) return;
    }
    const int limit = core.DWG1.entities.capacity() * 95 / 100;
    for (;;) {
        exch.dxfentityline = exch.dxflinecount;
        readdxfgroups();
        if (core.statusflag) return;
        if (const std::string_view n = exch.dxfname; n == "ENDSEC" || n == "ENDBLK") {
            exch.dxfname = exch.dxfnextname;
            return;
        }
        exch.dxfentitystart = core.DWG1.NLS;
        ++exch.dxfentitynumber;
        convertorrefuse();
        exch.dxfname = exch.dxfnextname;
        core.cancelflag = 0;
        if (core.statusflag) return;
        if (core.DWG1.NLS > limit) {
            core.qntext = msg(18, 9, "Too many entities");
            dxffailure();
            core.statusflag = 1;
            return;
        }
        if (core.DWG1.NLS >= 1) {
            const entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
            if (std::fabs(e.x1) > 160000 || std::fabs(e.y1) > 160000) exch.coordwarning = 1;
        }
    }
}

}  // namespace cnc

// DXF entity conversion: the entity loop of a section or block definition, the layer rules,
// and LINE, XLINE, POINT, CIRCLE, ARC, TRACE, SOLID, TEXT, MTEXT and INSERT.

#include <cmath>

#include "config/setup.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/view.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "exchange/exchangehelpers.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"

namespace cnc {

namespace {

constexpr double dxfpi = 3.14159265358979;

float fv(double v) { return static_cast<float>(v); }

// ARC and CIRCLE radii above this become lines.
constexpr float largestdxfarc = 2.0e7f;

}  // namespace

entityrecord* newdxfentity() {
    newentity();
    if (statusflag) return nullptr;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    e = entityrecord{};
    return &e;
}

bool dxfcoordcheck(int n) {
    const int last = dxfgroupcount - n + 1;
    for (int i = 1; i <= last; ++i)
        if (dxfgroupcodes[i] == 10) return true;
    return false;
}

void dxflayerstep(bool text) {
    cancelflag = 0;
    const std::string& layer = dxfgrouptext(8);
    dxflayer.assign(layer);
    for (char& c : dxflayer)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (dxfcolours != 0) {
        bool ok = false;
        const int16_t colour = cint16(dxfgroupvalue(62), &ok);
        if (ok && colour >= 1 && colour <= 255) dxflayer = (text ? "TEXT" : "LAYER") + numtext(colour);
    }
}

void dxflayerpathstep() {
    layerreg = dxfgrouptext(8);
    if (dxfcolours != 0) {
        bool ok = false;
        const int16_t colour = cint16(dxfgroupvalue(62), &ok);
        if (ok && colour >= 1 && colour <= 255) layerreg = (dxfname == "TEXT" ? "TEXT" : "LAYER") + numtext(colour);
    }
    if (!layerreg.empty() && layerreg == markinglayer && DWG1.paths.valid(1)) {
        DWG1.pathcount = 1;
        pathmarker = 1;
        if (markprocess == 0) {
            for (int r = 1; r <= dxflayercount && r <= dxflayercapacity; ++r) {
                const std::string& row = dxflayers[r].name;
                if (!row.empty() && markinglayer.find(row) != std::string::npos) {
                    markprocess = dxflayers[r].process;
                    break;
                }
            }
        }
        if (markprocess == 0) {
            for (int p = 1; p <= processcount && p <= processcapacity; ++p) {
                if (processclass[static_cast<std::size_t>(p)] == 1) {
                    markprocess = static_cast<int16_t>(p);
                    break;
                }
            }
        }
        DWG1.paths[1].process = markprocess;
        DWG1.paths[1].kerfside = 0;
    } else {
        pathmarker = 0;
        dxflayer = layerreg;
    }
    // Only an entity this DXF entity made takes the path number.
    if (DWG1.NLS > dxfentitystart) DWG1.entities[DWG1.NLS].path = pathmarker;
}

void addtextentity() {
    newentity();
    if (statusflag) return;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    e = entityrecord{};
    e.kind = 3;
    e.x1 = penpos.x;
    e.y1 = penpos.y;
    anglereg = std::isfinite(textangle) ? textangle : 0;
    calcangle(5);
    if (std::fabs(anglereg - twopi) < tolerance / 10) anglereg = 0;
    e.xc = anglereg;
    e.yc = textheight;
    e.layer = dxflayer;
    e.text = enttext;
    NL = DWG1.NLS;
    entitynum();
}

namespace {

// The common start of a converted entity: the coordinate groups are there, the layer rules
// ran, a fresh row exists and sits on the layer's path. nullptr when any step failed.
entityrecord* begindxfentity(int coords) {
    if (!dxfcoordcheck(coords)) {
        statusflag = 1;
        return nullptr;
    }
    dxflayerstep(false);
    entityrecord* e = newdxfentity();
    if (!e) return nullptr;
    dxflayerpathstep();
    e->layer = dxflayer;
    return e;
}

void convertline(int16_t kind) {
    entityrecord* e = begindxfentity(4);
    if (!e) return;
    e->kind = kind;
    e->x1 = fv(dxfgroupvalue(10));
    e->y1 = fv(dxfgroupvalue(20));
    e->x2 = fv(dxfgroupvalue(11));
    e->y2 = fv(dxfgroupvalue(21));
}

void convertpoint() {
    entityrecord* e = begindxfentity(2);
    if (!e) return;
    e->kind = 0;
    e->x1 = fv(dxfgroupvalue(10));
    e->y1 = fv(dxfgroupvalue(20));
}

void convertcircle() {
    entityrecord* e = begindxfentity(3);
    if (!e) return;
    e->kind = 2;
    const float r = fv(dxfgroupvalue(40));
    e->xc = fv(dxfgroupvalue(10));
    e->yc = fv(dxfgroupvalue(20));
    e->x1 = e->x2 = e->xc - r;
    e->y1 = e->y2 = e->yc;
}

void convertarc() {
    if (!dxfcoordcheck(5)) {
        statusflag = 1;
        return;
    }
    dxflayerstep(false);
    const double cx = dxfgroupvalue(10), cy = dxfgroupvalue(20);
    const double r = dxfgroupvalue(40);
    double a1 = dxfgroupvalue(50) * dxfpi / 180, a2 = dxfgroupvalue(51) * dxfpi / 180;
    if (!(std::fabs(a1) <= 1e20)) a1 = 0;
    if (!(std::fabs(a2) <= 1e20)) a2 = 0;
    if (a1 > a2) a1 -= 2 * dxfpi;
    if ((a2 - a1) * r < tolerance / 10 && DWG1.NLS > 0) return;
    entityrecord* e = newdxfentity();
    if (!e) return;
    dxflayerpathstep();
    e->layer = dxflayer;
    bool asline = false;
    if (r > largestdxfarc) {
        realreg = r / 1000000;
        realtostr(2);
        qntext = msg(21, 8, "Radius of entity = ") + strreg + msg(21, 9, " km. Convert to line");
        qn(5);
        asline = true;
    }
    if (extrusionflip != 0 && dxfgroupvalue(230) < -tolerance) {
        anglereg = fv(dxfpi - a1);
        calcangle(5);
        const double b2 = anglereg;
        anglereg = fv(dxfpi - a2);
        calcangle(5);
        a1 = anglereg;
        a2 = b2;
    }
    e->kind = asline ? 1 : 2;
    e->xc = asline ? 0 : fv(cx);
    e->yc = asline ? 0 : fv(cy);
    e->x1 = fv(cx + r * std::cos(a1));
    e->y1 = fv(cy + r * std::sin(a1));
    e->x2 = fv(cx + r * std::cos(a2));
    e->y2 = fv(cy + r * std::sin(a2));
}

// TRACE and SOLID: the outline of the four corners.
void converttrace() {
    if (!dxfcoordcheck(6)) {
        statusflag = 1;
        return;
    }
    vector2 c[4];
    for (int k = 0; k < 4; ++k) c[k] = {fv(dxfgroupvalue(static_cast<int16_t>(10 + k))), fv(dxfgroupvalue(static_cast<int16_t>(20 + k)))};
    const bool fourth = std::hypot(c[3].x - c[2].x, c[3].y - c[2].y) > tolerance;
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
        e->layer = layerreg;
    }
}

void converttext(bool mtext) {
    if (!dxfcoordcheck(2)) return;  // only this entity is skipped
    dxflayerstep(!mtext);  // only TEXT takes the colour name "TEXT"
    penpos = {fv(dxfgroupvalue(10)), fv(dxfgroupvalue(20))};
    std::string text = dxfgrouptext(1);
    if (text.empty()) return;
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return;
    text = text.substr(a, text.find_last_not_of(' ') - a + 1);
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string::npos) text.erase(0, semicolon + 1);
    textangle = fv(dxfgroupvalue(50)) * twopi / 360;
    textheight = fv(dxfgroupvalue(40));
    if (textheight < tolerance) textheight = defaulttextheight;
    if (extrusionflip != 0) {
        bool ok = false;
        if (cint16(dxfgroupvalue(230), &ok) == -1 && ok) {
            anglereg = -textangle;
            calcangle(5);
            textangle = anglereg;
            penpos.x = -penpos.x;
        }
    }
    const int16_t before = DWG1.NLS;
    if (mtext && text.find("\\P") != std::string::npos) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = text.find("\\P", from);
            enttext = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
            addtextentity();
            if (statusflag) return;
            penpos.y -= textheight * 4 / 3;
            if (at == std::string::npos) break;
            from = at + 2;
        }
    } else {
        enttext = text;
        addtextentity();
        if (statusflag) return;
    }
    if (DWG1.NLS > before) dxflayerpathstep();
}

// The block an INSERT names: the one of that exact name, else the first whose name holds it.
int16_t findinsertblock(const std::string& name) {
    for (int b = 1; b <= DWG1.blockcount; ++b)
        if (DWG1.blocks[b].blockname == name) return static_cast<int16_t>(b);
    for (int b = 1; b <= DWG1.blockcount; ++b)
        if (DWG1.blocks[b].blockname.find(name) != std::string::npos) return static_cast<int16_t>(b);
    return 0;
}

void insertfailed(const std::string& name) {
    qntext = msg(21, 21, "Error in adding block ") + name + ".." + qntext;
    dxfreport(7);
    statusflag = 1;
}

void convertinsert() {
    const std::string name = dxfgrouptext(2);
    const float ix = fv(dxfgroupvalue(10)), iy = fv(dxfgroupvalue(20));
    float sx = 1, sy = 1;
    bool hasx = false, hasy = false, hasrot = false;
    for (int i = 1; i <= dxfgroupcount; ++i) {
        hasx |= dxfgroupcodes[i] == 41;
        hasy |= dxfgroupcodes[i] == 42;
        hasrot |= dxfgroupcodes[i] == 50;
    }
    if (hasx) sx = fv(dxfgroupvalue(41));
    if (hasy) sy = fv(dxfgroupvalue(42));
    const float rotation = hasrot ? fv(dxfgroupvalue(50)) * twopi / 360 : 0;
    dxflayerstep(false);

    if (DWG1.blockcount <= 0) {
        qntext = msg(21, 15, "Call to insert with no defined blocks");
        insertfailed(name);
        return;
    }
    const int16_t block = findinsertblock(name);
    if (block == 0) {
        qntext = msg(21, 16, "Block.. ") + name + msg(33, 109, " not found");
        dxfreport(7);
        insertfailed(name);
        return;
    }
    const blockrecord b = DWG1.blocks[block];
    if (b.entitycount <= 0) {
        qntext = msg(21, 17, "0 entities in block ") + b.blockname;
        insertfailed(name);
        return;
    }
    if (b.firstentity < 1 || b.firstentity > DWG1.NLS) {
        qntext = msg(21, 18, "entity start #") + strsingle(b.firstentity) + msg(21, 19, " is wrong");
        insertfailed(name);
        return;
    }
    if (std::fabs(sx) < tolerance) sx = 1;
    if (std::fabs(sy) < tolerance) sy = 1;
    if (std::fabs(sx * sy) < tolerance) {
        qntext = msg(21, 20, "Zero scale factor");
        dxfreport(7);
        insertfailed(name);
        return;
    }
    anglereg = rotation;
    setrotation();
    const bool mirrored = sx * sy < 0;
    // The block's entities are drawn about its base point; the insertion point takes its place.
    auto place = [&](float x, float y) {
        vectorreg = {(x - b.labelx) * sx, (y - b.labely) * sy};
        rotatexy();
        return vector2{vectorreg.x + ix, vectorreg.y + iy};
    };
    layerreg = dxflayer;
    // Copies are appended behind the block; only the block's own rows are walked.
    const int last = std::min<int>(b.firstentity + b.entitycount - 1, DWG1.NLS);
    for (int i = b.firstentity; i <= last; ++i) {
        const entityrecord src = DWG1.entities[i];
        const vector2 s = place(src.x1, src.y1);
        const vector2 t = place(src.x2, src.y2);
        const vector2 c = place(src.xc, src.yc);
        penpos = s;
        preg = {t.x - s.x, t.y - s.y};
        statusflag = 0;
        switch (src.kind) {
        case 0:
            addpoint();
            break;
        case 1:
        case -1:
            ic = src.kind;
            if (src.kind == -1) {
                // An infinite line keeps a direction, which turns but does not move.
                vectorreg = {src.x2 * sx, src.y2 * sy};
                rotatexy();
                preg = vectorreg;
            }
            addentity();
            break;
        case 2:
        case -2:
            entx1 = s.x;
            enty1 = s.y;
            entx2 = t.x;
            enty2 = t.y;
            entxc = c.x;
            entyc = c.y;
            ic = static_cast<int16_t>((src.kind > 0) != mirrored ? 1 : -1);
            addarc();
            break;
        case 3:
        case 6:
            textangle = rotation + src.xc;
            textheight = src.yc < tolerance ? 30 : src.yc;
            enttext = src.text;
            addtextentity();
            break;
        default:
            break;
        }
        // A zero-length copy is left out; only a full drawing ends the insert.
        if (statusflag && DWG1.NLS >= DWG1.entities.capacity()) break;
        statusflag = 0;
    }
    anglereg = 0;
    setrotation();
}

}  // namespace

void convertdxfentity() {
    const std::string& n = dxfname;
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
        if (isdxfcurve(n)) convertdxfcurve();
        break;
    default:
        break;
    }
}

void readdxfentities() {
    if (dxfname.empty()) {
        nextdxfentity();
        if (statusflag) return;
    }
    const int limit = DWG1.entities.capacity() * 95 / 100;
    for (;;) {
        readdxfgroups();
        if (statusflag) return;
        if (dxfname == "ENDSEC" || dxfname == "ENDBLK") {
            dxfname = dxfnextname;
            return;
        }
        dxfentitystart = DWG1.NLS;
        convertdxfentity();
        dxfname = dxfnextname;
        cancelflag = 0;
        if (statusflag) return;
        if (DWG1.NLS > limit) {
            qntext = msg(18, 9, "Too many entities");
            dxfreport(7);
            statusflag = 1;
            return;
        }
        if (DWG1.NLS >= 1) {
            const entityrecord& e = DWG1.entities[DWG1.NLS];
            if (std::fabs(e.x1) > 160000 || std::fabs(e.y1) > 160000) coordwarning = 1;
        }
    }
}

}  // namespace cnc

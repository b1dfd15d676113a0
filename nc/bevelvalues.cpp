// Bevel values of a path: tilts from DXF layer names, the values of the path's bevel
// definition by process class, and the passes of a variable plasma bevel.
#include <cmath>

#include "config/config.h"
#include "config/controltraits.h"
#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

// Turns bevel data into head tilts and into the registers that the bevel keys print. The data has
// two sources: the DXF layer table, whose tilts setlayerbevels writes into the entities of a
// chain, and the bevel definition of the path, which loadbevelvalues spreads over the nc fields
// according to the class of the current process. For a variable bevel cutbevelpasses runs the path
// once per pass; it sets nc.bevelpass and core.NL before it calls loadbevelvalues, because that
// function picks angle and offset from them, and then outputs the path. Entity tilts are in
// radians, definition values in degrees.
constexpr double bevelvaluesperdegree = 3.14159265358979323846 / 180;

bool bevelvaluestransition(const entityrecord& e) { return e.layer.find("TRANSITION") != std::string::npos; }

// Value k (1 to 9) of the bevel definition of the current path; null without one.
const float* definition() {
    // The path's own row holds in values[8] the number of the row with its definition, in the same
    // table. A row whose second value is below the tolerance counts as no definition.
    if (!core.DWG1.pathnumberok(pth.curpath) || !core.DWG1.bevels.valid(pth.curpath)) return nullptr;
    const int row = static_cast<int>(core.DWG1.bevels[pth.curpath].values[8]);
    if (row < 1 || !core.DWG1.bevels.valid(row) || core.DWG1.bevels[row].values[1] < core.tolerance) return nullptr;
    return core.DWG1.bevels[row].values;
}
// k counts from 1, so value(d, 2) reads d[1].
float value(const float* d, int k) { return d[k - 1]; }

}  // namespace

// loaddxflayerprocs takes the name from core.strreg and answers in nc.layerrow. Process, hole kind
// and text are put back so that a lookup does not switch the process under way; nc.layerrow keeps
// the new row.
int16_t dxflayerrowof(const std::string& layer) {
    const int16_t keptprocess = nc.currentprocess, keptkind = nc.holekind;
    const std::string keptstr = core.strreg;
    core.strreg = layer;
    loaddxflayerprocs();
    core.strreg = keptstr;
    nc.currentprocess = keptprocess;
    nc.holekind = keptkind;
    return nc.layerrow;
}

bool hasbevellayers() {
    for (int r = 1; r <= std::min<int>(nc.dxflayercount, dxflayercapacity); ++r) {
        const int16_t c = processclassof(cint16(nc.dxflayertable[static_cast<std::size_t>(r)].process));
        // Class 1 layers count as bevels only on controls that bevel marking layers.
        if (c == 3 || (markinglayerbevels(settings.currentcontrol) && c == 1)) return true;
    }
    return false;
}

bool hasbevelprocess() {
    for (int16_t p = 1; p <= std::min<int>(nc.processcount, processtablesize); ++p)
        if (isbevelclass(processclassof(p))) return true;
    return false;
}

void setlayerbevels() {
    if (!hasbevellayers()) return;
    const int16_t first = pathchainstart(pth.curpath);
    if (!core.DWG1.entitynumberok(first)) return;
    const bool carry = carriestilt(settings.currentcontrol);
    if (carry) nc.lastbeveltilt = 0;
    float carried = 0;
    int16_t previous = 0;
    // The step limit ends the walk on a chain whose links never come back to its first entity.
    for (int16_t e = first, steps = 0; core.DWG1.entitynumberok(e) && steps <= core.DWG1.NLS; ++steps) {
        entityrecord& x = core.DWG1.entities[e];
        std::string layer = x.layer;
        // A transition is looked up under the layer of the entity after it, so its end tilt is the
        // one the head must reach.
        if (bevelvaluestransition(x) && core.DWG1.entitynumberok(x.next)) layer = core.DWG1.entities[x.next].layer;
        float tilt = 0;
        const int16_t row = dxflayerrowof(layer);
        if (row > 0) {
            const dxflayerrecord& r = nc.dxflayertable[static_cast<std::size_t>(row)];
            // The table holds degrees with the opposite sign: 30 becomes about -0.524 radians.
            tilt = static_cast<float>(-r.value * bevelvaluesperdegree);
            // The notice does not discard the tilt, which is still stored below.
            if (processclassof(cint16(r.process)) != 2) {
                core.qntext = msg(25, 16, "Attempt to flame cut layer type ") + layer + msg(25, 17, " at entity.  Check Ostrel ") +
                         strsingle(static_cast<float>(e));
                ncnotice(7);
            }
        }
        x.bevelhead[0] = tilt;
        x.bevelhead[1] = tilt;
        if (carry && previous != 0) {
            // A TRANSITION entity turns the head from the tilt before it to the tilt after it.
            const entityrecord& p = core.DWG1.entities[previous];
            // With A upright, then a transition T, then B at -30 degrees, T gets 0 to -30 and B
            // gets -30 to -30. Without a transition between them, B starts at its own tilt at
            // once.
            if (bevelvaluestransition(p)) carried = p.bevelhead[1];
            else if (!bevelvaluestransition(x)) carried = tilt;
            x.bevelhead[0] = carried;
            x.bevelhead[1] = tilt;
        }
        if (carry) carried = tilt;
        previous = e;
        e = x.next;
        if (e == first) break;
    }
    entityrecord& f = core.DWG1.entities[first];
    // An upright first entity with a positive role takes the layer and start tilt of its successor
    // at both ends, so the head is tilted before that successor begins. A chain of one entity is
    // left alone.
    if (std::fabs(f.bevelhead[0]) <= core.tolerance && f.role > 0 && core.DWG1.entitynumberok(f.next) && f.next != first) {
        const entityrecord& s = core.DWG1.entities[f.next];
        f.layer = s.layer;
        f.bevelhead[0] = s.bevelhead[0];
        f.bevelhead[1] = s.bevelhead[0];
    }
}

void loadbevelvalues() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    entityrecord& e = core.DWG1.entities[core.NL];
    // By default the angle is the direction of travel in degrees. For an arc it is the tangent at
    // the start: a start straight to the right of the centre gives 90 with a positive kind and -90
    // with a negative one.
    nc.ncwords.bevelangle = static_cast<float>(std::atan2(e.y2 - e.y1, e.x2 - e.x1) / bevelvaluesperdegree);
    if (std::abs(e.kind) == 2) {
        const double radial = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        nc.ncwords.bevelangle = static_cast<float>((radial + (e.kind > 0 ? 1 : -1) * 90 * bevelvaluesperdegree) / bevelvaluesperdegree);
    }
    const int16_t cls = processclassof(nc.currentprocess);
    const float* d = definition();
    if (cls == 2) {
        if (!bevel.bevelmode) return;
        // An entity of role 1 borrows all four head values from the next one.
        if (e.role == 1 && core.DWG1.entitynumberok(e.next)) {
            const entityrecord& n = core.DWG1.entities[e.next];
            for (int k = 0; k < 4; ++k) e.bevelhead[k] = n.bevelhead[k];
        }
        // Head values replace the direction of travel as soon as one of the two is set.
        if (std::fabs(e.bevelhead[2]) > core.tolerance || std::fabs(e.bevelhead[0]) > core.tolerance) {
            nc.ncwords.bevelangle = static_cast<float>(e.bevelhead[0] / bevelvaluesperdegree);
            nc.secondbevelangle = static_cast<float>(e.bevelhead[2] / bevelvaluesperdegree);
        }
    } else if ((cls == 3 || cls == 4) && d) {
        nc.beveltype = cint16(std::floor(value(d, 4)));
        nc.firstdeftilt = value(d, 2);
    } else if (cls == 5 && d) {
        nc.bevelfeed = value(d, 5);
        // A definition without a feed leaves the current feed rate in force.
        if (nc.bevelfeed > core.tolerance) nc.feedrate = nc.bevelfeed;
        const float base = value(d, 6);
        nc.firstdeftilt = value(d, 2);
        nc.seconddeftilt = value(d, 3);
        nc.ncwords.bevelangle = value(d, 4);
        nc.secondbevelangle = value(d, 7);
        nc.firstbevelside = nc.firstdeftilt > core.tolerance ? 1 : 0;
        nc.secondbevelside = nc.seconddeftilt > core.tolerance ? 1 : 0;
        // The slanted length through the base: a base of 10 at 60 degrees gives 20. A side that is
        // off keeps its former offset.
        if (nc.firstbevelside) nc.beveloffset = static_cast<float>(base / std::cos(nc.firstdeftilt * bevelvaluesperdegree));
        if (nc.secondbevelside) nc.secondbeveloffset = static_cast<float>(base / std::cos(nc.seconddeftilt * bevelvaluesperdegree));
    } else if (cls == 7 && d) {
        nc.bevelkerfside = core.DWG1.paths[pth.curpath].kerfside;
        nc.beveltype = cint16(roundhalfeven(value(d, 6)));
        nc.bevelfeed = value(d, 5);
        if (nc.bevelfeed > core.tolerance) nc.feedrate = nc.bevelfeed;
        float angle = 0;
        // The pass bit set by cutbevelpasses selects the angle. In pass 1, 45 degrees over a
        // seventh value of 10 gives an offset of 10.
        if (nc.bevelpass == 1) {
            angle = -value(d, 3);
            nc.beveloffset = static_cast<float>(std::fabs(std::tan(value(d, 3) * bevelvaluesperdegree) * value(d, 7)));
        } else if (nc.bevelpass == 2) {
            angle = value(d, 2);
            nc.beveloffset = static_cast<float>(std::fabs(std::tan(value(d, 3) * bevelvaluesperdegree) * value(d, 4)));
        } else if (nc.bevelpass == 4) {
            // The land is cut upright, with no type and no offset.
            nc.beveltype = 0;
            nc.beveloffset = 0;
        }
        // A positive kerf side mirrors the angle.
        if (nc.bevelkerfside > 0) angle = -angle;
        nc.ncwords.bevelangle = angle;
    }
}

void cutbevelpasses() {
    core.statusflag = 0;
    const float* d = definition();
    // Without a definition the path is written once, with no pass selected.
    if (!d) {
        outputpath();
        return;
    }
    const int16_t mask = cint16(value(d, 8));
    struct passrow {
        int16_t bit;
        int16_t item;
        const char* text;
    };
    // The order of the rows is the order of cutting, not that of the bits: a mask of 5 writes the
    // bottom bevel, then the land.
    static const passrow passes[] = {{1, 30, "Bottom bevel"}, {4, 31, "Land"}, {2, 32, "Top bevel"}};
    bool written = false;
    for (const passrow& p : passes) {
        if ((mask & p.bit) == 0) continue;
        if (written) {
            // The next pass writes the whole path again.
            for (int16_t e : pathentitylist(pth.curpath)) core.DWG1.entities[e].workmark = 0;
        }
        nc.bevelpass = p.bit;
        core.strreg = msg(25, p.item, p.text);
        writecommenttext();
        const int16_t first = pathchainstart(pth.curpath);
        if (first != 0) {
            // loadbevelvalues works on core.NL, so the start of the chain must be set there first.
            core.NL = first;
            loadbevelvalues();
        }
        outputpath();
        written = true;
        // A status raised during a pass drops the passes still to come.
        if (core.statusflag) break;
    }
    // Cleared so that a later loadbevelvalues does not take this path's last pass for its own.
    nc.bevelpass = 0;
}

}  // namespace cnc

// libFuzzer target for the cut list: the input is a cut list, then (after "=====" lines) the
// part files P.CAM and Q.DXF it may name beside A.DXF and B.DXF. The list is read with its
// plate and parts, written back and read again: the same parts with the same values.
#include <cmath>

#include "fuzznest.h"
#include "nesting/engine/enginestate.h"
#include "nesting/files/cutlist.h"
#include "nesting/files/nestfiles.h"
#include "ui/corehooks.h"
#include "nesting/files/filesstate.h"

namespace {

struct cutlistpart {
    std::string file;
    int16_t nreq = 0, priority = 0, rotoption = 0, array = 0, nprev = 0, prerotate = 0, step = 0, flip = 0, boundary = 0, x2 = 0,
            join = 0;
    float preangle = 0;
};

struct cutlistrecord {
    int16_t parts = 0, torches = 0, trimtype = 0, irregular = 0;
    float length = 0, width = 0, spacing = 0, platelength = 0, platewidth = 0, separation = 0;
    std::string plate;
    std::vector<cutlistpart> rows;
};

int16_t cutlistcolumn(const std::vector<int16_t>& v, int p) { return p < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(p)] : int16_t{0}; }

cutlistrecord cutlistheld() {
    using namespace cnc;
    cutlistrecord r;
    r.parts = eng.partcount, r.torches = nest.curnest.ntorches, r.trimtype = nest.trimsettings.trimtype;
    r.length = nest.nestinglength, r.width = nest.nestingwidth, r.spacing = nest.partspacing;
    r.platelength = nest.curnest.platelength, r.platewidth = nest.curnest.platewidth, r.separation = eng.plateseparation;
    r.plate = nest.curnest.platename;
    r.irregular = nest.irregular;
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        cutlistpart c;
        c.file = t.partfile[i], c.nreq = t.nreq[i], c.priority = t.priority[i], c.rotoption = t.rotoption[i];
        c.array = cutlistcolumn(filesroom.partarray, p), c.nprev = t.nprev[i], c.prerotate = t.prerotate[i], c.preangle = t.preangle[i];
        c.step = cutlistcolumn(eng.partsearchstep, p), c.flip = t.flipok[i], c.boundary = t.boundary[i];
        c.x2 = cutlistcolumn(filesroom.partx2, p), c.join = cutlistcolumn(filesroom.partjoin, p);
        r.rows.push_back(c);
    }
    return r;
}

void samecutlist(const cutlistrecord& a, const cutlistrecord& b) {
    using fuzzsupport::near;
    using fuzzsupport::same;
    same("part count", a.parts, b.parts);
    same("torches", a.torches, b.torches);
    same("trim type", a.trimtype, b.trimtype);
    same("irregular plate", a.irregular, b.irregular);
    // The nesting area of a remnant follows its outline once the outline is read; a remnant
    // without entities leaves a plate of no size.
    if (a.irregular == 0 && a.platelength > 0 && a.platewidth > 0) {
        near("nesting length", a.length, b.length);
        near("nesting width", a.width, b.width);
    }
    near("part spacing", a.spacing, b.spacing);
    near("plate length", a.platelength, b.platelength);
    near("plate width", a.platewidth, b.platewidth);
    near("plate separation", a.separation, b.separation);
    same("plate", a.plate, b.plate);
    for (std::size_t k = 0; k < a.rows.size(); ++k) {
        const cutlistpart &x = a.rows[k], &y = b.rows[k];
        same("part file", x.file, y.file);
        same("quantity", x.nreq, y.nreq);
        same("priority", x.priority, y.priority);
        same("rotation", x.rotoption, y.rotoption);
        same("array", x.array, y.array);
        same("nested before", x.nprev, y.nprev);
        same("prerotate", x.prerotate, y.prerotate);
        // Degrees written with 7 digits: a few units of the 7th digit of the angle in degrees.
        if (!(std::fabs(x.preangle - y.preangle) <= 1e-6f * std::max(1.0f, std::fabs(x.preangle)) * 60)) fuzzsupport::differs("prerotate angle");
        same("search step", x.step, y.step);
        same("flip", x.flip, y.flip);
        same("boundary", x.boundary, y.boundary);
        same("pair", x.x2, y.x2);
        same("join", x.join, y.join);
    }
}

void readcutlistfile(const std::string& name) {
    using namespace cnc;
    fuzznest::clearparts();
    nest.curnest.platename.clear();
    nest.irregular = 0;
    nest.cutlistname = name;
    readcutlist(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    std::vector<std::string> files;
    if (!fuzznest::begin(fuzzsupport::text(data, size), files)) return 0;
    if (fuzzsupport::put("LIST.LST", files[0]).empty()) return 0;
    readcutlistfile("LIST.LST");
    if (core.statusflag != 0 || eng.partcount == 0) return 0;
    // A CAM part in a list of another input type switches the program to CAM input, and the
    // list is written with that type: its parts of the old type are then refused. Such a list
    // is compared from its first writing on.
    const bool switched = headlessui().logged("Switching to CAM input");
    cutlistrecord first = cutlistheld();
    for (int pass = 0; pass < (switched ? 2 : 1); ++pass) {
        nest.cutlistname = "BACK.LST";
        writecutlist(1);
        if (core.statusflag != 0) return 0;
        readcutlistfile("BACK.LST");
        if (core.statusflag != 0) fuzzsupport::fail("a cut list written cannot be read back");
        if (switched && pass == 0) {
            first = cutlistheld();
            continue;
        }
        samecutlist(first, cutlistheld());
    }
    return 0;
}

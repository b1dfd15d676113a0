#include "exchange/sparestore.h"

#include <algorithm>

#include "core/core.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"

namespace cnc {

void savedxfstate() {
    const drawingrecord& d = DWG1;
    sparedrawingvalues& s = sparestore;
    s.partname = d.partname;
    s.job = d.job;
    s.material = d.material;
    s.grade = d.grade;
    s.thickness = d.thickness;
    s.feedrate = d.feedrate;
    s.kerf = d.kerf;
    s.programmer = d.programmer;
    s.drawing = d.drawing;
    s.revision = d.revision;
    s.customer = d.customer;
    s.partsfound = partsfound;
    s.holeavoid = holeavoid;
    s.cutshort = cutshort;
    s.drillcount = std::clamp<int16_t>(drilltoolcount, 0, drilltoolcapacity);
    for (int k = 1; k <= s.drillcount; ++k) s.drills[static_cast<std::size_t>(k)] = drilltools[static_cast<std::size_t>(k)];
}

void restoredxfstate() {
    drawingrecord& d = DWG1;
    sparedrawingvalues& s = sparestore;
    d.partname = s.partname;
    d.job = s.job;
    d.material = s.material;
    d.grade = s.grade;
    d.thickness = s.thickness;
    d.feedrate = s.feedrate;
    d.kerf = s.kerf;
    d.programmer = s.programmer;
    d.drawing = s.drawing;
    d.revision = s.revision;
    d.customer = s.customer;
    partsfound = s.partsfound;
    holeavoid = s.holeavoid;
    cutshort = s.cutshort;
    for (int k = 1; k <= s.drillcount; ++k) drilltools[static_cast<std::size_t>(k)] = s.drills[static_cast<std::size_t>(k)];
    drilltoolcount = s.drillcount;
    s.drills = {};
    s.drillcount = 0;
}

void savejobdata() { sparestore.jobvalues = nestjob; }

void restorejobdata() { nestjob = sparestore.jobvalues; }

void resetsparestore() { sparestore = {}; }

}  // namespace cnc

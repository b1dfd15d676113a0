// LEAST FORM of the plate store, until it is built: storeplate keeps the drawing, the placements,
// the plate's size, outline, job data, gas-axe cuts, bridges and drill groups of the plate shown
// (`plateindex`); selectplate puts back what was kept for the plate `plateindex` names and
// clears the changed mark.
#include <map>

#include "core/corestate.h"
#include "nesting/nestfiles.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

struct keptplate {
    drawingrecord drawing;
    nestplacementarrays lists;
    nestplaterecord record;
    plateinfo info;
    nestjobvalues job;
    float sizex = 0, sizey = 0;
    int16_t irregular = 0;
    std::string platefile;
    int16_t platelastentity = 0;
    int16_t axecount = 0;
    std::vector<axerow> axes;
    bridgelistrecord bridges;
};

std::map<int, keptplate>& kept() {
    static std::map<int, keptplate> plates;
    return plates;
}

}  // namespace

void storeplate() {
    const int k = nest.plateindex;
    if (k < 1) return;
    const std::size_t r = static_cast<std::size_t>(k);
    if (nest.storedplates.size() <= r) nest.storedplates.resize(r + 1);
    if (nest.platesplaced.size() <= r) nest.platesplaced.resize(r + 1, 0);
    nest.storedplates[r] = core.DWG1;
    nest.platesplaced[r] = placedcount();
    keptplate& p = kept()[k];
    p.drawing = core.DWG1, p.lists = core.nestarrays, p.record = nest.curnest, p.info = nest.nestrecord, p.job = nest.nestjob;
    p.sizex = nest.platesizex, p.sizey = nest.platesizey, p.irregular = nest.irregularplate, p.platefile = nest.platefile;
    p.platelastentity = nest.platelastentity;
    p.axecount = pth.axecount;
    p.axes.assign(pth.axelist, pth.axelist + axecapacity + 1);
    p.bridges = pth.bridgelist;
}

void selectplate() {
    nest.platechanged = 0;
    const auto it = kept().find(nest.plateindex);
    if (it == kept().end()) return;
    const keptplate& p = it->second;
    // Kept data outlives a reset of the registers: it counts only while the plate's stored
    // drawing is still the one kept with it.
    const std::size_t r = static_cast<std::size_t>(nest.plateindex);
    if (r >= nest.storedplates.size() || !(nest.storedplates[r] == p.drawing)) return;
    core.DWG1 = p.drawing, core.nestarrays = p.lists, nest.curnest = p.record, nest.nestrecord = p.info, nest.nestjob = p.job;
    nest.platesizex = p.sizex, nest.platesizey = p.sizey, nest.irregularplate = p.irregular, nest.platefile = p.platefile;
    nest.platelastentity = p.platelastentity;
    setplacedcount(core.nestarrays.nplaced);
    pth.axecount = p.axecount;
    for (int i = 0; i <= axecapacity && static_cast<std::size_t>(i) < p.axes.size(); ++i) pth.axelist[i] = p.axes[static_cast<std::size_t>(i)];
    pth.bridgelist = p.bridges;
}

}  // namespace cnc

/*
 * Sizes, empties, trims and regrows the tables of the working drawing and the per-placement arrays
 * of the nest, and supplies distance and entity-number helpers. The table routines take their
 * operands from the global core, so initcapacities has to run before cleardrawing or redimtables
 * can give useful row counts. shrinktables cuts the tables to the counts in use and redimtables
 * brings them back to capacity; shrinknestarrays and sizenestarrays are the same pair for
 * placements.
 */
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/table.h"
#include "core/corestate.h"

namespace cnc {

// The capacities are set on the first call only, but the drawing is emptied on each call, so a
// repeat call still discards DWG1.
void initcapacities() {
    if (core.capacitiesset == 0) {
        // Entity numbers and NLS are int16_t, so this must stay below 32767.
        core.entitycapacity = 32000;
        core.pathcapacity = 10000;
        core.blockcapacity = 1000;
        core.bevelcapacity = 2500;
        // The work arrays are indexed per entity, hence the same figure as entitycapacity.
        core.workarraycapacity = 32000;
        core.plotinterval = 1000;
        core.capacitiesset = 1;
    }
    cleardrawing();
}

void cleardrawing() {
    drawingrecord& d = core.DWG1;
    d.filename.clear();
    d.partname.clear();
    d.job.clear();
    d.material.clear();
    d.grade.clear();
    d.programmer.clear();
    d.drawing.clear();
    d.revision.clear();
    d.NLS = 0;
    d.pathcount = 0;
    d.blockcount = 0;
    d.dimcount = 0;
    d.pointcount = 0;
    d.thickness = 0;
    d.feedrate = 0;
    d.kerf = 0;
    // The part size is the old drawing's: the entry step would take it for the new plate.
    d.partwidth = 0;
    d.partheight = 0;
    d.entities.create(core.entitycapacity);
    d.paths.create(core.pathcapacity);
    d.blocks.create(core.blockcapacity);
    d.bevels.create(core.bevelcapacity);
    d.dimensions.create(core.dimcapacity);
    d.controlpoints.create(core.pointcapacity);
    // Sized by the current slotcount rather than a fixed capacity, so slotcount has to be right
    // before this call.
    core.layertable.create(core.slotcount);
    core.workarrays.workint.create(core.workarraycapacity);
    core.workarrays.workreal.create(core.workarraycapacity);
    core.workarrays.worktext.create(core.workarraycapacity);
}

namespace {

// Rows of the bevel table to keep when it is trimmed: up to the first free row after the
// last row in use. A row is in use when it carries values or links a path to its values, and
// so is every row such a link names, wherever it lies.
int bevelrowsinuse(const drawingrecord& d) {
    const Table<bevelrecord>& b = d.bevels;
    const int cap = b.capacity();
    int last = 0;
    for (int i = 1; i <= cap; ++i) {
        const bevelrecord& row = b[i];
        if (std::fabs(row.values[1]) >= core.tolerance || std::fabs(row.values[8]) >= 0.5f) last = i;
        if (std::fabs(row.values[8]) >= 0.5f) {
            // The link is a row number kept as a float, so it is rounded before use, and one
            // beyond the table is ignored. With 2500 rows and only row 3 in use, linking to row 7,
            // last goes to 3, then 7, and 8 rows are kept.
            const double link = std::nearbyint(row.values[8]);
            if (link > last && link <= cap) last = static_cast<int>(link);
        }
    }
    return std::min(last + 1, cap);
}

// A negative count gives 0, and a count above the capacity gives the capacity, so trimming never
// enlarges a table.
int inuse(int count, int capacity) { return std::clamp(count, 0, capacity); }

}  // namespace

void shrinktables() {
    drawingrecord& d = core.DWG1;
    if (d.NLS < 0) d.NLS = 0;
    d.entities.redim(inuse(d.NLS, d.entities.capacity()));
    d.paths.redim(inuse(d.pathcount, d.paths.capacity()));
    d.blocks.redim(inuse(d.blockcount, d.blocks.capacity()));
    d.dimensions.redim(inuse(d.dimcount, d.dimensions.capacity()));
    d.controlpoints.redim(inuse(d.pointcount, d.controlpoints.capacity()));
    // Bevel rows have no count in the drawing record, so the rows to keep are found from their
    // contents.
    d.bevels.redim(bevelrowsinuse(d));
}

void redimtables() {
    drawingrecord& d = core.DWG1;
    d.entities.redim(core.entitycapacity);
    d.paths.redim(core.pathcapacity);
    d.blocks.redim(core.blockcapacity);
    d.bevels.redim(core.bevelcapacity);
    d.dimensions.redim(core.dimcapacity);
    d.controlpoints.redim(core.pointcapacity);
}

void erasenestcopy() {
    drawingrecord& d = core.nestfiledwg;
    d.entities.release();
    d.paths.release();
    d.blocks.release();
    d.bevels.release();
    d.dimensions.release();
    d.NLS = 0;
}

void erasepartcopy() {
    drawingrecord& d = core.previewdwg;
    d.entities.release();
    d.paths.release();
    d.blocks.release();
    d.bevels.release();
    d.dimensions.release();
    d.controlpoints.release();
    // The form's previews read every count, so none may name rows that are gone.
    d.NLS = 0;
    d.pathcount = 0;
    d.blockcount = 0;
    d.dimcount = 0;
    d.pointcount = 0;
}

namespace {
// One placement is the same row in every array, so they must all change length together; an array
// added to nestplacementarrays belongs here too.
void redimplacements(int rows) {
    nestplacementarrays& a = core.nestarrays;
    for (Table<int16_t>* t : {&a.partno, &a.firstent, &a.lastent, &a.seqno, &a.cutorder, &a.frozen, &a.flip, &a.reseq,
                              &a.bomno, &a.torchgroup, &a.movecandidates})
        t->redim(rows);
    for (Table<float>* t : {&a.placex, &a.placey, &a.angle, &a.xmin, &a.ymin, &a.xmax, &a.ymax}) t->redim(rows);
    a.movedata.redim(rows);
}
}  // namespace

void shrinknestarrays() { redimplacements(std::max<int>(core.nestarrays.nplaced, 0)); }

void sizenestarrays() {
    if (core.maxnested == 0) core.maxnested = 3000;
    // Keeps placements already in use: with nplaced at 3200 the capacity rises from 3000 to 3200
    // and stays there for later calls.
    if (core.nestarrays.nplaced > core.maxnested) core.maxnested = core.nestarrays.nplaced;
    redimplacements(core.maxnested);
}

void initarrays1() {
    core.preg = {};
    core.qreg = {};
    core.menuitemlist.assign(40, std::string());
    // The position in this list is the index in startuplists, so startuplists[7] has 999 values;
    // reordering would shift every user.
    static constexpr int sizes[] = {12, 100, 100, 100, 120, 20, 26, 999, 11, 10, 16, 8, 3, 2, 30, 30, 63};
    // Without the clear, a second call would append another set behind the first.
    core.startuplists.clear();
    for (int n : sizes) core.startuplists.emplace_back(static_cast<std::size_t>(n), 0.0f);
    for (auto& row : core.startupmatrix)
        for (float& v : row) v = 0;
}

void initarrays2() { core.nestworklists.assign(3, std::vector<float>(1000, 0.0f)); }

// The squares are formed in single precision, so a component above about 1.8e19 overflows to
// infinity; (3, 4) gives 5.
void calcdist(float dx, float dy, float& result) { result = std::sqrt(std::fabs(dx * dx + dy * dy)); }

float distanceof(float dx, float dy) {
    float d;
    calcdist(dx, dy, d);
    return d;
}

float distanceof(float x1, float y1, float x2, float y2) { return distanceof(x2 - x1, y2 - y1); }

// Tests the count only, not whether the table has the row; 0, used for no entity, gives false.
bool entityinuse(int n) { return n >= 1 && n <= core.DWG1.NLS; }

}  // namespace cnc

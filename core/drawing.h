#pragma once
// The drawing record: six fixed-capacity, 1-based tables with their counts and a part header,
// the drawings the programs hold, the current-entity values the geometry code works on, the
// job defaults and the temporary entity with its tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/angles.h"
#include "core/table.h"

namespace cnc {

// ---------------------------------------------------------------- rows

// Weld-joint definition of an edge; copied whole with the bevel values.
struct weldjointrecord {
    float d = 0, G = 0, a1 = 0, a3 = 0, z2 = 0, z3 = 0;
    int16_t ImpOpt = 0, nZopt = 0;
    float z = 0;
    bool operator==(const weldjointrecord&) const = default;
};

// One entity. A fresh row is empty apart from `percent` (100),
// so a row taken for a new entity never inherits values from an earlier one. Every field but
// the two texts is a plain value: a table resets the row by copying their bytes (resetrow).
struct entityrecord {
    float x1 = 0, y1 = 0;      // start; a point's position, a text's insertion point
    float x2 = 0, y2 = 0;      // end; an infinite line's unit direction
    float xc = 0, yc = 0;      // arc centre; a text's angle and height
    int16_t kind = 0;          // 1 line, 2 ccw arc, -2 cw arc, 0 point, 3 text, -1 infinite line
    std::string text;          // text of a text entity
    std::string layer;         // layer name, upper case
    float role = 0;            // role in the path: 0 profile, 1 lead-in/open start, 2 open end, 8 lead-out, ...
    int16_t block = 0;         // block the entity belongs to, 0 none
    int16_t path = 0;          // path number (compare the absolute value), 0 none
    int16_t prev = 0;          // previous entity of the path chain, 0 none
    int16_t next = 0;          // next entity of the path chain, 0 none
    int16_t textno = 0;        // running number of a text entity
    int16_t process = 0;       // process number, 0 none
    int16_t processclass = 0;  // class of that process
    int16_t kerfcode = 0;      // kerf side code of the NC move that produced the entity
    float feedrate = 0;        // own feed rate, mm/min; below the tolerance: the path's
    int16_t placement = 0;     // nested placement the entity belongs to
    float percent = 100;       // percentage kept by the bevel step
    int16_t erasemark = 0;     // marked for erasure or a block operation
    int16_t workmark = 0;      // done mark of path walks; new number during compaction
    int16_t geomvalid = 0;     // 1 when the derived fields below are filled
    int16_t closedarc = 0;     // 1 when the arc's chord is below widetolerance
    int16_t outline = 0;       // 0 inside contour, 1 outside contour, 2 nest-view copy
    float dircos = 0;          // line: direction cosine; arc: start angle
    float dirsin = 0;          // line: direction sine; arc: end angle
    float intercept = 0;       // line: Y intercept; 0 for vertical lines and arcs
    float entlength = 0;       // line length, arc chord
    float entradius = 0;       // arc radius
    float contourdistance = 0;     // kept by the contour builder
    int16_t ncmarks[3] = {};       // NC generator: bit flags, mark, index
    int16_t ncreadcode = 0;        // NC program reader value
    float ncreadvalues[2] = {};    // NC program reader values, written back by NC output
    int16_t contourmark = 0;       // 0/1 mark of the contour builder
    float bevelhead[5] = {};       // tilt at start and stop, rotation at start and stop, height
    int16_t nestmarks[3] = {};     // key entity, lead-in marker, interference mark
    weldjointrecord weldjoint;
    int16_t zword = 0;             // word after the joint block: the bevel edge mark of NC output
    int16_t passnumber = 0;        // bevel pass: 1 lower groove, 2 root face, 3 upper groove
    int16_t passcount = 0;         // bevel pass: number of passes of its run
    int16_t shortstart = 0;        // first entity of a bevel run whose chord is below coarsetolerance
    int16_t commonpartner = 0;     // entity of another path sharing this edge, 0 none, -1 already cut
    float sparereal = 0;           // kept by the common-line steps
    float tabvalue = 0;            // tab piece of a bridge gap: height of the tab
    int32_t bridgeline = 0;        // 1 on the lines that join two bridged profiles
    bool operator==(const entityrecord&) const = default;
};

// A table's reset of an entity row: the two texts emptied, keeping their room as assigning an
// empty text does, and the plain fields around them copied from the fresh row in two blocks,
// where the assignment copies field by field and calls out to assign each text.
static_assert(std::is_standard_layout_v<entityrecord> && std::is_trivially_copyable_v<weldjointrecord>);
static_assert(offsetof(entityrecord, layer) == offsetof(entityrecord, text) + sizeof(std::string));
inline void resetplainfields(entityrecord& row, const entityrecord& fresh) {
    constexpr std::size_t texts = offsetof(entityrecord, text), after = offsetof(entityrecord, layer) + sizeof(std::string);
    copyfreshbytes(row, fresh, 0, texts);
    copyfreshbytes(row, fresh, after, sizeof(entityrecord));
}
inline void resetrow(entityrecord& row, const entityrecord& fresh) {
    row.text.clear();
    row.layer.clear();
    resetplainfields(row, fresh);
}
// A straight line (kind 1); an arc of either sense.
inline bool isline(const entityrecord& e) { return e.kind == 1; }
inline bool isarc(const entityrecord& e) { return e.kind == 2 || e.kind == -2; }

// Lead-in or lead-out of a path.
struct leadblock {
    int16_t leadtype = 0;       // entry (exit) type of the path settings, 0 none
    float leadlength = 0;       // mm
    float leadangle = 0;        // radians
    int16_t profileentity = 0;  // contour entity carrying the entry (exit) point
    float distance = 0;         // along that entity from its start, mm
    int16_t leadentity = 0;     // the lead entity, 0 none
    float extension = 0;        // extension length, mm
    float leadradius = 0;       // mm
    int16_t leadflag = 0;
    bool operator==(const leadblock&) const = default;
};

// One cutting path. Every field but the label is a plain value (see resetrow).
struct pathrecord {
    int16_t kerfside = 0;       // sign gives the side, 0 none
    int16_t pathpen = 2;        // pen the path is drawn in; 2 until its process gives one
    int16_t process = 0;        // process number
    float pathfeed = 0;         // feed rate, mm/min
    int16_t linkedpath = 0;     // linked path, 0 none
    float pathbox[4] = {};      // xmin, ymin, xmax, ymax
    int16_t pathpart = 0;       // +n outside contour of part n, -n hole of part n, 0 none
    int16_t pathdirection = 0;  // +1 or -1
    int16_t pathmode = 0;       // value of the path steps
    float layervalues[9] = {};  // per-path values of the layer controllers
    leadblock entrylead;        // entry values
    leadblock exitlead;         // exit values
    std::string label;
    int16_t markingpath = 0;    // 1 when the path got a marking process from its layer
    // Size and sequence values of the path and nesting steps.
    int16_t pathkind = 0;       // 1 small hole, 2 outside or unassigned, 3 large hole, 4 open
    int16_t firstentity = 0;
    int16_t lastentity = 0;
    int16_t startentity = 0;    // recorded start entity
    float startx = 0, starty = 0;
    float pathwidth = 0, pathheight = 0, boxarea = 0;
    int16_t sequence = 0;
    int16_t placementtag = 0;   // placement the path belongs to (signed)
    int16_t sideflags[4] = {};  // per box side
    int16_t opportunityrole = 0;
    int16_t splitmark = 0;
    int16_t pathgroup = 0;
    int16_t torchrole = 0;
    int16_t torchcount = 0;
    float torchspacing = 0;
    int16_t pathstate = 0;
    int16_t pathsign = 0;       // above 0 an outside contour, below 0 an inside one, 0 not classified
    bool operator==(const pathrecord&) const = default;
};

// The same for a path row and its label.
static_assert(std::is_standard_layout_v<pathrecord> && std::is_trivially_copyable_v<leadblock>);
inline void resetrow(pathrecord& row, const pathrecord& fresh) {
    constexpr std::size_t label = offsetof(pathrecord, label), after = label + sizeof(std::string);
    row.label.clear();
    copyfreshbytes(row, fresh, 0, label);
    copyfreshbytes(row, fresh, after, sizeof(pathrecord));
}

struct blockrecord {
    int16_t firstentity = 0;
    std::string blockname;
    int16_t entitycount = 0;
    float labelx = 0, labely = 0;  // where the block's number and name are drawn
    float blockvalues[2] = {};
    bool operator==(const blockrecord&) const = default;
};

// Bevel row. values[1] (the second real) below the tolerance: the row is free; values[1..7]
// carry a path's bevel values; values[8] of row p holds the row carrying path p's values.
struct bevelrecord {
    float values[9] = {};
    bool operator==(const bevelrecord&) const = default;
};

struct dimensionrecord {
    int16_t entity1 = 0;
    int16_t point1 = 0;   // 0 start, 1 end, 2 centre, 3-6 circle points at 0, pi/2, pi, 3pi/2
    int16_t entity2 = 0;
    int16_t point2 = 0;
    float dimoffset = 0;  // offset of the dimension line
    int16_t parameter = 0;
    std::string dimtext;
    float dimvalues[4] = {};
    bool operator==(const dimensionrecord&) const = default;
};

struct controlpointrecord {
    int16_t pointno = 0;  // number drawn beside the point
    float x = 0, y = 0;
    bool operator==(const controlpointrecord&) const = default;
};

struct drawingrecord {
    Table<entityrecord> entities;
    Table<pathrecord> paths;
    Table<blockrecord> blocks;
    Table<bevelrecord> bevels;
    Table<dimensionrecord> dimensions;
    Table<controlpointrecord> controlpoints;
    int16_t partcount = 0;       // number of parts
    std::string filename;        // drawing or nest name
    int16_t NLS = 0;             // entities in use
    int16_t pathcount = 0;
    int16_t blockcount = 0;
    int16_t dimcount = 0;
    int16_t pointcount = 0;
    std::string partname;
    std::string job;
    std::string material;
    std::string grade;
    float thickness = 0;         // mm
    float feedrate = 0;          // mm/min
    float kerf = 0;              // kerf radius, mm
    std::string programmer;
    std::string drawing;
    std::string revision;
    std::string customer;
    int16_t showdimensions = 0;  // 1: dimension rows drawn with the drawing
    float density = 0;
    float cost = 0;
    std::string headertext;      // program header text of an NC program read back
    float partheight = 0;        // Y size of the extents, mm
    float partwidth = 0;         // X size of the extents, mm
    int16_t quantity = 0;        // parts required
    int16_t kerfapplied = 0;     // 1 when the geometry is already offset by the kerf
    float appliedkerf = 0;       // that offset
    // Whether `e` names an entity in use, and `p` a path, with a row in its table.
    bool entitynumberok(int e) const { return e >= 1 && e <= NLS && entities.valid(e); }
    bool pathnumberok(int p) const { return p >= 1 && p <= pathcount && paths.valid(p); }
    // The paths in use that have a row in the table.
    int pathsinuse() const { return std::min<int>(pathcount, paths.capacity()); }
    bool operator==(const drawingrecord&) const = default;
};

// Row of the drawing's layer table.
struct drawinglayer {
    std::string layername;
    std::string layertext;
    float layervalues[2] = {};
    bool operator==(const drawinglayer&) const = default;
};

// One value of each kind per entity, filled by the DXF reader.
struct entityworkarrays {
    Table<int16_t> workint;
    Table<double> workreal;
    Table<std::string> worktext;
    bool operator==(const entityworkarrays&) const = default;
};

// ---------------------------------------------------------------- drawings and capacities




// Per-placement arrays of the working nest, one row per placement. The nesting engine owns
// their contents; the core only sizes them.
struct placementmove {
    float value = 0;
    int16_t first = 0, second = 0;
    bool operator==(const placementmove&) const = default;
};
struct nestplacementarrays {
    Table<int16_t> partno, firstent, lastent, seqno, cutorder, frozen, flip, reseq, bomno, torchgroup;
    Table<float> placex, placey, angle, xmin, ymin, xmax, ymax;
    Table<placementmove> movedata;
    Table<int16_t> movecandidates;
    int16_t nplaced = 0;  // placements in use
    bool operator==(const nestplacementarrays&) const = default;
};


void initcapacities();
void cleardrawing();
void shrinktables();
void redimtables();
void erasenestcopy();
void erasepartcopy();
void shrinknestarrays();
void sizenestarrays();
void initarrays1();
void initarrays2();
void calcdist(float dx, float dy, float& result);
// calcdist as a value: of (dx, dy), and from (x1, y1) to (x2, y2).
float distanceof(float dx, float dy);
float distanceof(float x1, float y1, float x2, float y2);
// Row n holds an entity of the drawing.
bool entityinuse(int n);

// ---------------------------------------------------------------- current entity


void getentity();            // entity indexreg of DWG1 into the current-entity values
void getentitychecked();     // the same with a range check and the arc values
void calcentityends();       // arc values of the entity just loaded
void calcarcpoints();        // backangle, exitangle and the sweep (anglereg)
void getentityrec();         // current-entity values from workentity
void getentitydirection();   // getentity, then its direction into anglereg and startangle
void getbackangle();         // direction back out of entity NL at its start

// ---------------------------------------------------------------- temporary entity and tests


// End points of the drawing sorted by their distance from the origin.
struct pointarrays {
    Table<float> distance;
    Table<int16_t> entity;
    Table<int16_t> code;  // 1 start, 2 end, 3 centre
    int32_t count = 0;
    bool operator==(const pointarrays&) const = default;
};

void calctempgeom();
void calcworkgeom();
void orderarcangles();
void gettempentity();
void loadtempentity();
void settempentitygeometry();
void rotatevector();
void ifonents(int16_t mode);
// The same test with the margin of part spacing `spacing` (the spacing register is not read or
// written); true when answerflag is 1.
bool ifonents(int16_t mode, float spacing);
void angleonarc();
void angleinsweep();
void buildpointarrays(int16_t mode);


}  // namespace cnc

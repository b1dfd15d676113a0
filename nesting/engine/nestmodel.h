#pragma once
// The nest model: the cut-list part table, the plates of the nest with their placements, trim
// line and totals, the plate list, the placements' labels and the plate's parts list. What the
// engine and the readers outside the nesting program need of a nest, without its windows,
// dialogs or databases.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/lazyrows.h"

namespace cnc {

// The nest job's texts and values.
struct nestjobvalues {
    std::string nestjob;
    std::string nestjobname;
    std::string nestmaterial;
    std::string nestgrade;
    std::string nestprogrammer;
    std::string nestcustomer;
    std::string nestnotes;
    float nestthickness = 0;
    float nestdensity = 0;     // kg/m3
    float feedrate = 0;
    std::string multinotes;  // the multi-line notes, written late in the nest header
    bool operator==(const nestjobvalues&) const = default;
};

// Settings of the plate cutoff dialog.
struct trimlinesettings {
    int16_t trimtype = 0;   // 0 none, 1 contoured (band by band), 2 straight
    float trimclearance = 0;  // kept between the parts and the line, mm
    float minremnantwidth = 0;  // narrowest remnant strip left, mm
    bool operator==(const trimlinesettings&) const = default;
};

// The trim line's points, rising in Y: point m opens the band from trimy[m] to trimy[m + 1] in which
// the line runs at trimx[m]; 1-based.
constexpr int16_t trimcapacity = 1000;

// The cut-list part table: parallel columns indexed by part number, slot 0 unused.
struct parttablerecord {
    std::vector<int16_t> flipok;  // flip value of the part; above 0: its copies are placed flipped
    std::vector<int16_t> dwgfirst, dwglast;
    std::vector<int16_t> npaths, firstpath;  // number of paths and first path in DWG2
    std::vector<int16_t> nreq, nprev, priority;  // required, taken by earlier output, priority
    std::vector<int16_t> nnested;       // nested count: copies on all plates
    std::vector<int16_t> rotoption;       // rotation option 0..5
    std::vector<int16_t> boundary;   // loaded with entity reduction
    std::vector<int16_t> prerotate;    // pre-rotated by preangle
    std::vector<float> preangle;
    std::vector<float> extlength, extwidth;
    std::vector<float> refx, refy;  // the centre of the part's box: its reference point
    std::vector<float> pxmin, pymin, pxmax, pymax;
    std::vector<float> cgx, cgy;    // centre of gravity
    std::vector<float> shapeclass;           // shape class: 0 irregular, 1 rectangular, 2 square, 3 circular
    std::vector<int16_t> anchorent;     // entity whose point stands in for the box centre, 0 none
    std::vector<float> anchordx, anchordy;
    std::vector<int16_t> bighole;         // an inner contour's box exceeds 2500 mm2
    // Per copy: net area, area of the largest closed cut path, lengths, pierces, point and drill
    // paths, text measure.
    std::vector<float> netarea, outarea, cutlen, marklen, partrapid, npierce, ndrillpts, ntext;
    // Array savings per case (both unturned, either turned by a half turn, both turned), mm.
    std::vector<std::array<float, 5>> xpitch, ypitch;
    std::vector<std::string> partfile;
    std::vector<int16_t> sortorder;  // part numbers in nesting order
    std::vector<int16_t> linepart;   // by cut-list line: the part loaded for it, 0 its file failed
    std::vector<int16_t> commonjoin; // edge entity a common-cut pair was joined along
    std::vector<float> holearea;     // box area of the largest inner contour over 2500 mm2, else 0
    std::vector<int16_t> entrieschanged;  // entry points moved by hand (the cut list's ENTRIES block)
    // Every column with rows 0..n (row 0 unused); rows kept.
    void size(int n);
    bool valid(int p) const { return p >= 1 && p < static_cast<int>(dwgfirst.size()); }
    bool operator==(const parttablerecord&) const = default;
};

// Whether part p is placed flipped: its flip value is above 0. A part outside the table is not.
bool partflipped(int p);

// ---------------------------------------------------------------- plates and the plate list

constexpr int16_t platecapacity = 1000;   // plates of one nest
constexpr int16_t axelistcapacity = 500;  // gas-axe cuts, and bridges, of one plate

// One gas-axe cut or bridge: its two ends, each an entity (0 a free point) and a distance along
// it; a non-zero back value means the distance was measured from the entity's far end.
struct axelinerow {  // (axeline names the gas-axe routine that works a line out)
    int16_t ent1 = 0;
    float dist1 = 0, back1 = 0;
    int16_t ent2 = 0;
    float dist2 = 0, back2 = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const axelinerow&) const = default;
};
struct axelist {
    int16_t count = 0;
    std::vector<axelinerow> rows;  // 1..count in use
    bool operator==(const axelist&) const = default;
};

// Settings of the gas-axe dialog, mm; the NC generator reads from them when the lines are cut.
struct axesettings {
    float xgrid = 0, ygrid = 0;
    float maxaxe = 0;     // longest generated line, 0 any
    float overcut = 0;    // the end on a part is pushed on (negative: held short)
    float movestart = 0;  // the start on a part is moved along the line
    int16_t applyaxe = 0; // 0 after the nest, 1 before it
    bool operator==(const axesettings&) const = default;
};

// The bridges of a bridge nest's working plate: two-ended joins and one-ended tab points. The
// path settings dialog locks its bridge types while the list holds any.
struct bridgerow {
    int16_t entity1 = 0;  // entity of the first end, 0 none
    float along1 = 0;     // distance of the first end along entity1 from its start
    float fromend1 = 0;   // non-zero: along1 is measured from the entity's end
    int16_t entity2 = 0;  // entity of the second end, 0 for a tab point
    float along2 = 0;
    float fromend2 = 0;
    float x1 = 0, y1 = 0;  // point of the first end
    float x2 = 0, y2 = 0;  // point of the second end

    bool operator==(const bridgerow&) const = default;
};

constexpr int16_t bridgelistcapacity = 500;

struct bridgelistrecord {
    int16_t count = 0;
    std::vector<bridgerow> rows = std::vector<bridgerow>(bridgelistcapacity + 1);  // rows 1..500

    bool operator==(const bridgelistrecord&) const = default;
};

// One nested plate.
struct nestrecord {
    // Placed-part arrays (partno .. reseq, bomno, torchgroup, the engine's move records) and
    // nplaced. The working plate's are core.nestarrays, beside DWG1, where the path builder
    // reads them; this copy is filled only in a stored plate, with the rows in use.
    nestplacementarrays placed;
    int16_t resequenced = 0;
    std::vector<float> trimx, trimy;  // trim-line points 1..ntrim
    int16_t ntrim = 0;
    std::vector<int16_t> bompart, bomcount;  // distinct parts 1..nbom and their copies
    int16_t ngroups = 0;
    std::vector<int16_t> grouplast;  // last part of each drill group
    // Per placement: 0 cut alone, n > 0 first of a group cut by n torches, -k the k-th member
    // of such a group; and the group's torch spacing, mm.
    std::vector<int16_t> torchrole;
    std::vector<float> torchgroupspacing;
    std::string nestfile;  // the nest's NC file name
    int16_t nbom = 0;
    int16_t curpart = 0;      // placement the commands work on, 0 none
    int16_t nestfrozen = 0;
    int16_t listrows = 0;     // plate-list row the plate came from, 0 none
    int32_t dbentry = 0;      // plate-database entry of the plate, 0 not from the database
    std::string platename, material, grade;
    float thickness = 0;
    float areacut = 0;        // plate area, mm2
    float platelength = 0, platewidth = 0;
    float stocklength = 0;    // plate size in X as last set, mm
    float torchspacing = 0;   // plate size in Y, or the spacing of the torches, mm
    int16_t originset = 0;
    float originx = 0, originy = 0;
    int16_t ntorches = 1;
    int16_t noutline = 0;     // outline entities, 0 a rectangle
    float outlinewidth = 0, outlineheight = 0;  // of an irregular outline
    // Totals of the placements.
    float utilization = 0, partsarea = 0, rapid = 0, cutlength = 0, marklength = 0;
    int16_t npierces = 0, nedgestarts = 0, ndrills = 0, ntexts = 0;
    float density = 0;        // kg/m3
    std::string heat, location, mill;
    int16_t ntools = 0;
    float scrapweight = 0, cuttime = 0;
    std::string platejob;
    int16_t outputdone = 0;
    axelist axecuts, bridges;
    int16_t alignedlong = 0;  // the outline was turned to lie along its long side
    // The nest data in force on this plate (name, job, material, notes ...), the job line of its
    // layout record. Filled only in a stored plate: the working plate's are model().nestnames.
    nestjobvalues jobtexts;
    bool operator==(const nestrecord&) const = default;
};

// One row of the plate list.
struct platelistrecord {
    std::string name;
    float length = 0, width = 0, area = 0;
    int16_t rowparts = 0;     // parts placed on the row's plate
    int32_t dbentry = 0;      // plate-database entry number, 0 when not from the database
    float thickness = 0;
    bool operator==(const platelistrecord&) const = default;
};

// The working plate: room for a whole trim line.
inline nestrecord workingnestrecord() {
    nestrecord r;
    r.trimx.assign(trimcapacity + 1, 0);
    r.trimy.assign(trimcapacity + 1, 0);
    return r;
}

// A subroutine of a nest's program: where it starts and ends (relative for the laser files) and
// the placement that defines it.
struct nestsubroutine {
    vector2 start, end;
    int16_t placement = 0;
    bool operator==(const nestsubroutine&) const = default;
};

// The parts placed on the current plate and the plate's parts list.
struct placementrecord {
    float labelx = 0, labely = 0;  // where the part's label goes
    int16_t part = 0;              // index in the part table

    bool operator==(const placementrecord&) const = default;
};
struct platepartrow {
    int16_t part = 0;   // index in the part table
    int16_t count = 0;  // copies on the plate
    bool operator==(const platepartrow&) const = default;
};

// What the engine reads and writes of the nest, as a part of the nest state (`nest`): the part
// table, the plates with the working one, the plate list, the run's switches and the plate's
// torch groups. The engine reaches it through `model()`, the other rooms as `nest`.
struct nestmodel {
    // The part table and the plates.
    parttablerecord parttable;
    int16_t nplates = 0;          // plates in the nest
    int16_t curplate = 0;         // the current plate, 0 none
    nestrecord curnest = workingnestrecord();  // the working plate
    lazyrows<nestrecord> nestarray;  // the stored plates 1..maxplates ([0] holds none)
    std::vector<platelistrecord> platelist;  // rows 1..nlistrows; slot 0 unused
    int16_t irregular = 0;        // non-zero while the plates are outlines
    int16_t platelastentity = 0;  // last entity of the plate's own outline in the nest drawing, 0 none
    int16_t platesource = 0;      // 0 rectangles, 1 remnant plate files, 2 plate stock database
    trimlinesettings trimsettings;
    // The nesting run: spacing, the placement's rotation, pause and result, the labels and the
    // drawing of placed parts.
    float partspacing = 0;        // spacing between nested parts, mm
    matrix2 nestmatrix;           // rotation of the current nest placement
    int16_t pauseflag = 0;        // the nesting run is paused
    int16_t platefullflag = 0;    // the run stopped on a full plate with parts left
    int16_t interactivemode = 0;  // interactive nesting: a loaded part is not drawn on the plate
    int16_t lengthpriority = 0;   // long thin parts are nested first
    int16_t partnumberlabels = 0; // label placed parts with their numbers
    int16_t erasenested = 0;      // drawnestedpart draws in the erase colour
    int16_t highlightnested = 0;  // plotnestedpart is drawing the highlighted placement
    int16_t commoncut = 0;        // common-cut mode of the nest (the path measure reads it)
    // The working plate's gas-axe settings and bridges, shared with the path steps and the NC
    // generator.
    axesettings axeparameters;
    bridgelistrecord bridgelist;  // bridges of the working nest record
    // Multi-torch groups of the current plate.
    struct groupentry {
        float x = 0, y = 0;      // placement position, mm
        float part = 0;          // cut-list part
        int16_t group = 0;       // 0 in no group
        float angle = 0;         // radians
        float flip = 0;          // flip code
        int16_t placement = 0;
        int16_t position = 0;    // place in its group, 1 the first
        bool operator==(const groupentry&) const = default;
    };
    std::vector<groupentry> groupentries{groupentry{}};  // 1..groupentrycount, one per placement
    int16_t groupentrycount = 0;
    // Per group while finding: the spacing rounded to whole mm, and the members.
    std::vector<int16_t> findspacing{0}, findcount{0};
    struct torchgroup {
        int16_t count = 0;
        float spacing = 0;                // mm
        std::vector<int16_t> members{0};  // placements, 1..count in member order
        std::vector<float> xlist{0}, ylist{0};
        bool operator==(const torchgroup&) const = default;
    };
    std::vector<torchgroup> torchgroups{torchgroup{}};  // 1..torchgroupcount
    int16_t torchgroupcount = 0;
    int16_t maxtorches = 16;           // most members of a group
    float mintorchspacing = 0;         // least spacing of a group, mm
    int16_t variabletorchspacing = 0;  // the operator took variable torch spacing for this output

    bool operator==(const nestmodel&) const = default;
};

// The nest model of the program's nest state.
nestmodel& model();

}  // namespace cnc

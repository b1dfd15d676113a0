#pragma once
// Nesting engine: the registers of a run, the trial placement and its fit and legality tests,
// the move distances, holes and automatic arrays, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

struct enginestate {
    // Fit and legality of a trial position.
    float plateseparation = 0;    // least gap between a part and the plate outline, mm
    int16_t nointernal = 0;       // "Disable internal nesting": no part inside another's outline
    std::vector<int16_t> contenders{0};   // DWG1 entities near the trial part, 1..contendercount
    int16_t contendercount = 0;
    std::vector<int16_t> proposed{0};     // DWG2 entities of the trial part near them, 1..proposedcount
    int16_t proposedcount = 0;
    std::vector<int32_t> proposedmark{0}; // per DWG2 entity: proposedstamp once listed this call
    int32_t proposedstamp = 0;
    // The trial part's entities moved to the trial placement, per DWG2 entity, valid while
    // movedmark holds proposedstamp: each is moved once per fit test.
    std::vector<entityrecord> movedtrial{entityrecord{}};
    std::vector<int32_t> movedmark{0};
    int16_t overlapcount = 0;     // placements whose boxes met the trial part's
    int16_t startplacement = 0;   // first placement findcontenders looks at: 0 the plate
    int16_t collisionmode = 0;    // 1 count every hitting entity, 2 a placed part is moved
    int16_t skipown = 0;          // the trial part is the current placement tested again
    int16_t ifit = 0;             // the trial part fits
    // Box offsets of the trial part per whole degree (slots 1..360) for part extentsowner.
    struct extentslot {
        int16_t filled = 0;
        float angle = 0;
        std::array<float, 4> offsets{};
        bool operator==(const extentslot&) const = default;
    };
    std::vector<extentslot> extentscache = std::vector<extentslot>(361);
    int16_t extentsowner = 0;
    std::string extentsownername;
    int16_t enclosed = 0;         // the last point tested lies in a placed part's outline
    int16_t upwardscan = 0;       // set once the first nesting run starts
    int16_t placementreg = 0;     // placement pointinplacement tests
    int16_t arraymode = 0;        // 0 run arrays, 1 the Array command, 2 an array in an indicated area
    std::array<float, 4> arraywindow{};  // that area: xmin, ymin, xmax, ymax
    float xdist = 0, ydist = 0;   // the last free move of the trial part, mm
    vector2 lastgood;             // last good trial position
    float lastgoodangle = 0;
    vector2 lasttested;           // last position that reached the placed-part tests
    int16_t usegrid = 1;          // 0: the plain walks over the placements
    // Cells over the plate listing the placements and the entities whose boxes reach them.
    struct placementgrid {
        float cell = 0, length = 0, width = 0;
        int16_t nx = 0, ny = 0;
        std::vector<std::vector<int16_t>> placements, entities;
        std::vector<std::array<int16_t, 4>> spans;        // per placement: its box's cells
        std::vector<std::array<int16_t, 6>> entityspans;  // its entities' cells, first and last entity
        int16_t filled = 0;       // placements 1..filled are in the cells
        std::vector<int32_t> placementmarks, entitymarks;
        int32_t stamp = 0;
        bool operator==(const placementgrid&) const = default;
    };
    placementgrid grid;
    std::vector<int16_t> gridquery, gridentityquery;
    std::vector<int16_t> probequery;  // the placements near a hole probe

    // Trial placement: the part being tried, drawn or entered.
    float xcd = 0, ycd = 0;       // nest position of the part's reference point, mm
    float anglenest = 0;          // radians, counter-clockwise
    int16_t trialflip = 0;        // 1 mirrored left-right, 2 up-down, 3 both (after the rotation)
    std::array<float, 4> trialextents{};  // xmin, ymin, xmax, ymax of the part last drawn there
    float nestmatrixangle = 0;    // angle nestmatrix was made for
    int16_t n1 = 0;               // part number operand: the cut-list part drawn or transformed
    int16_t curpart = 0;          // the current part: the one placed, loaded or worked on
    int16_t partcount = 0;        // parts in the part store DWG2
    int16_t entityindex = 0;      // DWG1 entity a placement move writes next
    int16_t entityoffset = 0;     // link shift of that move
    int16_t tempplacement = 0;    // the last placement is a trial of the move or array distances
    int16_t diagnosticstate = 0;  // 4..7 draw the engine's tests
    int16_t pathingmode = 0;      // 1 parts are pathed before nesting
    int16_t setarraydist = 0;     // measure array distances on load: 0 off, 1 on, 2 measuring
    int16_t holemode = 0;         // 1 while holes are filled
    vector2 holereference;        // lower-left corner of the placement holes are filled from
    int16_t requiredtotal = 0;    // copies wanted over all parts, 0 none
    int16_t nestedtotal = 0;      // placements over all plates
    int16_t partstotal = 0;       // nested copies over all parts
    int16_t progressbars = 0;     // the drawing window shows the nest progress
    int16_t plotoverride = 0;     // plotnestedpart draws in overridepen, not the entities' pens
    int16_t overridepen = 15;
    std::array<float, 4> platebox{};  // element 0 of the placement extents: 0, 0, length, width
    int16_t plateoutlinecount = 0;    // entities of the irregular outline
    int16_t platedirection = 0;       // direction value of the plate outline: 1, or -1 reversed
    // Crossings of the point-in-part ray and of the enclosure test.
    struct crossing {
        float x = 0, y = 0;
        int16_t a = 0, b = 0;
        bool operator==(const crossing&) const = default;
    };
    std::vector<crossing> crossings{crossing{}};  // 1..crossingcount
    int16_t crossingcount = 0;
    int16_t crossabove = 0, crossbelow = 0;  // crossings of the ray above and below the point
    float nearestabove = 0, nearestbelow = 0, crossingx = 0;
    vector2 rapidfoot;            // foot of the picked point on the rapid
    vector2 rapidvector;          // the current rapid, from penpos
    int16_t previouspart = 0;     // part the run placed before the current one
    int16_t smallpart = 0;        // remembered small part whose holes were reused, 0 none
    int16_t holecount = 0;        // holes listed by the run

    // Free move distance: its results and the move candidates of the last call.
    struct movecandidate {
        float key = 0;        // the candidate's box edge facing the moving part
        int16_t part = 0;     // placement
        int16_t beyond = 0;   // 1 when wholly beyond the moving part in the direction of motion
        bool operator==(const movecandidate&) const = default;
    };
    std::vector<movecandidate> movelist{movecandidate{}};  // 0 the plate, 1..movecount
    int16_t movecount = 0;
    float moveband = 0;                  // 0.99 x the separation in force
    std::array<float, 4> growntrial{};   // trial extents grown by moveband: xmin, ymin, xmax, ymax
    float hitx = 0, hity = 0;            // point where the last vertex or arc test met an entity

    // Parts inside holes and automatic arrays: the enclosing placement, the array plan and its grid walk.
    int16_t enclosingplacement = 0, enclosingpart = 0;  // of checkpartinside, 0 none
    int16_t copiestoplace = 0;    // copies the array may still place
    int16_t arraycopies = 0;      // copiestoplace when the plan was made
    int16_t arraymincopies = 0;   // fewest copies left for the array to keep its lower rows
    int16_t arrayinprogress = 0;  // the plan is valid: placearray walks it
    int16_t ignorecollisions = 0; // a miss never ends a column early
    int16_t triangulararray = 0;  // staggered grid
    int16_t offsetrows = 0;       // triangular: 1 alternate rows offset, 0 alternate columns
    int16_t arraycolumns = 0, arrayrows = 0;
    int16_t arrayrowoffset = 0;   // rows below the start row
    int16_t arraycoloffset = 0;   // columns left of the start column
    int16_t arraycount = 0;       // copies of the better triangular orientation
    float arraypitchx = 0, arraypitchy = 0, trianglepitchx = 0, trianglepitchy = 0;
    int16_t pairedcolumns = 0, pairedrows = 0;  // alternate columns (rows) turned a half turn
    float pairstepx2 = 0, pairstepx3 = 0, pairstepy2 = 0, pairstepy3 = 0;
    int16_t arrayturned = 0;      // the pair steps change places: the first copy stands turned
    float arraystartx = 0;        // left edge of the start copy less the separation
    int16_t arraypass = 0;        // 1 marking, 2 placing
    int16_t arrayfitcount = 0;    // positions marked by the marking pass
    // Fit flags of the walk, gridrows x gridcolumns, by (row + rowoffset + 1, column + coloffset + 1).
    std::vector<int16_t> arrayfitgrid;
    int16_t arraygridrows = 0, arraygridcolumns = 0;

    // Nesting run: part choice, start-position scan, trial placement and the hole list.
    struct runrecord {
        int32_t totalwanted = 0;        // required copies of the parts that have a priority
        int16_t pendingrotation = 0;    // the current part's "0,180 + ALL" is tried as "0,180" first
        int16_t flipsequence = 0;       // flip state of the angle loop: 0 off, 1..3 the next flip
        int16_t columnstage = 0, rowstage = 0;
        int16_t columnstarted = 0, rowstarted = 0;
        int16_t arrayminimum = 3;       // fewest copies left for an automatic array
        int16_t alikechain = 0;         // alike parts are measured against the chain's first box
        float alikewidth = 0, alikeheight = 0;
        int16_t lastchosen = 0;         // part chosen last on this plate, 0 none
        int16_t keptsequencelabels = 0; // display switch restored at the end of the run
        bool operator==(const runrecord&) const = default;
    };
    runrecord nestrunstate;
    struct holeentry {
        float x = 0, y = 0;
        int16_t used = 0;
        bool operator==(const holeentry&) const = default;
    };
    std::vector<holeentry> holelist{holeentry{}};  // 1..holecount
    int32_t holecapacity = 0;
    int16_t currenthole = 0;      // hole being tried, 0 none
    float probesize = 0, probehalf = 0;
    int16_t anglecount = 0;       // "Angles in 90" held as angles in 360; 0 means 8
    int16_t intersectionflag = 0; // the trial part or the hole probe touches something
    int16_t runfinished = 0;      // no part could be chosen any more on this plate
    int16_t firstpartmode = 0;    // the run has not yet chosen a second part after a placement
    int16_t toobig = 0;           // the current part is too big for the plate
    float spacingrun = 0, platespacingrun = 0;  // separations x 1.001 the start positions use
    float searchstep = 0;
    int16_t smallpartflag = 0, largepartflag = 0, thinflag = 0;
    int16_t anglesteps = 0;       // angle count of the current part, 0 angle 0 only
    int16_t angleindex = 0;
    float anglerange = 0, angleincrement = 0;  // degrees covered, radians per step
    int16_t copiesleft = 0, arrayallowed = 0, arrayangleok = 0;
    float trialclass = 0;         // shape class of the part tried
    int16_t trialrotation = 0;    // its permitted rotation
    // Per part, 1-based: skipped on this plate, own search step (0 none), never an array.
    std::vector<int16_t> partskip{0}, partsearchstep{0}, partnoarray{0};
    int16_t movedleft = 0, trieddown = 0;
    float turnangle = 0, turnx = 0, turny = 0;  // turn store of turntrialpart
    int16_t turnindex = 0;
    int16_t halffirst = 0, halfsecond = 0;  // halvecount's halves
    int16_t showclock = 0;        // the drawing window's clock runs during a run
    float remainingx = 0, remainingy = 0;  // room right of and above the trial part, mm
    int16_t undoshown = 0;        // the Done label shows the undo position
    // "SHOW NEST ATTEMPTS": trials for the placements first..last are shown for a pause.
    int16_t showattempts = 0;
    int16_t attemptfirst = 0, attemptlast = 0;
    float attemptpause = 0.1f;    // seconds
    // Whether a redraw keeps the nest view's picture, where no program has connected the hooks.
    bool keptpicture = false;

    bool operator==(const enginestate&) const = default;
};
inline enginestate eng;

}  // namespace cnc

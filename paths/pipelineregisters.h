#pragma once
// Registers of the automatic path pipeline: the run, entry points, leads, kerf offsets, gaps,
// stitches and tabs. The path core's registers (curpath, firstent, lastent, firstnewpath,
// keptpathcount, startcorner) carry the current path and the run's first path.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

// ---------------------------------------------------------------- the run
inline int16_t pathingfailed = 0;  // autopath was entered with a pending cancel or failure
inline int16_t nestpathing = 0;    // the nesting program paths the parts of a nest
inline int16_t bridgenest = 0;     // nest parameter "Bridge Nest"
inline int16_t edgestartent = 0;   // unpathed plate-edge line the opportunity step starts from
inline float platebox[4] = {};     // box of the plate record (xmin, ymin, xmax, ymax); all 0 when unset

// ---------------------------------------------------------------- entries and leads
inline int16_t pathside = 0;          // part number of the path being led (its sign: inside or outside)
inline int16_t entryshortened = 0;    // placeentry had to shorten the lead-in
inline float savedentrylength = 0;    // entry length in force before placeentry
inline int16_t leadisentry = 0;       // addlead builds the lead-in (1) or the lead-out (0)
inline int16_t ncentries = 0;         // the NC generator re-runs the entries for common cutting
inline int16_t ncallpaths = 0;        // the NC generator wants entries on every path of a bridge nest
inline int16_t listentries = 0;       // the loaded cut list supplied the part's entries
inline int16_t partcommoncut = 0;     // the nest part dialog re-paths a part for common cutting
inline int16_t keepentrylength = 0;   // a lead-in shortened at the path start keeps its length
inline int16_t copyweldjoint = 0;     // lead-ins take the weld-joint block of the next entity
inline int16_t commoncutrerun = 0;    // the NC generator re-runs the entries in common cutting mode
inline int16_t extensionentity = 0;   // extension line of the path whose leads are rebuilt, 0 none
inline int16_t entryentity = 0;       // result of findentryentity

// ---------------------------------------------------------------- kerf offsets
inline float signedkerf = 0;          // kerf as autopathpart was given it; negative reverses sides
inline int16_t offsetside = 0;        // +1 right, -1 left of the direction of travel
inline int16_t copybase = 0;          // entity count before the contour copy
inline int16_t sectionfirst = 0;      // section of a contour to copy and offset, 0 the whole
inline int16_t sectionlast = 0;
inline int16_t nodisplayflag = 0;     // the finished offset copy is not drawn
inline float cornerturn = 0;          // turn of the last mitred corner between two lines, radians
inline vector2 refpointa;             // reference points that choose between two crossings
inline vector2 refpointb;

// ---------------------------------------------------------------- gaps, bridges, stitches, tabs
inline float gapwidth = 0;            // width of the gap makegap / cutbridgegap cuts
inline int16_t foundentity = 0;       // entity the gap is cut in (makegap)
inline int16_t gapentity = 0;         // makegap: the entity that now ends at the gap, 0 none
inline int16_t bridgeentity = 0;      // cutbridgegap: the entity cut at penpos
inline vector2 gapend1;               // ends of the last gap cut
inline vector2 gapend2;
inline int16_t gapentity1 = 0;        // the entities ending at those gap ends, 0 none
inline int16_t gapentity2 = 0;
inline int16_t bridgeentity1 = 0;     // entities of the two profiles a bridge joins
inline int16_t bridgeentity2 = 0;
inline vector2 bridgepoint1;          // the bridge point on each of them
inline vector2 bridgepoint2;

// ---------------------------------------------------------------- unattended runs
inline int16_t automode = 0;  // path steps run unattended: no question asked, nothing drawn

void resetpipelineregisters();

}  // namespace cnc

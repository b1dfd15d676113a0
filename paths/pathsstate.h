#pragma once
// Cut path generation and path settings: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <vector>
#include <array>
#include <string>
#include <variant>
#include <memory>

#include "core/angles.h"
#include "paths/commonlines.h"
#include "paths/cutseqform.h"
#include "paths/opportunities.h"
#include "paths/pathchains.h"
#include "paths/pathgrid.h"
#include "paths/pathsettings.h"
#include "paths/platebreakups.h"

namespace cnc {

// Sums of the pass, in double so that long paths keep their precision.
struct measuresums {
    double area = 0, cut = 0, mark = 0, mx = 0, my = 0;
    bool operator==(const measuresums&) const = default;
};

class pathsettingsform;

struct pathsstate {
    float drawingextents[4] = {};  // xmin, ymin, xmax, ymax of the drawing
    float extentwidth = 0;         // size of the stored part drawing (markkeyentities)
    float extentheight = 0;
    vector2 basepoint;             // centre of scaling and rotation
    vector2 blockrefpoint;         // reference point of the current block
    float blockangle = 0;          // from the base point to the reference point, radians
    float expansionfactor = 1;     // factor of scaleblock
    int16_t currentblock = 0;      // block getblockaxis reads and scaleblock updates

    std::vector<linetablerecord> linetable;  // rows 1..linecount while a pass runs
    int16_t linecount = 0;
    int16_t linerow = 0;  // the row linetablerow fills

    int16_t sequencedpart = 0;  // part being sequenced; negative while its holes are

    int16_t curpath = 0;        // the current path; negative while getpath builds it
    int16_t firstent = 0;       // first entity of the current path as last found
    int16_t lastent = 0;        // last entity of the current path as last found
    int16_t joinflag = 0;       // closure tests: 1 when the ends meet
    int16_t walkedcount = 0;    // entities passed by the last forward walk or linked by getpath
    int16_t keptpathcount = 0;  // paths that existed before the current pathing run
    int16_t firstnewpath = 0;   // first path of the current pathing run
    int16_t rangeflag = 0;      // clearentityflags works on rangefirst..rangelast only
    int16_t rangefirst = 0;     // entity range of clearentityflags and scaleblock
    int16_t rangelast = 0;
    int16_t axecount = 0;
    axerow axelist[axecapacity + 1];

    vector2 alongpoint;  // point of the distance routines

    int16_t partranges = 0;     // the placed parts of a nest are pathed one range at a time
    int16_t placedcount = 0;    // placed parts of that nest
    int16_t searchfrom = 0;     // entity range findunpathed searches
    int16_t searchto = 0;
    int16_t pathholdflag = 0;   // all unpathed entities from the first become one path
    int16_t kerfmode = 1;       // 0: kerf side from kerfsidereg; else from the process
    int16_t kerfsidereg = 0;    // kerf side of the kerf step's own runs
    int16_t kerfleadsfollow = 0;  // set by the kerf step: the offset carries a led path's leads along
    int16_t drawingnokerf = 0;        // the loaded drawing asks for no kerf
    float startcorner = 0;      // corner angle at a path start, radians
    int16_t targetentity = 0;   // target of copyentityto

    int16_t entitya = 0;          // first entity of a joint (the incoming one at a corner)
    int16_t entityb = 0;          // second entity of a joint (the outgoing one)
    int16_t jointendflags[2] = {};  // A meets with its start; B meets with its end
    float leftangle = 0;          // angle of the joint on the left of travel, radians
    float rightangle = 0;         // the same on the right; the two add up to 2 pi
    float offsetdistance = 0;     // offset of the contour being built, mm (signed)

    float patharea = 0;          // signed area, positive counter-clockwise
    int16_t pathdirection = 0;   // +1 when patharea is 0 or above, else -1
    float pathcutlength = 0;     // length of a cutting path's entities ("PLATE" left out)
    float pathmarklength = 0;    // the same for a marking path
    float pathtextlength = 0;    // text length of a text path (kept for the drawing totals)
    int16_t pathpointcount = 0;  // point entities (and drill centres on the layer controls)
    int16_t pathtextcount = 0;   // point entities of a text process
    float momentx = 0;           // minus the integral of x over the area, drawing coordinates
    float momenty = 0;           // the integral of y over the area, drawing coordinates
    int16_t markpath = 0;        // the path measured last is a marking path
    vector2 measureorigin;       // start point of the path being measured
    vector2 measurepoint;        // current point of the pass, relative to the origin

    int16_t partsfound = 0;     // parts found by findpaths
    int16_t sidesign = 0;       // kerf side of the last path classifypaths looked at
    int16_t indexedsearch = 1;  // the part, hole, touch and pierce searches go through their grids

    vector2 workpoint;           // reference point of pointinpath; result of the midpoints
    float slotwidth = 0;         // set by isslotpath
    int16_t deletepathno = 0;    // path deletepath removes
    int16_t removepathno = 0;    // path removepartpath, removepath and dropoutlinepath remove
    int16_t partfirstpath = 0;   // first path of the part being pathed
    float partextentwidth = 0;   // partpathextents, pathsize
    float partextentheight = 0;

    int16_t quietflag = 0;  // suppresses the questions and status messages of the next routine; cleared after use

    // ---------------------------------------------------------------- main record, in file order
    int16_t exittype = 1;              // external exit: 0 none, 1 straight, 2 quarter, 3 half circle, 4 overburn
    int16_t entrytype = 1;             // external entry: 0 none, 1 straight, 2 quarter, 3 half circle, 4 running pierce
    float entrylength = 10;
    float leadradius = 0;
    int16_t partstart = -1;            // first pierce of a part: -1 none, 0..7 corner or side
    int16_t outlinemode = 1;           // 0 none, 1 nest plate, 2 silhouette
    int16_t neststart = 0;             // nest start corner
    int16_t nestsweep = 1;             // 0 columns, 1 rows, 2 next closest
    float exitlength = 5;
    float taglength = 2;               // the profile stops this short of closure
    float contourgap = 0.2f;           // largest gap in a part before re-piercing
    int16_t cornerentryinternal = 1;
    int16_t cornerentry = 1;
    int16_t holeavoid = 1;             // 0 off, 1 rectangular head-down rapids, 2 head lifts when necessary
    float entryangle = 45;             // degrees
    float exitangleexternal = 45;      // exit angle, degrees (exitangle is the current entity's)
    float holeradius = 5;              // centre pierce below this hole radius
    int16_t internalsweep = 1;
    int16_t sortmark = 1;              // sort marking paths to shorten travel
    float prepierceradius = 2;
    int16_t prepierce = 1;
    int16_t discrete = 1;              // each part has one boundary
    float stitchdistance = 5;
    float stitchwidth = 10;
    int16_t stitchmode = 0;            // bits: 1 internal, 2 external contours, 4 internal slitting
    int16_t adjustgeometry = 0;        // kerf-compensate by adjusting the geometry
    float kerfwidth = 0;               // kerf radius
    int16_t breaklongest = 1;
    int16_t tagmode = 1;               // 0 none, 1 all, 2 inside, 3 outside
    float smallholesize = 0;
    float smallholefeed = 0;           // feed factor of small holes
    int16_t cutshort = 1;
    int16_t partbypart = 0;
    int16_t tabmode = 0;               // bits: 1 internal, 2 external contours
    int16_t tabsegments = 0;
    float tabwidth = 0;
    float tabmincontour = 0;
    int16_t tableadout = 0;
    int16_t edgestart = 0;             // 0 none, 1 left, 2 bottom, 3 top of plate
    float oppheight = 0;
    float oppwidth = 0;
    int16_t nestsequence = 0;          // preserve the original sequence
    float opplength = 0;
    int16_t opportunities = 0;
    int16_t opptype = 0;
    int16_t platebreak = 0;
    int16_t dualcut = 0;
    int16_t bridgecolumns = 0;
    int16_t avoidprotected = 0;
    int16_t singlekerf = 0;            // 1 single (plasma), 0 both (oxy)
    int16_t bridgerows = 0;
    int16_t alignnextpierce = 0;
    float ramplength = 50;             // percent of the thickness
    float entryfeed = 0;               // feed factor of entries
    float extensionlength = 0;
    float extensionlengthinternal = 0;
    int16_t extension = 0;
    int16_t extensioninternal = 0;
    float cutshortdistance = 0;
    // ---------------------------------------------------------------- lead line
    int16_t sameasexternal = 1;        // internal leads as the external ones
    int16_t entrytypeinternal = 1;
    float entryangleinternal = 90;
    float entrylengthinternal = 10;
    int16_t exittypeinternal = 1;
    float exitangleinternal = 45;
    float exitlengthinternal = 5;
    float leadradiusinternal = 0;
    // ---------------------------------------------------------------- bridge line
    float routerdepth = 0;             // depth of each router pass
    // bridgewidth: declared with the state file values, which keep it between runs.
    float bridgeentry = 0;             // length of the entry to a tab
    int16_t bridgetype = 1;            // 1 bridge, 2 negative bridge, 3 skip, 4 skip + entry, 5 tab, 6 tab + entry
    float tabheight = 0;
    float tabspacing = 0;
    double flareradius = 0;            // flare at each end of a straight cut
    std::array<int16_t, selectedcapacity + 1> selectedprocesses{};  // 1..selectedcount, cutting order
    int16_t selectedcount = 0;
    std::array<int16_t, selectedcapacity + 1> processkerf{};        // per process: -1 left, 0 none, 1 right
    std::array<int16_t, selectedcapacity + 1> processside{};        // per process: -1 inside, 0 both, 1 outside
    std::string pathdescription = "test";
    std::string pathfilename;          // the settings file, empty until set
    int16_t sweepcode = 3;             // 2 x nestsweep + 1
    float currentkerf = 0;             // kerf used by kerf offsetting
    int16_t outlinepath = 0;           // outline path of the pipeline

    // ---------------------------------------------------------------- the run
    int16_t pathingfailed = 0;  // autopath was entered with a pending cancel or failure
    int16_t nestpathing = 0;    // the nesting program paths the parts of a nest
    // also called bridgenesting
    int16_t bridgenest = 0;     // nest parameter "Bridge Nest": the nest type is bridge nesting
    int16_t edgestartent = 0;   // unpathed plate-edge line the opportunity step starts from
    float platebox[4] = {};     // box of the plate record = float platebox[4] = {};     // box of the plate(xmin, ymin, xmax, ymax); all 0 when unset
    // ---------------------------------------------------------------- entries and leads
    int16_t pathside = 0;          // part number of the path being led (its sign: inside or outside)
    int16_t entryshortened = 0;    // placeentry had to shorten the lead-in
    float savedentrylength = 0;    // entry length in force before placeentry
    int16_t leadisentry = 0;       // addlead builds the lead-in (1) or the lead-out (0)
    int16_t ncentries = 0;         // the NC generator re-runs the entries for common cutting
    int16_t ncallpaths = 0;        // the NC generator wants entries on every path of a bridge nest
    int16_t listentries = 0;       // the loaded cut list supplied the part's entries
    int16_t partcommoncut = 0;     // the nest part dialog re-paths a part for common cutting
    int16_t keepentrylength = 0;   // a lead-in shortened at the path start keeps its length
    int16_t copyweldjoint = 0;     // lead-ins take the weld-joint block of the next entity
    int16_t commoncutrerun = 0;    // the NC generator re-runs the entries in common cutting mode
    int16_t extensionentity = 0;   // extension line of the path whose leads are rebuilt, 0 none
    int16_t entryentity = 0;       // result of findentryentity
    // ---------------------------------------------------------------- kerf offsets
    float signedkerf = 0;          // kerf as autopathpart was given it; negative reverses sides
    int16_t offsetside = 0;        // +1 right, -1 left of the direction of travel
    int16_t copybase = 0;          // entity count before the contour copy
    int16_t sectionfirst = 0;      // section of a contour to copy and offset, 0 the whole
    int16_t sectionlast = 0;
    int16_t nodisplayflag = 0;     // the finished offset copy is not drawn
    float cornerturn = 0;          // turn of the last mitred corner between two lines, radians
    vector2 refpointa;             // reference points that choose between two crossings
    vector2 refpointb;
    // ---------------------------------------------------------------- gaps, bridges, stitches, tabs
    float gapwidth = 0;            // width of the gap cutgap / cutbridgegap cuts
    int16_t foundentity = 0;       // entity the gap is cut in (cutgap)
    int16_t gapentity = 0;         // cutgap: the entity that now ends at the gap, 0 none
    int16_t bridgeentity = 0;      // cutbridgegap: the entity cut at penpos
    vector2 gapend1;               // ends of the last gap cut
    vector2 gapend2;
    int16_t gapentity1 = 0;        // the entities ending at those gap ends, 0 none
    int16_t gapentity2 = 0;
    int16_t bridgeentity1 = 0;     // entities of the two profiles a bridge joins
    int16_t bridgeentity2 = 0;
    vector2 bridgepoint1;          // the bridge point on each of them
    vector2 bridgepoint2;
    // ---------------------------------------------------------------- unattended runs
    int16_t automode = 0;  // path steps run unattended: no question asked, nothing drawn

    std::array<breakuppoint, breakupcapacity + 1> breakuppoints{};  // 1-based
    int16_t breakupcount = 0;
    int16_t breakupsfound = 0;  // the plate's breakup points are worked out for this program
    int16_t edgestartpath = 0;  // path whose process starts on the plate edge for the stroke being cut

    // Curve to fit: 0 a spline through the point entities whose erase mark is -1, walked from
    // entity NL along the next links; 1 a full ellipse; 2 an elliptical arc. Back to 0 after the
    // call. For the ellipse modes the two ends of the major axis are the current-entity start
    // (entx1, enty1) and end (entx2, enty2).
    int16_t fitmode = 0;         // also called ellipsemode
    float majoraxis = 0;         // full length of the major axis, mm
    float minoraxis = 0;         // full length of the minor axis, mm
    float ellipsestart = 0;      // parameter where an elliptical arc begins, radians
    float ellipseend = 0;        // parameter where it ends, radians
    float ellipsetolerance = 0;  // largest distance of a sample from its fitted arc, mm (the drawing commands' fitdeviation)

    int32_t erasecount = 0;       // erase marks given by the last tidy-up
    int16_t cadfixflag = 0;       // the CAD Fix option, taken when the tidy-up starts
    float fixgaptolerance = 0.2f; // largest end-point gap the CAD Fix closes, mm
    float arcdivergence = 0;      // largest deviation of the lines replacing an arc, mm

    // Path settings dialog.
    int16_t pathsettingstab = 0;  // tab the path settings dialog opens on, 0 the last shown
    int16_t intentryon = 1;       // the inside entry switch was last turned on
    int16_t codereg = 0;          // kerf or side code kerfstring and sidestring name
    int16_t processreg = 0;       // process whose side sidestring names
    std::shared_ptr<pathsettingsform> pathsettingsdialog;  // alive from first use until a Cancel
    // Opportunities and bridges between profiles.
    std::vector<opportunityrow> opportunitylist{opportunityrow{}};  // 1..opportunitycount
    int16_t opportunitycount = 0;
    int16_t opportunitycapacity = 0;  // rows the list holds before it grows by the path count
    float oppwidthwork = 0;
    int16_t groupcount = 0;
    int16_t bridgelayera = 0;         // paths being examined, 0 the plate edge
    int16_t bridgelayerb = 0;
    float bridgelimit = 0;            // a candidate must be shorter
    int16_t bridgefound = 0;
    float bridgelength = 0;
    vector2 bridgepointa;
    vector2 bridgepointb;
    int16_t bridgeenta = 0;
    int16_t bridgeentb = 0;
    float dista = 0;                  // along bridgeenta to its point
    float distb = 0;
    std::string protectlayer = "PROTECT";
    vector2 bridgestart;              // the bridge line loadpath loaded
    vector2 bridgeend;
    float bridgelinelength = 0;
    float loadedlayera = 0;           // that row's layers, for the caller
    float loadedlayerb = 0;
    vector2 opportunitypoint;         // bridge point on entity A while it is fitted
    int16_t opportunityentity = 0;
    float halfoppwidth = 0;
    int16_t splitside = 0;            // box side choosesplitside chose, 0 a single pass
    int16_t reversekerf = 0;          // its answer: the path is to be reversed
    int16_t opplayera = 0;            // layers of the opportunity row in use
    int16_t opplayerb = 0;
    vector2 splitpoint;               // where findsplitpoint splits the contour
    int16_t splitentity = 0;          // the entity holding it
    std::vector<int16_t> processsequence{0};  // 1..sequencecount: the operator's process order
    int16_t sequencecount = 0;
    setcutseqform setcutseq;

    // ---------------------------------------------------------------- the path settings' first page
    int16_t settingsstartpage = 0; // tab the path settings dialog opens at, once; 0 the first

    // ---------------------------------------------------------------- removing cutting layers
    // also called removeleads
    int16_t leadremoveflag = 0;    // removecuttinglayers also marks the lead entities; cleared by it

    // Path chains and the touch test: working values kept between the calls of one pass.
    std::vector<int16_t> copiedfrom;        // per contour copy: the contour it was offset from
    std::vector<uint32_t> visitstamp;       // per path: the generation that last visited it
    uint32_t visitgeneration = 0;
    std::vector<int16_t> linkedbygetpath;   // paths the last path gathering linked
    std::vector<int16_t> firstmember;       // per path: its first member, while the index is valid
    bool memberindexvalid = false;
    int passdepth = 0;                      // nested indexed passes running
    int touchdepth = 0;                     // nested touch tests running on the grid
    boxgrid touchgrid;
    int16_t touchgridcount = 0;             // entities the grid was built for
    float touchgridreach = 0;               // the reach it was built with
    int piercedepth = 0;                    // nested lead passes running on the pierce grid
    boxgrid piercegrid;
    int16_t piercegridcount = 0;            // rows the pierce grid holds
    std::vector<std::array<float, 4>> pierceboxes;  // per row: its box in the pierce grid
    std::vector<int> piercefound;           // the last pierce query's candidates
    measuresums measuretotals;              // sums of the running measure pass

    bool operator==(const pathsstate&) const = default;
};
inline pathsstate pth;

}  // namespace cnc

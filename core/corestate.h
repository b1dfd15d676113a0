#pragma once
// Drawing database and geometry: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <string>
#include <cstddef>
#include <type_traits>
#include <vector>
#include <array>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/hooks.h"
#include "core/table.h"

namespace cnc {

// Stored views: 1-10 the user's, 11 the fitted view, 12 the previous view, 0 a spare. A slot
// whose scale is below the tolerance is empty. Memory only, for the run.
constexpr int viewslotcount = 13;

struct corestate {
    // also called xcursor (extents[0]), ycursor (extents[1]), xcursor2 (extents[2]), ycursor2 (extents[3])
    // Indicated points (also the running extents and the extents box: one storage).
    float extents[4] = {};

    // also called layerreg
    std::string newlayer;         // layer given to new lines and arcs
    vector2 sidepoint;            // chooses the side of a chord (arc2points) or keeps a click
    int16_t arcsign = 1;          // +1 the short arc, -1 the long arc (arc2points)
    int16_t lastanglechoice = 1;  // remembered item of the angle menu
    float lastangledeg = 0;       // remembered typed angle, degrees
    float lastangleincrement = 0; // remembered increment of "Relative to", degrees
    Table<layercensusrow> layercensus;  // the drawing's layers in order of first use
    int16_t layercensuscount = 0;

    // Geometry constants in single precision.
    float pi = 3.1415927f;
    float twopi = 6.2831855f;
    float halfpi = 1.5707964f;
    float quarterpi = 0.7853982f;
    float degree = 6.2831855f / 360.0f;  // radians per degree
    // Control characters as one-character texts.
    std::string escchar = "\x1b";
    std::string crchar = "\r";
    std::string lfchar = "\n";
    std::string ffchar = "\f";
    // Tolerance family (mm, or radians for the angle tolerance).
    float tolerance = 0.00001f;          // points identical; zero lengths and components
    float savedtolerance = 0.00001f;     // copy the construction commands restore from
    float angletolerance = 0.000001f;    // tolerance / 10: angle routine and angle-on-arc
    float finetolerance = 0.00000001f;   // tolerance / 1000: margin at +-1 of arcsine/arccosine
    float widetolerance = 0.00001f * 100;       // tolerance x 100: shorter chords are full circles
    float coarsetolerance = 0.01f;       // tolerance x 1000: coarse limits
    float gaptolerance = 0.1f;           // ends that count as joined; default chord deviation
    float endtolerance = 0.6f;           // gaptolerance x 6: a point lying at an entity end
    float chaintolerance = 0.2f;         // gaptolerance x 2: connection distance of chains
    // Geometry registers.
    float anglereg = 0;       // angle operand and result
    float anglereg2 = 0;      // second angle; arcsweep leaves the start angle here
    vector2 vectorreg;        // vector operand of the angle routine and the rotations
    vector2 preg;             // P: end minus start of the current element
    vector2 qreg;             // Q: centre minus start of the current arc element
    float trigreg = 0;        // sine or cosine operand of arcsine/arccosine, clamped in place
    float angleresult = 0;    // result of arcsine, arccosine and the angle input
    matrix2 rotmatrix;        // first rotation matrix
    matrix2 rotmatrix2;       // second rotation matrix
    float lengthreg = 0;      // length operand/result: third triangle side, chord of recentrearc
    float sidea = 0;          // first triangle side
    float sideb = 0;          // second triangle side
    float anglea = 0;         // triangle angle opposite sidea
    float angleb = 0;         // triangle angle opposite sideb
    float radiusreg = 0;      // radius operand or result
    float anglepair[2] = {};  // a pair of angles (segment angles, line directions)
    vector2 centreij;         // I, J (centre minus start) found by radiustocentre
    int16_t errorflag = 0;    // set with failure messages of geometric and NC routines
    vector2 thirdpoint;       // third point register (x3, y3)
    vector2 fourthpoint;      // the point register after it (x4, y4)
    // Chord height of arc-to-segment output (mm). The arc fitter reads the same value as its
    // longest line, so a caller's value stays here.
    float fitmaxlength = 0;

    // Settings of fitarcs, set by the caller.
    float fitdeviation = 0;      // largest gap, deviation and centre drift accepted, mm
    float fitanglelimit = 0;     // largest turn between the first two lines of an arc, degrees
    int16_t fitmergearcs = 0;    // merge touching arcs of one circle
    int16_t fitcleanup = 0;      // erase the absorbed entities at the end
    // The walk of fitarcs as it last stood: under way, its run start and its candidate.
    int16_t arcfitworking = 0;
    int16_t arcfitrun = 0;
    int16_t arcfitcandidate = 0;
    // The current chain.
    int16_t chainfirst = 0;
    int16_t chainlast = 0;
    int16_t chainclosed = 0;
    // Path upkeep.
    int16_t pathindex = 0;       // path operand of clearpathbevel
    float totalcutlength = 0;    // cut length of all cutting paths, mm

    drawingrecord DWG1;         // the working drawing
    drawingrecord DWG2;         // nesting program: all cut-list parts one after another
    drawingrecord nestfiledwg;  // copy used by the nest file routines
    drawingrecord previewdwg;   // copy held by the part data form (dialog previews)
    drawingrecord dwgsave;      // keeps DWG1 while another drawing is put there
    int16_t NL = 0;             // entity the plotting and editing routines act on
    int16_t indexreg = 0;       // entity number the loaders read
    Table<drawinglayer> layertable;        // layer table of DWG1
    // also called dxfgroupcodes (workarrays.workint), dxfgroupvalues (workarrays.workreal), dxfgrouptexts (workarrays.worktext)
    entityworkarrays workarrays;       // per-entity work values of DWG1
    int16_t entitycapacity = 0;
    int16_t pathcapacity = 0;
    int16_t blockcapacity = 0;
    int16_t bevelcapacity = 0;
    int16_t dimcapacity = 0;
    int16_t pointcapacity = 0;
    // also called maxgroups
    int16_t workarraycapacity = 0;
    int16_t plotinterval = 0;      // plotting progress shown every so many entities
    int16_t capacitiesset = 0;     // 1 once initcapacities has set the capacities this run
    nestplacementarrays nestarrays;
    int16_t maxnested = 0;  // placement capacity, 0 until sized
    // Fixed work arrays made once at start-up; their users give them their meaning.
    std::vector<std::string> menuitemlist;        // 40 items
    std::vector<std::vector<float>> startuplists;  // the further lists, in start-up order
    float startupmatrix[4][5] = {};
    std::vector<std::vector<float>> nestworklists;  // three lists of 1000
    float entx1 = 0, enty1 = 0;  // start
    float entx2 = 0, enty2 = 0;  // end (0 for a point, the direction of an infinite line)
    float entxc = 0, entyc = 0;  // centre (0 for lines; a text's angle and height)
    int16_t ic = 0;              // kind; after calcentityends only the direction sign
    std::string enttext;         // text of a text entity
    std::string entlayer;        // layer name
    float entbevel[5] = {};      // bevel head values
    float textangle = 0;
    float textheight = 0;
    float vectorlength = 0;      // chord length
    float radius = 0;            // arc radius
    float startangle = 0;        // angle of the start about the centre, [0, 2pi)
    float endangle = 0;          // angle of the end about the centre, [0, 2pi)
    float backangle = 0;         // direction back out of the arc at its start, [-pi, pi]
    float exitangle = 0;         // direction of travel at the arc's end, [-pi, pi]
    int16_t fullcircle = 0;      // 1 when the chord is below widetolerance
    float penangle = 0;          // angle of penpos about the centre, [0, 2pi)
    float chordlength = 0;       // chord of an entity loaded from a work record
    int16_t slotcount = 0;        // rows of the drawing's layer table
    int16_t keepplatevalues = 0;  // a plate outline or the plot template is being loaded
    // Job defaults the weld-preparation layers fall back on.
    float jobthickness = 0;
    std::string jobmaterial;
    std::string jobgrade;
    entityrecord tempentity;  // an entity being built or examined
    // also called tempentity2
    entityrecord workentity;  // source of getentityrec and of the point-on-entity test
    vector2 testpoint;        // point tested by ifonents
    float testangle = 0;      // angle tested by angleinsweep
    int16_t entabskind = 0;   // absolute kind of the entity tested or loaded
    pointarrays sortedpoints;

    int32_t overflowcount = 0;  // refused requests for a new entity since the last success
    vector2 breakpoint;         // where breakatpoint splits
    int16_t breakresult = 0;    // 0 split, 1 a neighbour starts there, 2 one ends there, -1 failed
    int16_t quieterase = 0;     // erasemarked compacts without asking; cleared by it (also called erasenoask)
    int16_t chainentity = 0;    // entity kept by the chain walks across calls; renumbered
    // The two entities of a pair (intersections, the entity that begins at a break point) and the
    // points at which they were picked.
    int16_t pairentity1 = 0;
    int16_t pairentity2 = 0;
    vector2 pairpick1;
    vector2 pairpick2;

    float itembox[4] = {};      // xmin, ymin, xmax, ymax of the item being added or measured
    float boxlimits[4] = {};    // the box the user indicated
    // Totals of calcdrawingextents.
    float partarea = 0;         // net area of the cut contours (holes subtracted), absolute
    float cutlength = 0;        // total cut length
    float piercecount = 0;      // number of cut contours
    float pointpathcount = 0;   // number of point and drill paths
    float marklength = 0;       // total marking length
    float textlength = 0;       // total text length
    float largestarea = 0;      // area of the largest single cut contour
    vector2 centroid;           // centre of area of the cut contours = vector2 centroid;           // centre of area of the cut(holes taken off); the
    // Chain search.
    vector2 chainend;           // end of entity NL where the search starts
    int16_t nextentity = 0;     // the result: the next entity, 0 none, -n when n remain
    int16_t nextforward = 0;    // 1 the result starts at chainend, 0 it must be reversed
    int16_t candidatecount = 0;
    int16_t chainskip = 0;      // a second entity to pass over
    int16_t chainpath = 0;      // path number candidates must carry (0: none)
    std::string chainlayer;     // layer candidates must carry, empty for none
    int16_t chainlayerkeep = 0; // keep chainlayer after the call
    int16_t sortedsearch = 0;   // 0 plain, 1 through the sorted end points, 2 rebuild them first
    int16_t loosechain = 0;     // drop the layer, kind, link and done filters
    int16_t gapdrop = 0;        // with exactly three candidates, drop the one lone candidate
    int scanpassdepth = 0;         // open chain scan passes
    uint64_t scanpassnumber = 0;   // the outermost one's number

    int16_t fontsloaded = 0;    // the font has been loaded this run
    drawingrecord fontdrawing;  // the loaded font: one block per character, named by its code
    int16_t fontcharcount = 0;  // blocks of the font drawing

    int16_t stopflag = 0;  // the last key in the drawing window was Ctrl+C
    std::string backupname = "BACKUP";  // name of the drawing backup written before pathing

    // also called pickmask, and selectmask by the Erase menu
    int16_t pickfilter = 0;     // kinds findnearest may pick: 1 lines, 2 arcs, 4 points, 8 texts; 0 all
    int16_t pickedentity = 0;   // the entity found, 0 none (intersect: 1 when a point was found)
    int16_t ctrlpointmode = 0;  // snap only to control points, else to a crossing near the click
    int16_t pickselect = 0;     // entities found are also marked (erasemark 1); also called erasemode
    int16_t pickselect2 = 0;
    int16_t snapfeature = 0;    // 0 the point itself, 1 end, 2 start, 3 centre, 4 on the entity, 5 quadrant
    float aperture = 0;         // pick distance, 2.5 screen units
    int16_t interioronly = 0;   // intersections at an entity end are refused

    int16_t plotlinetype = 1;    // line type 1..4 of entity plotting (others count as 1)
    int16_t noplot = 0;          // nothing is drawn or highlighted; failures reported quietly
    int16_t forceplotflag = 0;   // draw even while noplot is set
    int16_t defaultcolour = 15;  // colour of the default pen

    vector2 refpoint;          // reference point of incremental entry
    int16_t refset = 0;        // the incremental reference is fixed in the running request
    int16_t pointmode = 0;     // remembered mode 1-8, 0 none
    float lastinput[3] = {};   // last keyed length, X increment, Y increment
    int16_t addpointsmode = 0; // every point of the menu path is added as a point entity
    int16_t pointwait = 0;     // waitpoint is waiting
    int16_t snapwait = 0;      // snaptoentity is waiting

    std::array<std::string, 5> recentfiles{};  // 1..4, oldest first
    int16_t recentcount = 0;
    int16_t recentcapacity = 4;
    int16_t recentmenucount = 0;  // recent-file entries now in the File menu
    std::string recentlistname;   // the list file's name
    int16_t recentready = 0;      // initrecentfiles has run
    int16_t skiprecentonce = 0;   // the next addrecentfile adds nothing

    std::string qntext;          // message text for the interaction routine
    std::string strreg;          // string operand
    double realreg = 0;          // real operand
    int16_t statusflag = 0;      // 0 done, 1 failed or cancelled
    int16_t answerflag = 0;      // yes / found / true
    int16_t cancelflag = 0;      // abort requested (Escape, cancelled prompt)
    std::string filenamereg;     // file name operand
    std::string fullpathreg;     // full path operand
    std::string homedir;         // program folder: SETUP.DAT, language files, data
    std::string workdir;         // current work folder
    std::string machinedir;      // home folder of the current machine
    std::string remnantdir;      // folder of remnant plates
    std::vector<std::string> fieldlist = std::vector<std::string>(1);  // fields of the last parsed comma line (1-based; [0] unused)
    int16_t fieldcount = 0;      // number of fields in fieldlist
    int16_t pendingmenu = 0;     // command pair: menu
    int16_t pendingitem = 0;     // command pair: item
    int16_t giocode = 0;         // code of the current graphics request
    int16_t LT = 0;              // motion kind of the current NC move
    // Program mode registers: set by each program's start-up and tested by the shared code.
    int16_t nestmode = 0;        // set while the nesting program runs its own command loop
    int16_t cadmode = 0;         // drawing mode: non-zero in the CAD program
    int16_t plotmode = 0;        // set in the plotting program
    // Problems reported with the part at hand whose output still went ahead (an entity the reader
    // refused, an arc or contour left out, a missing feed): a batch names the part and ends with 2.
    int16_t partproblems = 0;
    // Operand of the part-file readers.
    std::string inputfilereg;    // full path of the file to read

    vector2 penpos;               // the current point
    vector2 lastpoint;            // the last point given
    // also called plotscale
    float viewscale = 0;          // drawing mm per screen unit; below the tolerance: no view
    // also called viewcx (viewcentre.x), viewcy (viewcentre.y)
    vector2 viewcentre;           // centre of the view
    // also called winxmin (viewwindow[0]), winymin (viewwindow[1]), winxmax (viewwindow[2]), winymax (viewwindow[3])
    float viewwindow[4] = {};     // xmin, ymin, xmax, ymax of the view
    float lastview[5] = {};       // xmin, ymin, xmax, ymax and scale of the last view shown
    float areawidth = 0;          // drawing area in screen units (mm of the device)
    float areaheight = 0;
    float viewhalfwidth = 0;      // half size of the view window, drawing units
    float viewhalfheight = 0;
    float zoomfactor = 0;         // Zoom in / Zoom out factor; 2 while below the tolerance
    float viewslotx[viewslotcount] = {};
    float viewsloty[viewslotcount] = {};
    float viewscales[viewslotcount] = {};
    int16_t viewindex = 0;        // slot operand of recallview and the slot store
    int16_t viewchanged = 0;      // the view changed: the picture must be drawn again
    int16_t lastdisplaychoice = 0;

    hookdefaults::cells hookspares;  // the registers an unconnected hook table hands out

    bool operator==(const corestate&) const = default;
};
inline corestate core;

}  // namespace cnc

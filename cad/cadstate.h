#pragma once
// CAD program: the registers of the subsystem, each with its start value.

#include <string>
#include <vector>
#include <cstdint>
#include <array>
#include <utility>

#include "cad/edit/bridgetable.h"
#include "cad/cadregisters.h"
#include "cad/shell/construct.h"
#include "cad/shell/fonts.h"
#include "cad/variants/handpaths.h"
#include "cad/shell/mainmenu.h"
#include "cad/edit/shapes.h"
#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

// The Blocks menu's remembered choices, kept for the run.
struct blockoptionsrecord {
    int16_t xcount = 0;        // copies along X of the grid arrays
    int16_t ycount = 0;        // copies along Y of the grid arrays
    int16_t itemcount = 0;     // items of the line arrays and the circular array
    int16_t arraytype = 0;     // last rectangular array type, 1..4
    int16_t insertchoice = 0;  // default of Read Block's insert angle popup
    int16_t savechoice = 0;    // default of Write Block's block angle popup
    std::string blockname;     // block last chosen; Read Block's last file name
    int16_t selectkind = 0;    // default of Define's selection popup
    int16_t copystate = 0;     // 0 normal, 1 Copy places its first copy, 2 its later copies
    bool operator==(const blockoptionsrecord&) const = default;
};

struct cadstate {
    std::vector<std::string> cadlayernames{std::string()};  // 1..count ([0] unused)
    int cadlayercount = 0;

    // ---------------------------------------------------------------- start-up
    std::string drawingext = ".CAM";   // extension of drawing files
    int16_t penmap[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};  // pen -> colour; 16 the background
    int16_t xplayout = 0;              // the drawing window allows for the newer window frame
    int16_t emailallowed = 0;          // the service e-mail button may be enabled
    std::string versiontext;           // major.minor of the program
    std::string productname;           // the program's product name
    std::string abouttext;             // owner text of the About box
    TEXTEDITFORM TEXTEDIT;             // the text edit dialog
    std::vector<drawingrecord> platedrawings;  // 1..10 drawings kept for plates ([0] unused)
    int16_t plothandover = 0;          // 1 or more: start the plotting program after start-up
    // ---------------------------------------------------------------- File menu
    int16_t camformat = 0;             // 1 standard, 2 NC path sequence; 0 taken as 1
    int16_t camformatmode = 0;         // machine set-up: 3 Save offers the CAM format
    int16_t strucadswitch = 0;         // the DSTV translation reads StruCAD files
    int16_t scanswitch = 0;            // the chooser previews drawings for Restore
    int16_t keepstatus = 0;            // the part explode runs: the File menu keeps statusflag
    int16_t camsaved = 0;              // the last Save wrote the drawing
    // ---------------------------------------------------------------- command line and hand-over
    std::string commandline;           // the words the program was started with
    std::string chainfile;             // AUTO list file, or the drawing to load at start-up
    std::string cmdkeyword;            // "AUTO " or "QUORELL" when found
    int32_t platenumber = 0;           // tracking-database plate entry from the command line
    int32_t plateentry = 0;            // plate entry the reader and the leaving path use
    int16_t trackingplate = 0;         // 1: a plate number came from the command line
    int16_t cmdlinefile = 0;           // 1: the command line named the drawing (or was DEMO)
    drawingsum sumslots[2];
    int16_t drawingchanged = 0;        // result of the last comparison
    int16_t backupexists = 0;          // a drawing backup was written before pathing
    // ---------------------------------------------------------------- batch NC output
    int16_t batchmode = 0;             // 0 interactive, 1 batch, 2 batch overwriting output
    int16_t batchcount = 0;            // NC files produced by the batch
    int16_t batchlines = 0;            // CAM files the batch list named
    int16_t batchflawed = 0;           // NC files produced with problems reported
    // Set when start-up wants the program to end instead of waiting for work; the program's exit
    // status goes with it (0 done, 1 failed).
    int16_t programend = 0;
    int16_t exitstatus = 0;
    std::vector<undoslot> undoring;    // 1..undosize ([0] unused)
    int16_t undosize = 0;              // slots of the ring; 0 until set (then 20)
    // also called undocount
    int16_t undosaved = 0;             // snapshots that can be returned to
    int16_t undopointer = 0;           // slot of the current state, 0 before the first
    // also called redocount
    int16_t undoredo = 0;              // snapshots ahead of the pointer
    int16_t undoenabled = 0;           // enabled states of the UNDO and REDO commands
    int16_t redoenabled = 0;
    // also called trimactive
    int16_t trimrunning = 0;          // Smart Trim is running
    // ---------------------------------------------------------------- trim
    int16_t trimentnum = 0;            // entity being trimmed
    int16_t trimentkind = 0;           // its kind as stored
    vector2 trimpointa, trimpointb;    // ends of the piece to remove, A nearer the entity's start
    float trimstartangle = 0;          // arc: angle of the start point from the centre
    float trimangleb = 0, trimanglea = 0;  // arc: angles of B and A from the centre
    float trimdistance = 0;            // distance of the last trim point from the centre
    int16_t trimatstart = 0;           // A coincides with the start
    int16_t trimatend = 0;             // B coincides with the end
    float pickaperture = 0;            // 2.5 screen units in drawing mm, set every trim cycle
    vector2 trimreference;             // full circle: a point on the piece to remove
    std::vector<vector2> trimpoints;   // Smart Trim candidates, 1..trimpointcount ([0] unused)
    std::vector<std::pair<float, int16_t>> trimkeys;  // key and point index, parallel rows
    int16_t trimpointcount = 0;
    int16_t trimcapacity = 0;          // list size; 0 until first used (then 1000)
    int16_t trimchosen = 0;            // index the last nearest/farthest choice took, 0 none
    float trimbestkey = 0;             // key of that choice
    float trimbox[4] = {};             // extents of the trimmed entity, for boxesapart
    float pickwindow[4] = {};          // last indicated box: xmin, ymin, xmax, ymax, mm
    // ---------------------------------------------------------------- Utility menu
    float holeradius = 0;              // remembered by Pts to Holes and Holes to Points, mm
    int16_t smoothcount = 0;           // entities before the smoothing; only they may be erased
    int16_t editlinechoice = 0;        // last choices of Edit Entity's line and arc popups
    int16_t editarcchoice = 0;
    float slotwidth = 0;               // Contour to Slot's width, mm
    int16_t slotdelete = 0;            // the slot's centre line is erased; cleared at every start
    int16_t slotlayersnc = 0;          // widths and processes from the DXF layer table
    int16_t slotsingle = 0;            // one indicated path at a time
    // ---------------------------------------------------------------- window selection
    int16_t pickoutside = 0;           // select outside the window instead of inside (also called outsideflag)
    int16_t picklayeron = 0;           // only entities on picklayer (also called layerfilter)
    std::string picklayer;             // compared exactly (also called layerfiltername)
    int16_t pickcount = 0;             // entities the last selection flagged (also called selectcount)
    // ---------------------------------------------------------------- Blocks menu
    blockoptionsrecord blockoptions;
    int16_t arraymode = 0;             // 0 the block transforms draw, 1 they add copies
    // ---------------------------------------------------------------- entity listing lines
    int16_t listwidth = 0;             // width of a listing line; 0 taken as 100
    int16_t listprintmode = 0;         // 0 lines to the list window, else rows of listtable
    std::vector<std::array<std::string, 13>> listtable;  // printed entity table, rows from 0
    std::vector<std::pair<int16_t, int16_t>> listspans;  // (entity, column) cells of wide texts
    std::string typetext;              // kind name of the type column
    int16_t listdecimals = 0;          // decimals the last field left, carried to the next
    // ---------------------------------------------------------------- Verify menu
    int16_t verifyitem = 0;            // item of the Verify command running
    int16_t verifynext = 0;            // entity Show entity offers next; 0 taken as 1
    int16_t snapkind = 0;              // feature the last Identify pick found
    // ---------------------------------------------------------------- layout outline
    int16_t outlineadded = 0;          // the outline box was added this run: not offered again
    int16_t layoutchoice = 1;          // last choice of the layout menu
    // ---------------------------------------------------------------- notch and entity list
    float notchwidth = 0;              // last notch width and depth, mm
    float notchdepth = 0;
    int16_t listwindowchoice = 1;      // last kind choice of a windowed entity list
    // ---------------------------------------------------------------- Line command
    int16_t lineitem = 0;              // item of the Line menu in use
    int16_t linekind = 1;              // kind of the lines the command adds: 1 or -1
    int16_t chainstop = 0;             // Next point does not chain from the last line
    float linedefaults[3] = {};        // last length; last distance and extra length of Parallel
    vector2 linesaved;                 // start of the next Next point line
    int16_t tangentchoice = 0;         // last Tan to circle choice: 1 Angle only, 2 Given point
    // ---------------------------------------------------------------- dimensions handed over
    int16_t dimentity1 = 0, dimentity2 = 0;  // pick pair of the check-dimension command
    vector2 dimpoint1, dimpoint2;      // the two picked points
    float dimoffsetreg = 0;            // offset of the dimension line, mm
    // ---------------------------------------------------------------- path editions
    int16_t firstnewpathcad = 0;       // first path the last allocation made
    int16_t entriesafterkerf = 0;      // the allocation offsets its contours by the kerf: leads wait for the offset
    int16_t ncwritten = 0;             // the NC output wrote a program
    std::string lastncfile;            // NC file of the last program written
    // ---------------------------------------------------------------- contour tracing and kerf
    // Result of the last contour trace.
    int16_t contourfirst = 0;      // first entity of the contour
    int16_t contourlast = 0;       // last entity, 0 when the trace did not finish
    int16_t contourprevious = 0;   // entity before the current one
    int16_t contourcount = 0;      // entities linked into the contour
    int16_t contourclosed = 0;     // 1 when the last end meets the first start
    int16_t contourcircle = 0;     // 1 when the last entity linked is a full circle
    // Caller switches of getcontour, cleared by it on every way out.
    int16_t usepickedstart = 0;    // start from pickedentity and penpos without asking
    int16_t cadlayersmode = 0;     // the CAD Layers command runs: a pathed start is allowed
    float maxcontourgap = 0;       // largest gap between neighbouring ends of one contour, mm
    float partseparation = 0;      // minimum part separation, mm
    float additionalkerf = 0;      // kerf radius the last request adds to the applied kerf
    int16_t kerfsidefound = 0;     // kerf side of the last kerf offset
    // Set while a kerf offset is worked out: the NC output leaves out its sort pass then.
    int16_t kerfrunning = 0;
    // ---------------------------------------------------------------- verification hand-over
    // Where the NC program starts on the drawing; the hand-over gives the view relative to it.
    vector2 startoffset;
    // ---------------------------------------------------------------- batch parts
    std::string batchfolder;           // output folder of the last batch, ending in a separator
    int16_t batchparts = 0;            // file records the batch took from its list

    float fairingdeviation = 0;  // largest deviation of a faired curve, mm
    int16_t bevelsides = 0;      // bevel sides of the current bevel record: 1 bottom, 2 top, 4 centre
    int16_t workingbevel = 0;    // bevel record taken for the current path

    // The drawing as it was before a command changed it, for comparison or restoring.
    drawingrecord savedrawing;

    // ---------------------------------------------------------------- construction frame
    int16_t constructcode = 0;       // 1 Full circle, 2 Arc, 3 Fillet-Blend, 4 Ring, 5 Corner radius, 6 Corner length
    int16_t arckind = 0;             // Arc kind last chosen, 1..7; 0 until the first choice
    int16_t circledirection = 0;     // last answer of the circle direction menu: 1 ccw, -1 cw
    int16_t constructdirection = 1;  // direction of the arc to be stored: 1 ccw, -1 cw
    float circleradiusmemo = 0;      // radius last entered for Full circle
    float endanglememo = 0;          // end angle (radians) last used by the angle kinds
    float ringinnermemo = 0;         // inner and outer diameter last accepted by Ring, mm
    float ringoutermemo = 0;
    int16_t debugflag = 0;           // corner steps show what they do in message boxes
    // ---------------------------------------------------------------- corners and blends
    int16_t cornerkind = 0;          // 1 Fillet .. 6 Notch Corner; 0 outside the Corners command
    float blendradius = 0;           // blend and fillet radius, mm; cleared by the job defaults
    float cornerdistance = 0;        // first corner distance, mm
    int16_t dimindex = 0;       // dimension being drawn or driven
    int16_t dimparam = 0;       // parameter number operand of applydimension
    int16_t selectedparam = 0;  // parameter selected in the parameter form
    int16_t pointcode = 0;      // point code operand of dimcoord
    float offsetreg = 0;        // offset operand of the motion plotter (dimension line offset)
    std::vector<touchrow> touchlist;  // entity points at the second dimension point, rows 1..touchcount
    int16_t touchcount = 0;
    int16_t touchcap = 100;     // rows made at a time; the list grows past it
    // Kinds of the pair that calcblend works on (entity kinds as read when picked).
    int16_t blendkind1 = 0;
    int16_t blendkind2 = 0;
    int16_t blendswapped = 0;

    // ---------------------------------------------------------------- registers of the shell
    int16_t itemindex = 0;       // element the menu loader is writing
    int16_t itemflag = 0;        // 1: the element being loaded is enabled
    int16_t ikeydisable = 0;     // 1 while the popup list is open
    std::string textreg;         // caption being loaded; folder part of a split name
    int16_t cornerchoice = 0;    // corner kind already chosen for the Corners item; 0 ask
    // also called platedbcfgread
    int16_t trackingenabled = 0; // the tracking database's configuration was read or created
    int16_t trackingopen = 0;    // the tracking database's recordset and connection are open
    mainmenuform mainmenu;
    // ---------------------------------------------------------------- part explode
    int16_t numberedpartnames = 0;  // "/" and NUMBER-layer texts name parts; "(n)" in a name is its quantity
    int16_t taggedpartnames = 0;    // the part list takes each part's own key values

    // ---------------------------------------------------------------- shapes, faired curves, parameters
    shapevalues shapeparams;           // last values of Spiral, Slot and Polygon
    std::vector<int16_t> splinemarks;  // by entity number: -1 a chosen point of the faired curve
    int16_t paracount = 0;             // dimensions that are parameters
    int16_t dimensionsshown = 0;       // the dimensions were drawn once this run

    // ---------------------------------------------------------------- paths made by hand
    handpathstate handpath;

    // ---------------------------------------------------------------- bevels, contour points, bridges
    std::array<float, 6> pathbevelvalues{};  // working bevel values: values 2 to 7 of the current path's record
    int16_t bevelkindword = 0;   // bevel-kind word the NC output of control type 17 reads
    float pointspacing = 0;      // spacing of the last Contour Points, mm
    int16_t pointcount = 0;      // points Contour Points places
    int16_t pointcounter = 0;    // points placed so far
    int16_t bridgemethod = 1;    // 1 Select entities, 2 Draw line
    int16_t avoidinternal = 0;   // last answer to "Avoid internal intersections"
    std::vector<crossingrecord> crossinglist = std::vector<crossingrecord>(1);  // entries 1..crossingcount
    int16_t crossingcount = 0;

    // ---------------------------------------------------------------- CAD Layers menu
    int16_t layeraction = 0;           // 0 add a layer, 1 direct feed rate, 2 feed percentage, 3 protect
    std::string chosenlayer;           // layer Add layers gives
    int16_t chosenlayerrow = 0;        // its row in the layer table, 0 none yet
    float layerfeedvalue = 0;          // feed rate or percentage given; the next default
    int16_t feedlinewidth = 1;         // line width of the feed colouring's last band

    vector2 rotationcentre;  // centre the shape commands turn about

    bool operator==(const cadstate&) const = default;
};
inline cadstate cad;

}  // namespace cnc

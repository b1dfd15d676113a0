#pragma once
// Graphics output and the drawing window: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "graphics/plotarea.h"
#include "graphics/preview.h"

namespace cnc {

class Canvas;

// The plot window kept while a plot file is written.
struct keptwindow {
    float window[4] = {};
    float scale = 0;
    vector2 centre;
    bool operator==(const keptwindow&) const = default;
};

struct graphicsstate {
    int16_t entitykind = 0;          // kind of the entity being measured or drawn

    // Device choice.
    int16_t plotdevice = 0;     // 0 the screen, otherwise a hard-copy device
    int16_t hardcopykind = 0;   // with hard copy: 1 the pen plotter, otherwise the printer
    // also called plainplot, scanpass
    int16_t plotsuppress = 0;   // a pass that only measures: pen codes 16 and 17 dropped
    // Transform.
    float xscale = 1;           // device units per drawing unit
    float yscale = 1;
    float devicewidth = 0;      // device surface in device units
    float deviceheight = 0;
    float devicesizex = 0;      // device surface in millimetres
    float devicesizey = 0;
    float deviceoffsetx = 0;    // origin shift subtracted on hard-copy devices
    float deviceoffsety = 0;
    float deviceaspect = 0;     // devicesizey / devicesizex
    int16_t displaypixels[2] = {};  // drawing window in pixels (width, height)
    int16_t displaysize[2] = {};    // drawing window in millimetres
    float rawdevx = 0;          // unrounded device position of the last transform
    float rawdevy = 0;
    int16_t ixpos = 0;          // pixel or device position (toscreen; pointer position)
    int16_t iypos = 0;
    int32_t devicex = 0;        // 32-bit device position (todevicexy)
    int32_t devicey = 0;
    // Hard-copy page (written by the pen-plotter and printer drivers).
    float plotpagex = 0;        // page extents in device units
    float plotpagey = 0;
    float plotunits = 0;        // device units per millimetre (40 on the pen plotter)
    float plotoriginx = 0;      // origin shift, millimetres
    float plotoriginy = 0;
    // also called pencolour
    // Pen and text operands.
    int16_t pennumber = 0;      // current pen: a colour 0..15 of the 16-colour palette
    int16_t highlightmode = 0;  // 0 normal; 1 background pen, 2 cross-hair pen
    int16_t linestyle = 1;      // requested line style
    int16_t linestyleset = 1;   // style in force
    // also called markmode
    int16_t markerkind = 0;     // code 24: 0 the text enttext, 1 "+", 2 "0"
    // Second point of the two-point operand (the first is realreg and realreg2).
    float realreg3 = 0;
    float realreg4 = 0;
    // Plot-window values.
    float windowwidth = 0;
    float windowheight = 0;
    float windowmargin = 0;
    int16_t windowset = 0;
    int16_t frameoption = 0;    // the plot option `axes`: draw the frame and axes
    vector2 lastpenpos;         // kept by penmove, given back at the end of a plot pass
    int16_t outsidewindow = 0;  // penmove found its start outside the window
    float marksize = 0;         // symbol size of the NC motion plotter
    // Rubber figure and direction input.
    int16_t printrun = 0;      // drawing output goes to a printer or plotter
    int16_t rubberkind = 0;     // 1 or 4 a line, other values a box; 3 and 4 start at the cursor
    int16_t arrowsense = 1;     // direction chosen with code 35
    // Sees every request before its device does (a test or a trace installs it).
    void (*giotap)() = nullptr;
    // NC plotting state.
    int16_t ncplotstate = 0;    // set while an NC program is read for plotting

    std::vector<std::string> indexentries;  // entries printed, in order (headings included)
    int16_t indexfullpage = 0;    // 0 entries go into the index box; otherwise whole pages
    int16_t indexpagecount = 0;   // index boxes and continuation pages started

    int16_t labelcolour = 0;     // colour of labels drawn by code 4
    int16_t listlinecount = 0;   // line counter of the text list window
    int16_t listlinelimit = 0;   // its upper limit (set nowhere: stays 0)
    int16_t labellines = 0;      // lines of the job label panel

    // Drags and the right-button entity query.
    int16_t leftdrag = 0;      // 0 none, 1 pressed, 2 moved
    int16_t rightdrag = 0;
    float dragdx = 0;          // drag vector, drawing units, Y up
    float dragdy = 0;
    float dragangle = 0;       // rotation step of a right-button drag
    float pancx = 0;           // view centre when the current pan began
    float pancy = 0;
    int16_t pickentity = 0;    // entity highlighted by a query, -1 none found, 0 no query
    int16_t bevelsketch = 0;   // 0 none, 1 or -1 a bevel sketch beside the pointer
    int16_t bmpshown = 0;      // the background picture is shown
    int16_t servicemode = 0;   // the service access word was given
    int16_t customcolours = 0; // the colour table is not the default one
    // The drawing window of every program.
    plotareaform PLOTAREA;

    int16_t ncnestflag = 0;   // the program or drawing defines a plate
    int16_t bevelview = 0;    // the bevel-path view replaces the drawing
    int16_t plotinprogress = 0;  // a plot pass is drawing; a stop request clears it
    int16_t traceon = 0;      // the block trace of an NC plot is on

    float ncres = 1;            // NC units per millimetre or inch of the current control type
    float ncunit = 1;           // millimetres per NC unit
    float plotangle = 0;        // plot rotation, degrees
    matrix2 partmatrix;         // plot rotation matrix
    int16_t rotationon = 0;     // the rotation is applied
    // Process totals of the last plot, beside the cut length, pierce count and mark length that
    // the drawing totals share.
    float rapidlength = 0;
    float holecount = 0;        // points, drills and punches
    float textcount = 0;

    float templateextents[4] = {};   // xmin, ymin, xmax, ymax of the template last loaded
    int16_t templatefound = 0;       // the last loadplottemplate found and read its file
    float plotcharsize = 2.5f;       // character size of plot texts
    vector2 nestoriginreg;           // where the nest's drawing origin lies

    // Pen plotter (HP-GL plot file) and its title block.
    float titlewidth = 50;           // depth of the title band, mm
    float titletextheight = 2.5f;    // character height of the title block, mm
    int16_t titleside = 0;           // title band: 0 none, 1 along the top, 2 along the high-X end
    int16_t titlelinestep = 4;       // line pitch of the title block, mm
    int16_t plotterready = 0;        // code 12 opened the plot file: drawing codes are carried out
    int16_t plotteropen = 0;         // the plot file is open
    int16_t loadedpen = 0;           // pen the plotter holds
    int16_t selectedpen = 0;         // pen wanted next
    int16_t plotnumber = 0;          // number offered as the plot file name
    std::array<int16_t, 33> toolpens{};  // plotter pen per tool number, entry 0 for no tool
    int16_t plottool = 0;            // tool number of the motion being plotted, 0 none
    std::string plotterdevicename;   // device chosen in the plotter output dialog

    // Printer driver.
    float printpos[2] = {};          // last print position, mm from the page's top left, Y down
    float newpos[2] = {};            // the request's pen position on paper, mm
    float lineheight = 0;            // one printed text line, mm
    float charwidth = 0;             // width allowed for one character in tables, mm
    float charheight = 0;            // font size in mm
    float textpitch = 0;             // height of drawing text on paper, mm
    int16_t textpoints = 1;          // point size of drawing text on paper
    int16_t printerrorshown = 0;     // the driver's error box was shown for this picture
    std::string defaultprintername;  // the surface's printer when the first printer choice ran
    int16_t printernumber = 0;       // 1-based place of the chosen printer in the list, 0 unknown
    float indexbox[4] = {};          // index box on paper: left, bottom, right, top, mm
    float drillbox[4] = {};          // drill table box, the same way
    int16_t indexcolwidth = 0;       // index column width in characters; only grows
    int16_t indexpagestarted = 0;    // a continuation page of the index was started

    previewcontrol previewbox;     // the control to draw into, set by the dialog
    // The working drawing kept aside while a file preview or a printed drawing's template
    // takes its place.
    drawingrecord drawingbackup;
    float previewleft = 0;         // drawing point at the control's top left corner
    float previewtop = 0;
    float previewscale = 1;        // control units per drawing unit
    int32_t previewcolour = 0;     // colour of the entity being drawn (0xRRGGBB)

    // Drawing state of the screen driver between requests.
    float lastscreenx = 0;      // end of the last move, line or dot, pixels
    float lastscreeny = 0;
    int16_t cursorloaded = 0;   // the cross-hair pointer has been loaded
    int16_t screeninitialised = 0;
    int16_t textescapement = 0;  // escapement of the last rotated text, tenths of a degree
    int16_t picturedrawn = 0;   // set by every move, line and dot
    // also called rewaitmark
    int16_t boxrequested = 0;   // set when a two-point input starts: a point wait repeats
    // also called cmdinterrupt
    int16_t reseqrequest = 0;   // nesting: the resequence button breaks into a point wait
    int16_t pickrequest = 0;    // nesting: a part picked in the part list ends a point wait
    int16_t nestplot = 0;       // the nest display is in use
    // Drawing window input (set by its event routines, read by the waits).
    int16_t mousecode = 0;      // 13 left, 27 right or cancel, 37-40 gestures, 1 drag press
    // also called lastkey
    int16_t keycode = 0;        // code of the last key
    int16_t keyflag = 0;        // 1 a key went to the view keys, 2 they used it
    int16_t inputwait = 0;      // 1 a key wait began, 2 the gesture anchor is set
    int16_t viewkeywait = 0;    // 1 while a wait for any key lets the view keys act on the plot
    // also called mousebutton
    int16_t clickbutton = 0;    // a press ended a click wait (button number in nest mode)
    int16_t clickflag = 0;      // a press happened: long loops and timed waits stop
    int16_t tracekey = 0;       // last key or click code handed to the block trace
    int16_t rubberon = 0;       // a rubber line or box follows the pointer
    int16_t rubberdrawn = 0;
    int16_t rubberx0 = 0;       // anchor of the rubber figure, pixels
    int16_t rubbery0 = 0;
    int16_t rubberx1 = 0;       // last drawn end of the rubber figure
    int16_t rubbery1 = 0;
    int16_t gestureanchorx = 0;
    int16_t gestureanchory = 0;
    // Elapsed-time clock of the drawing window (monotonic seconds, so a change of the time of day
    // or midnight cannot upset it).
    double clockbase = 0;       // seconds counted before the last stop
    double clockstart = 0;      // monotonic time when the clock was started
    int32_t elapsedsecs = 0;    // whole seconds shown
    int16_t clockrunning = 0;   // the 100 ms timer is on
    // NC program plot: the stored program's blocks, the trace start, the error limit, the file loop.
    int32_t blockcount = 0;         // blocks of the stored program being plotted
    int32_t blockoffset = 0;        // store line its first block follows
    // also called plotupto
    int32_t tracefrom = 0;          // block at which the trace menu opens, 0 none
    int16_t errorlimitpassed = 0;   // more than 50 reader errors were let pass once in this run
    int32_t ncfilelines = 0;        // lines the file loop has read from the open program
    vector2 firstcut;               // pen at the start of the pass's first cutting process

    // Report template of printed drawings, loaded by loadplottemplate.
    drawingrecord templatedrawing;   // the template's own tables as last loaded
    int16_t templateloaded = 0;      // a template was loaded in this run
    float templatedrawarea[4] = {};  // xmin, ymin, xmax, ymax in template units: the drawing
    float templateindexarea[4] = {}; // the parts or layout index
    float templatedrillarea[4] = {}; // the drill table
    int16_t drawareaset = 0;         // the template marks that rectangle
    int16_t indexareaset = 0;
    int16_t drillareaset = 0;
    float savedplotwindow2[5] = {};  // second kept plot window: scale, xmin, ymin, xmax, ymax
    float savedviewcentre2[2] = {};  // and its view centre
    int16_t screenlinewidth = 1;     // pixels the drawing window's lines are drawn with

    // The plot file writer: the window it keeps and the values it puts off.
    keptwindow plotsavedwindow;
    vector2 plotlengthdue;               // length plotent would leave for the last plain entity
    bool plothaslengthdue = false;
    int plotpointdue = 0;                // last point of a run whose loading is put off
    int16_t plottererrorshown = 0;       // the pen plotter's failure box was shown for this file
    // The pen last set on the screen's canvas, and for which canvas and generation.
    Canvas* pencanvas = nullptr;
    unsigned pengeneration = 0;
    int pencolour = -1;
    int penstyle = 0;
    int penwidth = 1;
    bool penxor = false;
    int forecolour = 15;                 // the window's fore colour (palette number)

    bool operator==(const graphicsstate&) const = default;
};
inline graphicsstate gfx;

}  // namespace cnc

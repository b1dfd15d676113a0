#pragma once
// NC display, editing, conversion and hand-over: the registers of the subsystem, each with its start value.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "core/angles.h"
#include "nctools/nceditor.h"
#include "nctools/nctoolsregisters.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

class Canvas;
class screenrun;

// Plotting state after one line, so plotting can restart there.
struct plotstate {
    float x = 0, y = 0, qx = 0, qy = 0;
    int16_t arcdir = 0, ncopkind = 0, process = 0, selected = 0;
    float kerf = 0, programmedfeed = 0;
    int16_t kerfside = 0;
    std::string text;
    float value = 0;
    bool operator==(const plotstate&) const = default;
};

struct nctoolsstate {
    std::vector<std::string> linestore;  // the line store, 1..linestorecapacity once created
    bool linestoreready = false;
    int16_t expanding = 0;   // set while every NC move is scaled by expandfactor
    float expandfactor = 1;  // move scaling factor
    int16_t chainmode = 0;   // hand-over found at start-up, 0 none
    // NC motion plotter and the plot parameters.
    int16_t plotswitches[18] = {};   // switch table of the motion plotter
    int16_t prevlinestyle = 0;       // line style of the previous plotted move
    int16_t editorkeepflag = 0;      // the NC editor keeps the picture
    int16_t nctextcolour = 14;       // colour of NC texts
    int16_t moveswitch = 0;          // move switch of the motion plotter
    int16_t plotsource = 0;          // 1 blocks from the store or the entity table
    int16_t showpierce = 1;          // plot options of the plot parameters
    int16_t showauxfun = 0;
    int16_t rapidsoff = 0;
    int16_t showpath = 1;
    int16_t showcontrol = 1;
    int16_t shownestlabel = 0;
    int16_t autodimoption = 0;
    float processlengths[26] = {};   // length drawn per process slot (0 rapid)
    std::FILE* ncprogramfile = nullptr;  // the open NC program file
    std::string plotncfilename;      // NC program being plotted
    std::string progname;            // program or part file being opened, plotted or edited
    vector2 lastpos;                 // current point of the motion plotter
    // Sees every motion handed to plotncmove first (a test or a trace installs it).
    void (*plotncmovetap)() = nullptr;
    // Part drawing, the interference check and the NC totals.
    int16_t overlaycolours = 0;   // plotnestedpart draws every entity again in its rule pen
    int16_t partpen = 15;         // pen of that second drawing
    int16_t keyentitiesonly = 0;  // one call: plotnestedpart draws only the key entities
    int16_t eraseonce = 0;        // one coloured drawing in the background pen
    int16_t handsequencing = 0;   // the parts are resequenced by hand
    int16_t parttorchcopy = 0;    // the copies of a part for the further torches are drawn
    int16_t leadpartner = 0;      // lead-out drawn together with the lead-in before it, 0 none
    int32_t overlapcount = 0;     // interfering moves the last check found
    int32_t ncshortread = 0;      // line where the last loadncentities stopped short, 0 read whole
    nestrecord nestbackup = workingnestrecord();  // the working plate as its totals were last stored
    // The path parameters as savepathstate last found them, in the order of the settings file.
    std::vector<std::variant<int16_t, float, double>> savedpathstate;
    // Hand-over between the programs.
    float chainx = 0;                // view centre and plot scale of a four-field CHAIN line
    float chainy = 0;
    float chainscale = 0;
    std::string outputfile;          // the output file last written (NC, CAM or DXF), full name
    // NC verification and replot.
    int16_t verifystate = 0;        // NC verification state
    // NC verification listing, labels of auxiliary functions and the plot parameters dialog.
    int16_t listingon = 0;       // the moves of the scan pass are listed
    vector2 labelpoint;          // point of the last auxiliary function label
    vector2 labelstack;          // where the next label of that point is written
    int16_t dialogdone = 0;      // the plot parameters dialog has closed
    // Reading NC programs.
    int16_t converting = 0;     // an NC program is converted or sorted into a drawing
    int16_t editorsearch = 0;   // the NC editor searches the program
    int16_t slashskip = 0;      // the rest of a block after "/" is skipped (block delete)
    int32_t nlines = 0;
    int32_t linechars = 0;
    int32_t linereg = 0;        // after store or delete: nlines
    // NC program store, plot states, program table, header keywords and reader.
    int32_t linecapacity = linestorecapacity;  // lines the store takes; a read raises it to fit its file
    int32_t highestreplaced = 0;               // highest line replaced in place since initialisation
    std::vector<plotstate> plotstates;   // slots 1..plotstatecapacity once created
    bool plotstateready = false;
    int32_t plotstatecapacity = plotstatedefault;
    int32_t highestslot = 0;                   // largest slot saved since creation
    int16_t penprocess = 0;                    // process the plotter last drew with
    std::string entitytext;                    // layer text of the part-file record being drawn
    float entityvalue = 0;                     // fifteenth value of that record
    std::vector<std::string> prognames;        // program table, slots 1..progtablesize
    std::vector<int32_t> progfirst, proglast;  // first line -1: slot empty
    int16_t nprogs = 0;
    int16_t currentpart = 1;
    int32_t lineptr = 0;                       // line of the store the current program starts after
    int32_t nextfreeline = 0;
    int16_t progsource = 0;                    // -1 the open file, 0 nothing yet, 1 the line store
    int16_t plotinput = 0;                     // 0 nesting, 1 NC programs (CAM part files may be plotted), 2 a part file is the input
    int16_t chaininput = 0;                    // input kind a one-field hand-over line gave
    int16_t nestingflag = 0;                   // a nest is held, or a program is read as part of one
    int16_t ncedited = 0;                      // the editor ran on the program
    int16_t editchanged = 0;                   // the editor changed the program since its last save
    int16_t commentstate = 0;                  // reader: 0 outside a header comment, 1 inside, 2 its last line
    int16_t commentinch = 0;                   // the comment last cleaned holds " IN."
    int16_t headerplate = 0;                   // a plate size came from the header
    int16_t drillrows = 0;                     // rows of the drill table
    int16_t torchcount = 1;                    // torch set a "SET" comment gives the plotter
    float torchspacing = 0;
    float ncunitfactor = 1;                    // NC program units to mm, set by the NC reader
    int16_t translatemode = 0;                 // 2 while the batch translation runs
    int16_t verifyitem = 0;                    // NC File command being run: 1 Scan .. 5 List
    std::string platefile;                     // remnant plate file of the header
    int16_t platefileflag = 0;
    vector2 plateoffset, nestplateoffset;
    int32_t platedbid = 0;
    int16_t plateturned = 0;
    vector2 programend;                        // where the drawing of the last nest program ended
    std::string headernotes;                   // NOTES of the program header, case kept
    // Translation between machines: the settings, the dialog's process list and the run.
    // also called transinputmachine
    int16_t transinmachine = 0;                // input machine in the machine list
    // also called transoutputmachine
    int16_t transoutmachine = 0;               // output machine, 0 not chosen
    // also called inputncfolder
    std::string transinpath;                   // folder of the input NC programs
    // also called outputncfolder
    std::string transoutpath;                  // folder of the output NC programs
    std::array<int16_t, 26> transmap{};        // output process of each input process, 1..25
    int16_t transmapset = 0;                   // a mapping has been set
    // also called transprocesscount
    int16_t transincount = 0;                  // processes of the input machine
    int16_t transoutcount = 0;                 // processes of the output machine
    std::array<int16_t, 26> transoutclass{};   // the output machine's processes, 1..25
    std::array<std::string, 26> transoutname{};
    int16_t transnrow = 0;                     // selected row of the output grid (nrow2)
    std::string lasttrn;                       // translation file last saved or restored
    std::vector<std::string> translist;        // the files of a translation run, 1-based
    std::string transnote;                     // why the last run skipped files, one per line
    std::vector<std::string> scanfaults;       // the first read errors of the last scan of the line store, named
    int16_t scanfaultkeep = 3;                 // how many of them are named
    int32_t scanfaultblocks = 0;               // the blocks with read errors in that scan
    int32_t scanfaultline = -1;                // the block last counted, each counted once
    bool scanmoved = false;                    // a block of that scan moved
    // Path editing.
    int16_t workpath = 0;       // path being deleted or redefined
    // The NC editor window.
    int16_t editoron = 0;       // the NC editor is open
    // Pen of the NC motion plotter chosen by a bevel tilt word (line style 1, colour 13).
    int16_t penbybevel = 0;
    // NC editor, utilities, sort and expand.
    int16_t lastascii = 0;      // character of the last key press in the editor window
    int16_t lastkeycode = 0;    // key code of the last key down, or posted by a menu
    int16_t keyhit = 0;         // 1 a key or menu arrived, 0 after a click
    float editaction = 0;       // exit action of the editor: 0, 2 Save As, 3 New
    vector2 editclick;          // last click in the editor window, twips
    std::string cutlistfile;    // the parts list choosecutlistfile chose
    std::string converterfile;  // outside NC converter, in the program folder
    int16_t sortcount = 0;      // operations the sort found
    std::array<int16_t, 26> sortlist{};  // their process numbers in output order, 1-based
    // Motion plotter: move results, torch copies, window test, extents, statistics, nearest move, pens, annotations.
    int16_t ncerror = 0;            // result of the last move: 0 none, 1 warning, 2 error; its text in strreg2
    int16_t nextlinestyle = 0;      // one-shot style of the next line or arc move, 0 none
    int16_t torchcopy = 0;          // set while the copies for further torches are drawn
    int16_t arcmode = 0;            // 2: arcs given by arcradius, otherwise by qreg
    float arcradius = 0;            // negative: the arc of more than 180 degrees
    int16_t penoutside = 0;         // window test of the pen position
    int16_t prevoutside = 0;        // the test kept for the other end of a line
    float plotextents[4] = {};      // xmin, ymin, xmax, ymax
    int16_t centresignretry = 0;    // control type 10: other centre signs are tried
    int16_t nearestsearch = 0;      // nothing drawn: the move nearest to searchpoint is found
    vector2 searchpoint;
    float nearestdist = 9999;
    int32_t nearestblock = 0;
    float movetimes[26] = {};       // per process slot, with processlengths
    int16_t processlinestyle[26] = {};  // style of each process slot; 0 solid
    int16_t feedpens = 0;           // the feed-rate pen table decides pens
    int16_t feedpencount = 0;
    float feedpentable[21][3] = {}; // per entry 1..20: threshold feed, pen, style
    float prevbevelangle = 0;       // bevel angle of the previous move, radians
    float bevelrotation = 0;
    int16_t bevelmove = 0;          // the reader marks the move as bevelled
    int16_t dimensionmode = 0;      // the dimension plotter's own text and arrowheads
    float dimoffset = 0;            // signed offset of a kind 7 dimension line
    int16_t invertbevel = 0;
    // Translation: what answers the material check for programs that carry no material or
    // thickness when no operator is there to ask (the console command's options).
    std::string transmaterial;
    float transthickness = 0;

    // The NC plot: where the pen is within one move, where the last pen-up move placed it,
    // the run of plain entities being drawn and the chord ends handed over together.
    vector2 plotpenat;
    bool plotpenvalid = false;
    vector2 plotplacedat;
    bool plotplaced = false;
    bool plotcontinuing = false;         // the next motion continues its caller's
    screenrun* plotrun = nullptr;
    vector2 plotchords[64] = {};
    Canvas* editorcanvas = nullptr;      // the canvas the NC editor installed

    // The NC editor and the NC list windows.
    eform editor;
    nclist nclistwindow;

    bool operator==(const nctoolsstate&) const = default;
};
inline nctoolsstate nctools;

}  // namespace cnc

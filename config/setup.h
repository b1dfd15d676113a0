#pragma once
// Start-up configuration and the SETUP.DAT keywords: the settings of the machine in use, the
// setup line store and the routines that fill them in their fixed order.

#include <array>
#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

// Setup file and its line store (lines held in upper case).
constexpr int setuplinecapacity = 500;
inline std::string setupfilename = "SETUP.DAT";  // setup file to read
inline Table<std::string> setuplines{setuplinecapacity};
inline int16_t setuplinecount = 0;               // lines held in `setuplines`

// Texts of the setup.
inline std::string programname;                  // PROGRAM
inline std::string customertext;                 // CUSTOMER: customer-specific NC forms
inline std::string fontfilename = "FONTS.CAM";   // stroke font file ("0" when switched off)
inline int16_t stroketext = 1;                   // stroke text on until FONT,0

// Pens and layers.
inline std::array<int16_t, 7> ncplotpens{};      // 1 cut, 2 rapid, 3 mark, 4 punch, 5 plate, 6 lettering
inline int16_t plateoutlinepen = 9;              // pen of plate outlines in the nest view
inline std::string markinglayer = "MARK";
inline std::string hiddenlayer = "HIDDEN";
inline std::string protectlayer = "PROTECT";     // layer that bridge finding leaves alone
inline int16_t screentextsize = 1;               // 1 small screen text, larger values larger
inline int16_t diagnosticlevel = 0;              // 1 shows each keyword found, 2 long NC listing
// Colour 0..15 of pens 1..16: pen i is colour i and pen 16, the background, black until a
// COLOR line says otherwise.
inline std::array<int16_t, 17> pencolours{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

// Punch codes after control-character expansion.
inline std::string punchstartcode = "%";
inline std::string punchendcode = "/";
inline std::string punchblockchar;

// Controller.
inline int16_t currentcontrol = 0;               // control type 0..50 of the machine in use
inline int16_t controlmode = 0;                  // fifth CONTROL value; 2 suppresses all operation codes
inline std::string controlfilename = "CONTROL.DAT";
inline std::string controllername;
inline int16_t controllernamefixed = 0;          // a CONTROL line named the controller itself
inline int16_t verifymode = 0;                   // NC plot treats CAM files as part programs (2: one in hand)
inline int16_t gecontroller = 0;                 // controller name holds "GE"
// Controller-name switches of the NC readers and NC output.
inline int16_t artcontroller = 0;                // "ART"
inline int16_t amadacontroller = 0;              // "AMADA"
inline int16_t pa8000controller = 0;             // "PA8000"
inline int16_t generalcontroller = 0;            // "GENERAL"
inline int16_t fanucntccontroller = 0;           // "FANUCNTC"
// Controller options and variants the NC readers test (words of the controller name).
inline int16_t absoluteoption = 0;               // programs read absolute after every reset
inline int16_t secondoption = 0;                 // second option: bevel letter B, added bevel angles
inline int16_t altsyntax = 0;                    // alternative word syntax of the generic reader
inline int16_t threepointarc = 0;                // G11 pairs are three-point arcs
inline int16_t gprocessvariant = 0;              // Fanuc family: motion G codes switch the process
inline int16_t longGvariant = 0;                 // Fanuc family: three-character G codes, L E O words
// BURNY controller options (words QWORD and DWELLP of the controller name).
inline int16_t qwordoption = 0;                  // Q and Q=P words are function words
inline int16_t dwellPoption = 0;                 // the dwell time is written under P
inline int16_t abscentrevariant = 0;             // control type 30: absolute centres, S and P lengths
inline int16_t a0option = 0;                     // "A0" blocks start only processes whose code holds it
inline int16_t applyingplotstate = 0;            // the plotting program's state file is being applied
inline float curthickness = 0;                   // material thickness of the job, mm
inline float worktolerance = 0;                  // working area limit in Y of control type 30, 0 none

// Machine settings taken from words of the controller name or the VERSION text.
inline int16_t relativebevel = 0;                // bevel tilt written relative to the last one
inline int16_t compensationrapid = 0;            // a rapid to the position follows G40
inline int16_t threepointarcs = 0;               // arcs as three points; no units code
inline int16_t noprogramhead = 0;                // no section head, no program number line
inline int16_t nounitsmodes = 0;                 // no units and modes block
inline int16_t versionbevel = 0;                 // bevel words of the VERSION text
inline int16_t bevelheadkerf = 0;                // bevel head keeps the kerf at every tilt
inline int16_t toolrapid = 0;                    // "TOOLRAPID": rapids carry the tool word
inline int16_t bevelalways = 0;                  // "BEVELALWAYS": the tilt word at every move
inline int16_t bcheadcontroller = 0;             // "BCHEAD": B and C head words; a number after it is the zero angle
inline float bcheadzero = 0;                     // zero angle of the B/C head, degrees
inline int16_t negatedhead = 0;                  // "NEGHEAD": head angles written negated
inline float maxbeveltilt = 0;                   // "MAXTILT" and a number: head tilt limit, degrees; 0: 45
inline int16_t g42toolvariant = 0;               // "G42T": kerf-right lines also take the START tool number
inline int16_t piecetimefile = 0;                // control file name holds "PTIME": "PXX" asks the piece time
inline std::string setupversiontext;                  // the VERSION line's text
// Sets the settings above from the words of `controllername`, `controlfilename` and
// `setupversiontext`.
void controllerwords();

// FICHEP job data (control type 24).
inline std::string fichepjob;
inline std::string fichepfitting;
inline std::string fichepfilename;

// Units and number format.
inline int16_t neststartcorner = 0;              // 0 top left, 1 bottom left, 2 bottom right, 3 top right
inline int16_t decimalplaces = 1;                // decimals of NC numbers
inline float ncresolution = 10;                  // 10 to the power `decimalplaces`
inline int16_t inchinput = 0;                    // lengths entered and shown in inches
inline int16_t inchoutput = 0;                   // NC programs written in inches
inline int16_t absoluteoutput = 0;               // 1 absolute, 0 incremental NC coordinates
inline int16_t ncunitsper = 1;                   // NC units per mm or inch
inline int16_t ncintegerout = 0;                 // coordinates as whole numbers of `ncunitsper`
inline float unitfactor = 1;                     // mm per input/display length unit
inline float inchfactor = 25.4f;                 // mm per inch
inline float ncfactor = 1;                       // NC output unit factor (25.4, 10 or 1)

// Printing.
inline std::string printername;                  // printer device name
inline int16_t monoprint = 0;                    // drawing printout in black only

// NC output switches.
inline int16_t subroutinelevels = 0;
inline int16_t maxtorches = 0;
inline int16_t torchoption = 1;                  // switch of the multi-torch nesting
inline int16_t axesturn = 0;                     // 1 or -1: machine axes turned a quarter turn
inline int16_t sortoutput = 0;                   // Sort choice of the file types
inline int16_t nccomments = 1;
inline int16_t trinitymode = 0;                  // R words at block start or end (type 10)
inline int16_t blocknumbermode = 0;              // 0 none, 1 part block numbers, 2+ automatic
inline int16_t blocknumberstep = 1;
inline int16_t blocknumberstart = 0;             // first block number, 0: the step
inline int16_t absoluterapids = 0;               // an absolute rapid with each block
inline float maxarcradius = 999000;              // larger arcs become segments, mm
inline int16_t strokecolour = 14;                // stroke text colour on NC plots
inline std::string ncextension;                  // NC file extension, no leading "."
inline std::string ncprefix = "N";               // prefix of NC and nest names
inline int16_t speciallayers = 0;                // DELEM special-layer handling
inline int16_t toolslots = 9;                    // drill and tap tool slots of the machine
inline int16_t processslots = 50;                // process slots made when a drawing is cleared
inline int16_t pipemode = 0;                     // pipe cutting output
inline int16_t pathslocked = 0;                  // NC output always to the working folder
inline int16_t undolevels = 11;                  // undo ring of the nesting program
inline int16_t nestdatabase = 0;                 // nest database in use
inline int16_t platedbmode = 0;                  // plate stock database mode, 0 off
inline int16_t xptheme = 0;
inline std::string serviceword = "MORTLAB";       // SERVICEWORD: access word of the service dialog
inline int16_t showclock = 0;                    // clock shown while nesting
// The WELDPREP line's values are counted after the keyword: value 1 is the mode
// (`weldprepmode`, "the first WELDPREP value"), values 2 and 3 are `weldprepvalues[1]` and
// `weldprepvalues[2]` ("the second" is the one right after the mode).
inline int16_t weldprepmode = 0;                 // bevel weld preparation mode
inline int16_t bevelcolours = 0;                 // bevelled entities drawn in the bevel colours
inline std::array<int16_t, 3> weldprepvalues{};  // WELDPREP values 2 and 3 at [1] and [2]
inline int16_t screenwidth = 0;                  // physical drawing area (SCREEN units)
inline int16_t screenheight = 0;
inline int16_t pixelwidth = 800;                 // drawing area in pixels
inline int16_t pixelheight = 600;
// The drawing area worked out by the first setcolours of a run.
struct screenrecordtype {
    int16_t computed = 0;
    int16_t screenwidth = 0, screenheight = 0, pixelwidth = 0, pixelheight = 0;
};
inline screenrecordtype screenrecord;
inline int16_t tribonmode = 0;
inline float joindistance = 0;                   // DISTANCE: join tolerance, mm (0 none)
inline float routerretract = 6;                  // added to the start height for retracts
inline float routerallowance = 0.4f;             // subtracted from each cutting depth
inline int16_t dxfcolours = 0;                   // DXF reader uses entity colours
inline int16_t maxstoredblocks = 32000;          // store of nested NC programs

// Values only the CAD program's setup listing shows, kept after the line store is emptied.
struct setupvaluesrecord {
    std::string letteringsize;
    std::string labelsize = "30";
    std::string rpunchdevice, rpunchcode, rpunchvalue;
    std::string digitizername, digitizerport;
    int16_t digitizerdelay = 0;
    float digitizercalibration = 0;
    int32_t com3address = 824;
    int32_t com4address = 568;
    std::string strokefontname;
    std::string editorfile1, editorfile2;        // scratch files of the CAD program
    std::string quorellfolder = "\\PLATES\\";
    int16_t quorellset = 0;                      // a QUORELL line was applied
    int16_t databaseset = 0;                     // a DATABASE line was applied
};
inline setupvaluesrecord setupvalues;

// Start values the setup defaults give.
inline int16_t platelimit = 200;                 // plate limit of the nest arrays
inline float stdseparation = 10;                 // part separation used when one entered is too small
inline std::string drawingextension = ".CAM";

// ESSI reading options of the setup.
inline int16_t collectedtextoption = 0;          // codes 101 and 102 collect and draw texts
inline int16_t firstblockplate = 0;              // a first block of three numbers gives the plate size
inline std::string linebreak = "|";              // line separator of multi-line texts

// The start-up entry: defaults, setup or machine list, control file, path defaults, state file.
void readsetup();
void setsetupdefaults();
// Reads `setupfilename` into the line store; statusflag 1 when unnamed or missing.
void readsetuplines();
// Applies the line store and derives the settings that depend on several keywords.
void parsesetup();
// Cuts `qntext` before its first "(" and removes every blank.
void stripcomment();
// Turns `neststartcorner` for `axesturn`.
void axescorner();
// Screen area of the drawing window, worked out once per run.
void setcolours();

}  // namespace cnc

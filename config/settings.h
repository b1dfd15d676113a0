#pragma once
// Settings read from files: SETUP.DAT, the state files and INI values: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <string>
#include <array>
#include <string_view>

#include "config/machines.h"
#include "config/setup.h"
#include "core/table.h"

namespace cnc {

struct settingsstate {
    Table<machinerecord> machines{machinecapacity};
    int16_t machinecount = 0;      // machines read
    int16_t currentmachine = 0;    // machine in use, 0 when no machine list is in use
    int16_t previousmachine = 0;   // machine current before the last change

    std::string setupfilename = "SETUP.DAT";  // setup file to read
    Table<std::string> setuplines{setuplinecapacity};
    int16_t setuplinecount = 0;               // lines held in `setuplines`
    // Texts of the setup.
    std::string programname;                  // PROGRAM
    std::string customertext;                 // CUSTOMER: customer-specific NC forms
    std::string fontfilename = "FONTS.CAM";   // stroke font file ("0" when switched off)
    int16_t stroketext = 1;                   // stroke text on until FONT,0
    // Pens and layers.
    std::array<int16_t, 7> ncplotpens{};      // 1 cut, 2 rapid, 3 mark, 4 punch, 5 plate, 6 lettering
    int16_t plateoutlinepen = 9;              // pen of plate outlines in the nest view
    std::string markinglayer = "MARK";
    std::string hiddenlayer = "HIDDEN";
    std::string protectlayer = "PROTECT";     // layer that bridge finding leaves alone
    int16_t screentextsize = 1;               // 1 small screen text, larger values larger
    int16_t diagnosticlevel = 0;              // 1 shows each keyword found, 2 long NC listing
    // also called colourtable
    // Colour 0..15 of pens 1..16: pen i is colour i and pen 16, the background, black until a
    // COLOR line says otherwise.
    std::array<int16_t, 17> pencolours{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    // Punch codes after control-character expansion.
    std::string punchstartcode = "%";
    std::string punchendcode = "/";
    std::string punchblockchar;
    // Controller.
    int16_t currentcontrol = 0;               // control type 0..50 of the machine in use
    double refusedcontrol = 0;                // the last unknown control type a setup or machine list named
    int16_t controlrefused = 0;               // set when one was refused; its caller clears it
    std::string controlfilename = "CONTROL.DAT";
    std::string controllername;
    int16_t controllernamefixed = 0;          // a CONTROL line named the controller itself
    int16_t verifymode = 0;                   // NC plot treats CAM files as part programs (2: one in hand)
    int16_t gecontroller = 0;                 // controller name holds "GE"
    // Controller-name switches of the NC readers and NC output.
    int16_t artcontroller = 0;                // "ART"
    int16_t amadacontroller = 0;              // "AMADA"
    int16_t pa8000controller = 0;             // "PA8000"
    int16_t generalcontroller = 0;            // "GENERAL"
    int16_t fanucntccontroller = 0;           // "FANUCNTC"
    // BURNY controller options (words QWORD and DWELLP of the controller name).
    int16_t qwordoption = 0;                  // Q and Q=P words are function words
    int16_t dwellPoption = 0;                 // the dwell time is written under P
    std::string setupversiontext;                  // the VERSION line's text
    // Units and number format.
    int16_t neststartcorner = 0;              // 0 top left, 1 bottom left, 2 bottom right, 3 top right
    int16_t decimalplaces = 1;                // decimals of NC numbers
    float ncresolution = 10;                  // 10 to the power `decimalplaces`
    int16_t inchinput = 0;                    // lengths entered and shown in inches
    int16_t inchoutput = 0;                   // NC programs written in inches
    int16_t absoluteoutput = 0;               // 1 absolute, 0 incremental NC coordinates
    int16_t ncunitsper = 1;                   // NC units per mm or inch
    int16_t ncintegerout = 0;                 // coordinates as whole numbers of `ncunitsper`
    float unitfactor = 1;                     // mm per input/display length unit
    float displayfactor = 1;                  // lengths held in mm are divided by it for display: 1, or 25.4 with inch output
    float inchfactor = 25.4f;                 // mm per inch
    float ncfactor = 1;                       // NC output unit factor (25.4, 10 or 1)
    // Printing.
    std::string printername;                  // printer device name
    int16_t monoprint = 0;                    // drawing printout in black only
    // NC output switches.
    int16_t subroutinelevels = 0;
    int16_t maxtorches = 0;
    int16_t torchoption = 1;                  // switch of the multi-torch nesting
    int16_t axesturn = 0;                     // 1 or -1: machine axes turned a quarter turn
    int16_t sortoutput = 0;                   // Sort choice of the file types
    int16_t nccomments = 1;
    int16_t trinitymode = 0;                  // R words at block start or end (type 10)
    int16_t blocknumbermode = 0;              // 0 none, 1 part block numbers, 2+ automatic
    int16_t blocknumberstep = 1;
    int16_t absoluterapids = 0;               // an absolute rapid with each block
    float maxarcradius = 999000;              // larger arcs become segments, mm
    // also called textcolour
    int16_t strokecolour = 14;                // stroke text colour on NC plots
    std::string ncextension;                  // NC file extension, no leading "."
    std::string ncprefix = "N";               // prefix of NC and nest names
    int16_t speciallayers = 0;                // DELEM special-layer handling
    int16_t processslots = 50;                // process slots made when a drawing is cleared
    int16_t pipemode = 0;                     // pipe cutting output
    int16_t pathslocked = 0;                  // NC output always to the working folder
    int16_t undolevels = 11;                  // undo ring of the nesting program
    int16_t nestdatabase = 0;                 // nest database in use
    int16_t platedbmode = 0;                  // plate stock database mode, 0 off
    int16_t xptheme = 0;
    std::string serviceword = "MORTLAB";       // SERVICEWORD: access word of the service dialog
    int16_t showclock = 0;                    // clock shown while nesting
    // The WELDPREP line's values are counted after the keyword: value 1 is the mode
    // (`weldprepmode`, "the first WELDPREP value"), values 2 and 3 are `weldprepvalues[1]` and
    // `weldprepvalues[2]` ("the second" is the one right after the mode).
    int16_t weldprepmode = 0;                 // bevel weld preparation mode
    std::array<int16_t, 3> weldprepvalues{};  // WELDPREP values 2 and 3 at [1] and [2]
    int16_t screenwidth = 0;                  // physical drawing area (SCREEN units)
    int16_t screenheight = 0;
    int16_t pixelwidth = 800;                 // drawing area in pixels
    int16_t pixelheight = 600;
    int16_t tribonmode = 0;
    float joindistance = 0;                   // DISTANCE: join tolerance, mm (0 none)
    float routerretract = 6;                  // added to the start height for retracts
    float routerallowance = 0.4f;             // subtracted from each cutting depth
    int16_t dxfcolours = 0;                   // DXF reader uses entity colours
    int16_t maxstoredblocks = 32000;          // store of nested NC programs
    setupvaluesrecord setupvalues;
    // Start values the setup defaults give.
    int16_t platelimit = 200;                 // plate limit of the nest arrays
    float stdseparation = 10;                 // part separation used when one entered is too small
    std::string drawingextension = ".CAM";

    // Folders and files.
    std::string ncoutputfolder;      // folder of NC output files
    std::string plottemplate;        // title block template of plots
    // also called labelstyle
    // Plot options.
    int16_t plotlabelflags = 1;      // 1 screen label, 2 standard title block, 4 template title block
    int16_t showtoolbar = 1;
    int16_t progressbars = 0;
    int16_t penwidth = 1;            // 1..100
    int16_t previewnextpart = 0;
    int16_t showfilenames = 0;
    int16_t showseqnumbers = 0;
    int16_t showdirections = 0;
    int16_t bevelrotation = 0;
    // also called layercolours
    int16_t showdxflayers = 0;
    // Print options.
    int16_t printorientation = 0;
    std::array<float, 5> printmargins{};  // margins 1..4
    int16_t papersize = 0;
    // Part options.
    int16_t autocalculate = 0;       // feed rate and kerf from the tables
    float bridgewidth = 0;
    float cornerradius = 0;          // corner rounding of parts and paths
    float cornerlength = 0;
    // also called cornermode
    int16_t cornerprofile = 0;       // negative for sharp corners
    // also called acutecornersonly
    int16_t excludeacute = 0;
    // Plate and torches.
    float platelength = 0;           // mm
    float platewidth = 0;            // mm
    int16_t nesttorches = 1;
    float torchsheetlength = 0;      // sheet one torch works on
    float torchsheetwidth = 0;       // with several torches: the torch spacing
    int16_t ncplottorches = 1;       // torch count of the NC plot
    // File types: 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 pathed DXF, 5 DSTV.
    // also called inputtype
    int16_t inputfiletype = 0;
    // also called outputtype
    int16_t outputfiletype = 0;
    int16_t existingentries = 0;     // 0 preserve, 1 strip
    int16_t includeplate = 0;
    // also called addpiercemode
    int16_t addentrymode = 0;        // 0 none, 1 before nesting, 2 after nesting
    int16_t polylineoutput = 0;
    // NC translation.
    int16_t translationmachine = 0;  // target machine number
    std::string translationfolder;
    int16_t translationstate = 0;    // 0 nesting and CAD, 1 plotting, 2 during a batch translation
    // Nest parameters.
    float parttopart = 0;            // mm
    float parttoplate = 0;           // mm
    float approachdistance = 0;      // mm
    int16_t maxplatenumber = 200;
    int16_t calculatearrays = 1;
    int16_t pauseatnewplate = 0;
    int16_t usecolumns = 0;
    int16_t anglesteps = 0;          // angle steps in 360 degrees
    int16_t lengthpriority = 0;
    int16_t donotrotateplates = 0;
    int16_t collisioncheck = 0;
    int16_t searchstep = 10;
    int16_t disableinternal = 0;
    int16_t commoncutnest = 0;
    int16_t boxnestmode = 0;         // 0 normal nesting, 1 box nest

    bool operator==(const settingsstate&) const = default;
};
inline settingsstate settings;

}  // namespace cnc

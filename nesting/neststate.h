#pragma once
// Nesting program: shell, engine, nest files, dialogs and databases: the registers of the subsystem, each with its start value.

#include <cstdint>
#include <string>
#include <vector>
#include <array>
#include <memory>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/lazyrows.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/dialogs/partdata.h"
#include "nesting/loop/plateparts.h"
#include "nesting/loop/trimline.h"
#include "nesting/loop/nestview.h"
#include "nesting/shell/nesttoolbar.h"
#include "nesting/dialogs/torchesform.h"
#include "platform/form.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/loop/oopsslots.h"
#include "nesting/costing/costing.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/costing/nesttools.h"

namespace cnc {

// A contour of the output order: its start, path, order and band.
struct contourrow {
    float x = 0, y = 0;
    int16_t path = 0, order = 0, band = 0;
    bool operator==(const contourrow&) const = default;
};

// One crossing of a gas-axe grid line with an entity of the nest.
struct axecrossing {
    float x = 0, y = 0;
    int16_t side = 0;    // side flag of the crossed entity: 1 an outside contour or the plate
    int16_t entity = 0;  // the crossed entity
    bool operator==(const axecrossing&) const = default;
};
constexpr int16_t axecrossingcapacity = 500;

class setftypeform;

struct neststate : nestmodel {
    float torchpitchx = 0;       // torch pitch in X of a multi-torch nest, mm
    float torchpitchy = 0;       // torch pitch in Y of a multi-torch nest, mm
    std::string camreadbuf;      // CAM text of a plate-database plate being read

    // The main window's toolbar: one button per command, named by its key word.
    std::vector<ToolButton> Toolbar1;
    // The main window's menus: mainmenus[m][i] is item i of menu m ([0] unused in both).
    std::vector<std::vector<MenuControl>> mainmenus;
    int16_t holefilling = 0;      // set by hole filling just before its point wait
    int16_t servicerequests = 0;  // the service-request button is usable
    int16_t bridgingpossible = 1; // bridging can be offered for the current nest
    int16_t nestscreenmark = 0;   // -99 while the nest screen is set up
    std::string releasetext;      // the release text start-up sets

    std::string cutlistname;     // cut list of the current nest (name in the working folder)
    std::string nestfilename;    // nest layout file of the current nest
    int16_t nestedparts = 0;     // parts placed on the plates of the current nest
    int16_t platechanged = 0;    // writing the nest changed the plate shown

    // Main window and its menus.
    nestmainform mainmenu;
    // Item texts of the last menu build, entries 1..itemcapacity ([0] unused).
    std::vector<std::string> itemtexts{std::string()};
    int16_t itemcapacity = 0;      // entries of itemtexts; 0 takes the default
    // also called itemcount
    int16_t menuitemcount = 0;     // number of the menu item being built
    // also called itemtext
    std::string menuitemtext;      // text of the menu item being built
    int16_t itemenabled = 0;       // 1: the item being built is enabled
    int16_t menulockcount = 0;     // menudisable calls not yet released
    int16_t popupchoice = 0;       // popup item chosen last, 0 none
    int16_t exititem = 0;          // item of Exit in the first nesting menu
    // Cut lists and nest numbers.
    std::vector<int16_t> partarray{0};           // per part: the "Array" option of its cut-list line
    std::vector<int16_t> partjoin{0};            // copies joined in the part's common-cut pair
    std::vector<int16_t> partx2{0};              // the part is a common-cut pair part ("-X2")
    std::vector<int16_t> partline{0};            // per cut-list line: the part it became, 0 failed
    int16_t entriesloaded = 0;     // changed lead positions were loaded or made since the last read
    int16_t saveinplace = 0;       // Save writes the current cut list under its own name
    int16_t nestrunmode = 0;       // the nesting engine's mode word, 0 outside a run
    float reservedpercent = 0;     // reserved plate percentage, 0..100; only kept
    int16_t nestediting = 0;       // "Allow nest editing" (0 "Preserve part geometry")
    int16_t outputerror = 0;       // Generate Output is abandoned
    int32_t nestnumber = 0;        // the current nest number
    int32_t lastnestnumber = 0;    // as last read from or written to NEST.DAT; 0 not yet known
    std::string nestprefix;        // nest name prefix; "N" when empty
    int16_t resequencemethod = 0;  // 0..7, kept in NEST.DAT
    std::string partfilemask;      // the part-file command's last mask, offered again next time
    int16_t partlistrow = 0;       // the parts list's current row, 0 none
    // Current plate.
    vector2 outlineoffset;       // minimum X, Y taken off the irregular outline when read, mm
    // Part files of the current nest (1-based, [0] unused) and their number.
    std::vector<std::string> nestfilelist{std::string()};
    int16_t nestfilecount = 0;
    // Nest toolbar and its indicators.
    std::vector<ToolImage> ImageList1;  // the toolbar's pictures by key
    int ImageList1size = 0;             // image height and width, pixels
    bool toolbarwrappable = true;       // the buttons wrap onto a second row when the window is narrow
    int16_t toolbarshown = 0;           // the drawing window shows the toolbar
    int16_t sortexpandflag = 0;         // the sort and expand utilities run
    float halfgap = 0;                  // half the part separation in common-cut mode, mm
    const char* const* drawingmouseicon = nullptr;  // custom pointer of the drawing window
    // Nest main loop and the nesting program's shell.
    int16_t submode = 0;         // interactive sub-command of the nest display, 0 none
    int16_t nestmenus = 0;       // the nesting program's own menus are built
    int16_t platedrawn = 0;          // the plate has been drawn for this picture
    int16_t nestdata = 0;            // the current program or drawing is a nest on a plate
    int16_t nesteditstate = 0;       // interactive nest edit state, 0 none
    int16_t nestscreen = 0;          // the nest screen is set up
    nestjobvalues nestnames;
    // Nest main loop: the drags of the drawing window, the last pick and the nesting commands' flags.
    int16_t movestarted = 0;        // the current move drag has moved the part
    int16_t turnstarted = 0;        // the current turn drag has turned the part
    float turnstartangle = 0;       // the part angle when the turn drag began, radians
    std::array<float, 3> dragsaved{};  // X, Y and angle of the part at the drag's first event
    std::array<float, 3> lastfree{};   // last X, Y and angle where the dragged part met nothing
    int16_t draglabelsoff = 0;      // labels a drag switched off: 1 sequence, 2 part names
    int16_t dragcollision = 0;      // the dragged part meets another placement or the plate
    int16_t measureonly = 0;        // plotnestedpart only measures the part's box
    int16_t keptparteditflag = 0;   // parteditflag before a turn drag set it
    int16_t pickflag = 0;           // the last button-down picked a placement
    int16_t dispatchedmenu = 0;     // menu of the command running, 0 none
    int16_t allpartsdone = 0;       // every part with a priority has its copies nested
    int16_t lastinteractivemode = 0;  // last nonzero interactive mode
    int16_t lastarraytype = 1;      // the array type chosen last, 1..6
    int16_t arraycounter = 0;       // automatic arrays placed by the Array command, its array number
    // Plotting mode: its start-up and command entry.
    int16_t quitrequest = 0;         // also called exitflag: the plot start-up asks the program to end
    int16_t ncfileitem = 0;          // the NC File item chosen last in plotting mode
    std::string ncoutputname;        // the NC program the box nest wrote last
    int16_t translatedcount = 0;     // files the last NC translation produced
    std::string translatefolder;     // output folder of the NC translation
    // Totals of the nest that the NC header and the job variables read (its job texts are `nestjob`).
    float nestcutlength = 0;        // cut length of all copies, mm
    float nestcuttime = 0;          // cut time of the nest, seconds
    int32_t presetprogramnumber = 0;  // program number the nest loop gives, 0 none
    std::string btntoolbarcaption;  // caption of the main window's toolbar button
    // Start-up of the nesting program.
    std::vector<std::string> processnames = std::vector<std::string>(11);  // built-in process names, 1..10
    std::string noticetext;         // notice under the plotting mode's banner
    std::string versiontext;        // " 7. 0": major and minor version with their sign blanks
    std::string programname;        // executable name without extension
    float degtorad = 6.2831855f / 360;  // radians per degree
    int16_t plotterspeed = 420;     // pen plotter velocity
    float defaultpartsep = 10;      // part separation when none is set, mm
    float listplatelength = 0, listplatewidth = 0;  // plate size of the cut list's header, mm; 0 none
    float jobplatelength = 0;       // plate size and count of the NEST.DAT record, mm
    float jobplatewidth = 0;
    int16_t jobplatecount = 0;
    int16_t platemenuflag = 0;      // the current plate is irregular: Move First Rapid is offered
    int16_t parteditflag = 0;       // the current placement is highlighted while edited
    int16_t listingpage = 1;        // listing page number and page count
    int16_t listingpages = 1;
    // Plates: the irregular outline as lines, the reference corner, the plate's stock details and the plate held across a part load.
    int16_t outlinecount = 0;     // outline lines in the table (in the nesting loop: outline entities of DWG1)
    int16_t norotateplates = 0;   // "do not rotate plates": a tall outline is not turned on load
    int16_t outlinelimit = 1000;  // capacity of the outline table while it is read
    // Outline lines 1..outlinecount: start and end points ([0] unused).
    std::vector<float> outlinex1{0.0f}, outliney1{0.0f}, outlinex2{0.0f}, outliney2{0.0f};
    float outlinechaintol = 0;    // outline ends nearer than this on both axes join, mm
    vector2 platecorner;          // working copy of the plate's reference corner
    int16_t cornerknown = 0;      // the working plate's reference corner is stored in nestrecord
    float platelength = 0;        // the working plate's own length and width, mm; the nesting
    float platewidth = 0;         // length and width are curnest.stocklength and torchspacing
    std::string recplatefile;     // plate file of the working plate record
    std::string plateheat, platemill, platelocation;  // from the plate's PLATES.DAT line
    int16_t platelistmax = 200;   // rows the plate list holds
    int16_t platelistshown = 0;   // the plates list dialog is shown
    int16_t partslistshown = 0;   // the parts list dialog is shown
    int16_t keptirregular = 0;    // the plate held by keepplatesize (its size is keptplatesizex/y)
    float keptnestlength = 0, keptnestwidth = 0;
    std::string keptplatefile;
    int16_t platepen = 9;         // plate colour
    int16_t strippen = 6;         // torch strip lines
    int16_t platelabelpen = 14;   // torch labels and the start corner marker
    int16_t rotatedaxes = 0;      // machine axes: 0 as drawn, 1 or -1 X and Y exchanged
    int16_t nestdisplay = 0;      // a nest is shown in plate coordinates (clear: an NC program is plotted)
    int16_t ncnestheader = 0;     // the NC program plotted carries the NEST keyword
    int16_t kerfremoval = 0;      // the kerf-removal tool runs
    int16_t plateoutlinedrawn = 0;  // the plate-drawing flag of the last pen positioning
    // Plate display.
    vector2 cutstartpoint;          // where the torch stands before the first part
    // Nest layout files and the save, backup and retrieve commands.
    float layoutversion = 0;      // version of the layout being read, 0 none
    int16_t nesteditallowed = 0;  // the CAD program may edit the nest: 1 "Allow nest editing"
    int16_t filesort = 0;         // the Sort option of the file types
    int16_t cutshortrapids = 0;   // short rapids are cut
    int16_t bridgeerrors = 0;     // bridge ends of the layout read that lay on no entity
    // Gas-axe lines: their output and hand editing, and the grid's crossings.
    int16_t axeoutput = 0;  // the lines are being written into an NC program
    int16_t axeinnc = 0;    // the operator took the gas-axe cutting into the program
    // Ends of the line worked out last by axeline.
    vector2 axepoint1, axepoint2;
    vector2 axefirstpoint;        // ends of the line addaxeline appends
    vector2 axesecondpoint;
    int16_t axefirstentity = 0;   // the entities they lie on, 0 a free point
    int16_t axesecondentity = 0;
    std::array<axecrossing, axecrossingcapacity + 1> axecrossings{};  // 1..axecrossingcount
    int16_t axecrossingcount = 0;
    // Nest bridge commands.
    int16_t bridgehighlight = 0;   // the next bridge drawn shows highlighted (the delete question)
    int16_t bridgepen = 15;        // pen of the bridge sides previewbridge draws
    std::shared_ptr<setftypeform> filetypesdialog;  // the file types dialog, created and loaded on first use
    // The parts list window: preview redraws and grid event handling.
    int16_t rowpreviewon = 0;  // a change of the selected row redraws the preview
    int16_t gridevents = 0;    // row and column changes of the grid are handled
    // Nest run state the drawing window reads and writes.
    int16_t mainidle = 0;      // the main loop waits for the next command
    int16_t loadingnest = 0;   // a nest file is being loaded
    int16_t plateslimit = 200;  // most plates a nesting run may use
    int16_t partlimit = 500;    // rows of the part table
    // The next drawing of the plate's extras wipes them (background colour); cleared by it.
    int16_t eraseflag = 0;

    int32_t basenestno = 0;  // the number before plate 1 of the nest; a plate's nest number adds the plate to it
    int16_t maxplates = platecapacity;  // plates of the nest are 1..maxplates
    int16_t maxparts = 5000;      // parts of one cut list
    int16_t listcapacity = 0;     // the shared list capacity, 0 taken as 500
    // Rotation option texts 0..6, entries 0..5 used.
    std::vector<std::string> rotoptions;
    int16_t rotoptioncount = 0;
    int16_t nlistrows = 0;                   // rows in the plate list
    int16_t selrow = 0;                      // the row last taken or selected, 0 none
    int32_t curdbplate = 0;                  // entry number of the database plate being read, 0 none
    std::string loadplatename;               // name of the plate being loaded

    partdataform partdata;

    std::string platedbdsn;                 // data source named by QUORELL.DAT
    std::string platedbuser = "TRAVO";      // user of the plate database connections
    std::string platedbpassword = "TRAVO";  // and its password
    // How long a plate stock write is tried again while another program's change keeps coming first.
    int32_t platedbretryms = 5000;
    int32_t platedbcount = 0;     // PLATESTABLE records
    int32_t maxentry = 0;         // largest ENTRYNUMBER
    int16_t platedbinch = 0;      // the database holds inch values
    int16_t platequeryopen = 0;   // the plate query is open
    int16_t platelistend = 0;     // the plate query has no further record
    float platedbthickness = 0;   // THICKNESS of the plate just read (mm after platedbtomm)
    std::string computernamereg;  // computer name written into the audit rows
    // Nest dialogs: hand moves, the nest data's material row, the nest part data's edit values and
    // change flags, and the picks in its preview.
    int16_t limitmove = 0;       // a hand move of a nested part stops where it collides
    int16_t matindex = 1;        // materials-table row (1-based) of the nest data's material
    int16_t shownestpoints = 0;  // the trial set-up draws the part's nest points
    int16_t editrotoption = 0, editrequired = 0, editpriority = 0, editarray = 0;
    int16_t editsearchstep = 0, editflip = 0, editboundary = 0;
    float editpreangle = 0;  // radians
    int16_t rotationapplied = 0, commoncutmade = 0, entriesmoved = 0;
    int16_t pickwait = 0;    // waiting for a click in a preview
    int16_t pickentity = 0;  // entity of the preview found at the last click, 0 none
    float baseangle = 0;     // direction of the line picked as base, radians
    partdatamemory partdatakept;  // the part data dialog's remembered values, kept for the run
    // The nest database: the start-up check's flags and the numbers the last update gave.
    int16_t nestdbready = 0;      // the start-up check ended with a reachable database
    int16_t nestdbfound = 0;      // the last probe could connect
    int16_t nesttablesfound = 0;  // the last probe found NestTable in the catalog
    int32_t nestidbase = 0;       // the last update's nest row took nestidbase + 1
    int32_t currentnestid = 0;    // nestid of the last nest row written, which its part rows repeat
    // The branch box of the plates list: the branch shown (empty: every branch) and the branches
    // `loadbranches` found.
    std::string platebranch;
    std::vector<std::string> platebranches;
    // Plate stock write-back.
    // CAMFILE of the tracking plate as it was loaded, so a write-back can tell whether another
    // user changed the record meanwhile.
    std::string platedbloadedcam;
    // Changes handed to the database, oldest first ("INACTIVE <entry>", "REMNANT <entry>"), so a
    // caller can be checked without a database connection.
    std::vector<std::string> platedbchanges;

    std::vector<std::string> partfilenames{std::string()};   // file name per part, 1-based
    std::vector<placementrecord> placements{placementrecord{}};  // 1..placedcount
    std::vector<platepartrow> platepartlist{platepartrow{}};     // 1..platepartcount
    int16_t platepartcount = 0;
    int16_t platerepeat = 1;        // times the plate is cut
    int16_t partnamelabels = 0;     // label placed parts with their names

    float nestinglength = 0;   // X extent the parts are nested in, mm
    float nestingwidth = 0;    // Y extent, mm
    int16_t cutoffadded = 0;   // the operator took the cutoff into the current program
    // The remnant the cutoff leaves: where the plate came from and how its outline was loaded.
    int16_t outlineturned = 0;   // the outline was turned a quarter turn when it was loaded
    // Each plate's drawing as it was stored, by plate number ([0] unused).
    lazyrows<drawingrecord> platedrawings;
    // Outline entities the trim line starts (entry) and ends (exit) on, 0 not found.
    int16_t trimentry = 0;
    int16_t trimexit = 0;
    // Entry moves, the internal contour order chosen by pointing and the accept/reject toolbar.
    int16_t entrymovestate = 0;   // 1 the part dialog's entry moves, 2 Generate Output's, 3 a lead end awaited
    int16_t entrymoved = 0;       // an entry point or a lead was moved
    int16_t entrymode = 0;        // 0 entry moves, 1 contour picking starts, 2 picking goes on
    int16_t entryreseqflag = 0;   // the drawing holds copies of several placements
    int16_t acceptflag = 0;       // YES pressed during an accept/reject wait
    int16_t rejectflag = 0;       // NO pressed
    int16_t viewrequest = 0;      // -1 while a point is awaited; 1 or more: a view or YES/NO button ended the wait
    float entrydistance = 0;      // distance along a full circle where restartcircle puts its start, mm
    int16_t referenceknown = 0;   // the irregular plate's reference corner was pointed at
    // Per part ([0] unused): the internal contours in the order chosen for cutting.
    std::vector<std::vector<int16_t>> partinnerorder{std::vector<int16_t>{}};
    float ncouterarea = 0;        // area of the first cut of an NC program read as a part, mm2
    int16_t ncareacalc = 1;       // the part loader sums the areas of an NC program's cuts
    float partboxarea = 0;        // width times height of the part's extents, mm2


    // Hand edits: the undo ring, the trim line's box being inserted, the move-all passes.
    oopsring oops;
    std::array<float, 4> trimbox{};   // clearance box: minimum X, minimum Y, maximum X, maximum Y
    int16_t trimoverflow = 0;         // a box was left out of the line: the point list was full
    int16_t moveallcycle = 0;         // cycles the last move-all run went through, at most 19
    int16_t moveallmoved = 0;         // placements the last pass moved

    // Editing placements: moving, drawing, deleting and common-cut pairs.
    float commonkerf = 0;         // kerf radius of a common-cut pair, mm; below the tolerance unset

    // Whole-nest commands, placement picks, align and set gap, sequence labels and resequencing.
    int16_t partslistchanged = 0;  // the parts list must be brought up to date
    int16_t platefull = 0;         // the nesting run found the plate full
    int16_t allnested = 0;         // every part with a priority is nested
    int16_t parttoremove = 0;      // part the parts list removes
    int16_t rebuildonupdate = 0;   // the part's common-cut setting changed: plates are rebuilt
    vector2 pickpoint;             // the clicked point, drawing units
    int16_t pickedplacement = 0;   // placement the last pick chose, 0 none
    int16_t newsequence = 0;       // sequence number the position dialog hands on
    int16_t labelrefresh = 0;      // the labels are drawn in their refresh mode
    int16_t hidesequencemarks = 0; // the path sequence marks are not drawn
    float desiredgap = 0;          // set gap's distance, kept between uses, mm
    float alignrotation = 0;       // turn of the last alignment, radians
    float sidesign = 1;            // side of the contour of the last measured line
    int16_t rubberfrom = 0;        // pickentitypoint starts its rubber line at penpos

    // Costing of an NC program: its dialog and picker, the listed processes and the weights.
    costingform cycle;
    genlistform genlist;
    std::vector<int16_t> costoplist;  // process of each grid row after the header, 0 the rapids
    int16_t costopcount = 0;          // processes listed after the rapid row
    int16_t plategiven = 0;           // the plate size was given, not taken from the part
    float cutweight = 0, plateweight = 0;  // kg
    float costutilization = 0;        // parts area over plate area without the torches, %


    // Generate Output: its state, the files it wrote and the nest's subroutines.
    int16_t outputbusy = 0;       // Generate Output is running
    int16_t outputentriesmoved = 0;  // entry positions were moved during the output
    std::string lastoutputfile;   // the last file the output wrote
    std::vector<std::string> outputfiles{std::string()};  // per plate: the file its output wrote, empty none
    std::vector<std::string> outputcauses{std::string()};  // per plate: why its output wrote nothing, empty none known
    int16_t batchwarnings = 0;     // warnings the nesting batch put on the error stream
    int16_t outputnomaterial = 0;  // plates the output gave no material or thickness: no feed
    // Cut-list parts left out when the list was read, with the count the list asked for; a
    // batch names each on the error stream.
    struct refusedpart {
        std::string file, cause;
        int32_t count = 0;
        bool operator==(const refusedpart&) const = default;
    };
    std::vector<refusedpart> refusedparts;
    // The batch's parts' own material headers by part number: the nest's material is taken
    // from the parts nested, once the nest is made, not from a part asked for none.
    struct partheader {
        std::string name, material, grade;
        float thickness = 0, density = 0;
        bool operator==(const partheader&) const = default;
    };
    std::vector<partheader> batchheaders;
    int16_t batchdeciding = 0;  // the batch is taking the nest's material from the parts nested
    std::vector<drawingrecord> outputcopies;  // plate drawings 1..nplates, kept while paths are added
    std::vector<int16_t> subnumbers{0};  // per placement: n defines, -n calls subroutine n, 0 none
    int16_t subcount = 0;
    std::vector<nestsubroutine> subrecords{nestsubroutine{}};  // 1..subcount
    int16_t subplacement = 0;     // operand of findplacementpaths
    int16_t subfirstpath = 0, sublastpath = 0;  // its result
    int16_t subcallflag = 0;      // a placement is written as a call
    drawingrecord storednest;     // the plate drawing the output order is rebuilt from
    // The Array dialog's values as Enter leaves them.
    struct arraydialogrecord {
        int16_t floodpart = 0;    // "Ignore collisions"
        int16_t rows = 0, columns = 0, total = 0;
        int16_t rectangular = 0;  // option 1: triangular
        int16_t touchtype = 0;    // option 0 "Rows": rows offset
        int16_t cancelled = 0;
        bool operator==(const arraydialogrecord&) const = default;
    };
    arraydialogrecord arraydata;

    // Loading parts into the part store.
    std::string partfilereg;      // part file the next addnestpart adds
    int16_t prerotate = 0;        // turn parts flat when they are loaded
    int16_t reductionaccepted = 0;  // the operator accepted entity reduction for this nest
    float partclassreg = 0;       // class register: shape class of the part just read
    int16_t rotationoption = 0;   // current rotation option, 0..5
    int16_t cutlistrotation = 0;  // the cut list being read gives the rotation option
    int16_t prerotflag = 0;       // pre-rotation flag register of the part being loaded
    float prerotangle = 0;        // pre-rotation angle register, radians
    int16_t layoutv41 = 0;        // a layout file of version 4.1 is being read
    std::vector<int16_t> partcommoncut{0};  // per part: nested as a common-cut pair
    int16_t reloadingpart = 0;    // a stored part is being loaded again to be edited
    int16_t lastoldpath = 0;      // paths that existed before the path steps ran
    int16_t fittexts = 0;         // fit the part's text heights after loading
    int16_t cornertype = 0;       // corner modification of parts: 0 none, its sign the construction
    float cornerradius2 = 0;
    int16_t weldprepswitch = 0;   // the machine adds weld-preparation offset lines (WELDPREP)
    int16_t dualbevel = 0;        // bevels are given as joint angles, not tilt angles
    int16_t filedialogmode = 0;   // file dialog mode, kept across a part load
    float keptplatesizex = 0, keptplatesizey = 0;  // plate size kept across a part load
    std::vector<pathrecord> keptpaths{pathrecord{}};  // a reloaded part's path records, 1..keptpathcount
    int16_t keptpathcount = 0;

    // Nest display, cutting sequence and part preview.
    int16_t platefrozen = 0;      // the plate's nest is frozen: drawn from its entities, never re-placed
    int16_t plotallnests = 0;     // NC output plots every nest on the plot device
    int16_t screenlabels = 0;     // plot label options: labels on the screen,
    int16_t standardtitle = 0;    // the standard title block,
    int16_t templatetitle = 0;    // the template title block
    int16_t indicatereseq = 0;    // resequencing by indicating parts: chosen placements in colour 14
    // The pathed drawing a common-cut or bridge nest is cut from (NLS -1 once drawn) and the
    // working drawing set aside while it is shown.
    drawingrecord pathednest;
    drawingrecord sparedrawing;
    vector2 rapidstart;           // where the previous cut ends
    vector2 rapidend;             // where the next cut starts
    fulldataform fulldata;        // the parts list's preview
    int16_t commonscaleflag = 0;  // the preview shares one scale over the cut list
    int16_t previewsubject = 0;   // what the print preview shows: 1 cut list, 2 plate list, 3 the nest


    // The Torches dialog (the plate's torch groups are the nest model's).
    settorchesform settorches;

    // Output order, part preview and resequencing: working values kept between calls.
    std::vector<char> outputexcluded;           // per path: left out of the order being built
    std::vector<contourrow> outputcontours;     // contours of the order being built
    int previewcolour = 0;                      // colour the part preview draws in
    int16_t reseqnextnumber = 0;                // next sequence number resequencing gives
    int16_t nosubnumber = 0;                    // the cell subnumber gives for a placement out of range

    // The nest dialogs, built with their start values.
    arraydataform arraydialog;
    blanksdataform blanksdialog;
    cutoffform cutoffdialog;
    gasaxeform gasaxedialog;
    nestdataform nestdatadialog;
    nestparmsform nestparmsdialog;
    nestpartform nestpartdialog;
    posdataform posdatadialog;

    bool operator==(const neststate&) const = default;
};
inline neststate nest;

}  // namespace cnc

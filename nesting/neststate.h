#pragma once
// Nesting program: shell, engine, nest files, dialogs and databases: the registers the rooms
// share, each with its start value. A register one room alone uses is a member of that room's
// state (nesting/shell/shellstate.h, nesting/loop/loopstate.h, nesting/dialogs/dialogsstate.h,
// nesting/costing/costingstate.h), with the dialogs that room shows.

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
#include "platform/form.h"

namespace cnc {

// One snapshot of the current plate, every table trimmed to its rows in use.
struct oopsslot {
    nestrecord plate;
    nestplacementarrays placed;
    drawingrecord drawing;
    parttablerecord parts;
    bool operator==(const oopsslot&) const = default;
};

// The undo ring: slots 1..capacity; once the ring has wrapped the oldest snapshot sits in the
// slot after the wrap mark.
struct oopsring {
    std::vector<oopsslot> snapshots{oopsslot{}};  // 1..capacity
    int16_t capacity = 0;   // slots sized by initoopsring; 0 undo is off
    int16_t newest = 0;     // slot of the newest snapshot, 0 the ring is empty
    int16_t wrapmark = 0;   // the newest slot while the ring is out of age order, else 0
    int16_t buttonon = 0;   // the OOPS button may be pressed: there is something to undo
    bool operator==(const oopsring&) const = default;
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

    // Item texts of the last menu build, entries 1..itemcapacity ([0] unused).
    std::vector<std::string> itemtexts{std::string()};
    // also called itemcount
    int16_t menuitemcount = 0;     // number of the menu item being built
    int16_t exititem = 0;          // item of Exit in the first nesting menu
    // Cut lists and nest numbers.
    int16_t entriesloaded = 0;     // changed lead positions were loaded or made since the last read
    int16_t saveinplace = 0;       // Save writes the current cut list under its own name
    float reservedpercent = 0;     // reserved plate percentage, 0..100; only kept
    int32_t nestnumber = 0;        // the current nest number
    std::string partfilemask;      // the part-file command's last mask, offered again next time
    int16_t partlistrow = 0;       // the parts list's current row, 0 none
    // Current plate.
    vector2 outlineoffset;       // minimum X, Y taken off the irregular outline when read, mm
    // Part files of the current nest (1-based, [0] unused) and their number.
    std::vector<std::string> nestfilelist{std::string()};
    int16_t nestfilecount = 0;
    // Nest toolbar and its indicators.
    float halfgap = 0;                  // half the part separation in common-cut mode, mm
    // Nest main loop and the nesting program's shell.
    int16_t submode = 0;         // interactive sub-command of the nest display, 0 none
    int16_t nestmenus = 0;       // the nesting program's own menus are built
    int16_t platedrawn = 0;          // the plate has been drawn for this picture
    int16_t nestdata = 0;            // the current program or drawing is a nest on a plate
    int16_t nesteditstate = 0;       // interactive nest edit state, 0 none
    int16_t nestscreen = 0;          // the nest screen is set up
    nestjobvalues nestnames;
    int16_t dragcollision = 0;      // the dragged part meets another placement or the plate
    int16_t measureonly = 0;        // plotnestedpart only measures the part's box
    // Plotting mode: its start-up and command entry.
    int16_t quitrequest = 0;         // also called exitflag: the plot start-up asks the program to end
    int16_t ncfileitem = 0;          // the NC File item chosen last in plotting mode
    int16_t translatedcount = 0;     // files the last NC translation produced
    std::string translatefolder;     // output folder of the NC translation
    // Totals of the nest that the NC header and the job variables read (its job texts are `nestjob`).
    float nestcutlength = 0;        // cut length of all copies, mm
    float nestcuttime = 0;          // cut time of the nest, seconds
    int32_t presetprogramnumber = 0;  // program number the nest loop gives, 0 none
    std::string btntoolbarcaption;  // caption of the main window's toolbar button
    // Start-up of the nesting program.
    std::string noticetext;         // notice under the plotting mode's banner
    std::string versiontext;        // " 7. 0": major and minor version with their sign blanks
    std::string programname;        // executable name without extension
    float degtorad = 6.2831855f / 360;  // radians per degree
    int16_t plotterspeed = 420;     // pen plotter velocity
    float defaultpartsep = 10;      // part separation when none is set, mm
    float listplatelength = 0, listplatewidth = 0;  // plate size of the cut list's header, mm; 0 none
    float jobplatelength = 0;       // plate size and count of the NEST.DAT record, mm
    float jobplatewidth = 0;
    // Plates: the irregular outline as lines, the reference corner, the plate's stock details and the plate held across a part load.
    int16_t outlinecount = 0;     // outline lines in the table (in the nesting loop: outline entities of DWG1)
    int16_t norotateplates = 0;   // "do not rotate plates": a tall outline is not turned on load
    float platelength = 0;        // the working plate's own length and width, mm; the nesting
    float platewidth = 0;         // length and width are curnest.stocklength and torchspacing
    int16_t rotatedaxes = 0;      // machine axes: 0 as drawn, 1 or -1 X and Y exchanged
    int16_t ncnestheader = 0;     // the NC program plotted carries the NEST keyword
    // Plate display.
    vector2 cutstartpoint;          // where the torch stands before the first part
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
    // Nest run state the drawing window reads and writes.
    int16_t mainidle = 0;      // the main loop waits for the next command
    int16_t loadingnest = 0;   // a nest file is being loaded
    int16_t plateslimit = 200;  // most plates a nesting run may use
    int16_t partlimit = 500;    // rows of the part table

    int32_t basenestno = 0;  // the number before plate 1 of the nest; a plate's nest number adds the plate to it
    int16_t maxplates = platecapacity;  // plates of the nest are 1..maxplates
    // Rotation option texts 0..6, entries 0..5 used.
    std::vector<std::string> rotoptions;
    int16_t nlistrows = 0;                   // rows in the plate list
    int16_t selrow = 0;                      // the row last taken or selected, 0 none
    int32_t curdbplate = 0;                  // entry number of the database plate being read, 0 none
    std::string loadplatename;               // name of the plate being loaded

    int32_t platedbcount = 0;     // PLATESTABLE records
    int16_t platedbinch = 0;      // the database holds inch values
    // Nest dialogs: hand moves, the nest data's material row, the nest part data's edit values and
    // change flags, and the picks in its preview.
    int16_t editrotoption = 0, editrequired = 0, editpriority = 0, editarray = 0;
    int16_t editsearchstep = 0, editflip = 0, editboundary = 0;
    float editpreangle = 0;  // radians
    int16_t rotationapplied = 0, commoncutmade = 0, entriesmoved = 0;
    int16_t pickentity = 0;  // entity of the preview found at the last click, 0 none

    std::vector<std::string> partfilenames{std::string()};   // file name per part, 1-based
    std::vector<placementrecord> placements{placementrecord{}};  // 1..placedcount
    std::vector<platepartrow> platepartlist{platepartrow{}};     // 1..platepartcount
    int16_t platepartcount = 0;
    int16_t platerepeat = 1;        // times the plate is cut
    int16_t partnamelabels = 0;     // label placed parts with their names

    float nestinglength = 0;   // X extent the parts are nested in, mm
    float nestingwidth = 0;    // Y extent, mm
    // The remnant the cutoff leaves: where the plate came from and how its outline was loaded.
    int16_t outlineturned = 0;   // the outline was turned a quarter turn when it was loaded
    // Each plate's drawing as it was stored, by plate number ([0] unused).
    lazyrows<drawingrecord> platedrawings;
    // Entry moves, the internal contour order chosen by pointing and the accept/reject toolbar.
    int16_t entrymovestate = 0;   // 1 the part dialog's entry moves, 2 Generate Output's, 3 a lead end awaited
    int16_t entrymoved = 0;       // an entry point or a lead was moved
    int16_t entryreseqflag = 0;   // the drawing holds copies of several placements
    int16_t acceptflag = 0;       // YES pressed during an accept/reject wait
    int16_t rejectflag = 0;       // NO pressed
    int16_t viewrequest = 0;      // -1 while a point is awaited; 1 or more: a view or YES/NO button ended the wait

    // Hand edits: the undo ring.
    oopsring oops;

    // Editing placements: moving, drawing, deleting and common-cut pairs.
    float commonkerf = 0;         // kerf radius of a common-cut pair, mm; below the tolerance unset

    // Whole-nest commands, placement picks, align and set gap, sequence labels and resequencing.
    int16_t parttoremove = 0;      // part the parts list removes
    int16_t newsequence = 0;       // sequence number the position dialog hands on
    int16_t rubberfrom = 0;        // pickentitypoint starts its rubber line at penpos

    // Costing of an NC program: its dialog and picker, the listed processes and the weights.
    int16_t plategiven = 0;           // the plate size was given, not taken from the part

    // Loading parts into the part store.
    std::string partfilereg;      // part file the next addnestpart adds
    int16_t prerotate = 0;        // turn parts flat when they are loaded
    std::vector<int16_t> partcommoncut{0};  // per part: nested as a common-cut pair
    int16_t reloadingpart = 0;    // a stored part is being loaded again to be edited
    int16_t lastoldpath = 0;      // paths that existed before the path steps ran
    int16_t fittexts = 0;         // fit the part's text heights after loading
    int16_t cornertype = 0;       // corner modification of parts: 0 none, its sign the construction
    float cornerradius2 = 0;
    int16_t weldprepswitch = 0;   // the machine adds weld-preparation offset lines (WELDPREP)
    int16_t dualbevel = 0;        // bevels are given as joint angles, not tilt angles
    int16_t filedialogmode = 0;   // file dialog mode, kept across a part load

    bool operator==(const neststate&) const = default;
};
inline neststate nest;

}  // namespace cnc

#pragma once
// The nest main loop and its commands: the parts list window and the registers only the loop uses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/view/nestview.h"

namespace cnc {

// A contour of the output order: its start, path, order and band.
struct contourrow {
    float x = 0, y = 0;
    int16_t path = 0, order = 0, band = 0;
    bool operator==(const contourrow&) const = default;
};

struct nestloopstate {
    // Cut lists and nest numbers.
    std::vector<int16_t> partarray{0};           // per part: the "Array" option of its cut-list line
    std::vector<int16_t> partjoin{0};            // copies joined in the part's common-cut pair
    std::vector<int16_t> partx2{0};              // the part is a common-cut pair part ("-X2")
    std::vector<int16_t> partline{0};            // per cut-list line: the part it became, 0 failed
    int16_t nestrunmode = 0;       // the nesting engine's mode word, 0 outside a run
    int16_t nestediting = 0;       // "Allow nest editing" (0 "Preserve part geometry")
    int16_t outputerror = 0;       // Generate Output is abandoned
    int32_t lastnestnumber = 0;    // as last read from or written to NEST.DAT; 0 not yet known
    std::string nestprefix;        // nest name prefix; "N" when empty
    int16_t resequencemethod = 0;  // 0..7, kept in NEST.DAT
    // Nest main loop: the drags of the drawing window, the last pick and the nesting commands' flags.
    int16_t movestarted = 0;        // the current move drag has moved the part
    int16_t turnstarted = 0;        // the current turn drag has turned the part
    float turnstartangle = 0;       // the part angle when the turn drag began, radians
    std::array<float, 3> dragsaved{};  // X, Y and angle of the part at the drag's first event
    std::array<float, 3> lastfree{};   // last X, Y and angle where the dragged part met nothing
    int16_t draglabelsoff = 0;      // labels a drag switched off: 1 sequence, 2 part names
    int16_t keptparteditflag = 0;   // parteditflag before a turn drag set it
    int16_t pickflag = 0;           // the last button-down picked a placement
    int16_t dispatchedmenu = 0;     // menu of the command running, 0 none
    int16_t allpartsdone = 0;       // every part with a priority has its copies nested
    int16_t lastinteractivemode = 0;  // last nonzero interactive mode
    int16_t lastarraytype = 1;      // the array type chosen last, 1..6
    int16_t arraycounter = 0;       // automatic arrays placed by the Array command, its array number
    // The plate's menu and the placement being edited.
    int16_t platemenuflag = 0;      // the current plate is irregular: Move First Rapid is offered
    int16_t parteditflag = 0;       // the current placement is highlighted while edited
    // Plates: the irregular outline as lines, the reference corner, the plate's stock details and the plate held across a part load.
    int16_t outlinelimit = 1000;  // capacity of the outline table while it is read
    // Outline lines 1..outlinecount: start and end points ([0] unused).
    std::vector<float> outlinex1{0.0f}, outliney1{0.0f}, outlinex2{0.0f}, outliney2{0.0f};
    float outlinechaintol = 0;    // outline ends nearer than this on both axes join, mm
    vector2 platecorner;          // working copy of the plate's reference corner
    int16_t cornerknown = 0;      // the working plate's reference corner is stored in nestrecord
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
    int16_t nestdisplay = 0;      // a nest is shown in plate coordinates (clear: an NC program is plotted)
    int16_t kerfremoval = 0;      // the kerf-removal tool runs
    int16_t plateoutlinedrawn = 0;  // the plate-drawing flag of the last pen positioning
    // Nest layout files and the save, backup and retrieve commands.
    float layoutversion = 0;      // version of the layout being read, 0 none
    int16_t nesteditallowed = 0;  // the CAD program may edit the nest: 1 "Allow nest editing"
    int16_t filesort = 0;         // the Sort option of the file types
    int16_t cutshortrapids = 0;   // short rapids are cut
    int16_t bridgeerrors = 0;     // bridge ends of the layout read that lay on no entity
    // The next drawing of the plate's extras wipes them (background colour); cleared by it.
    int16_t eraseflag = 0;

    int16_t cutoffadded = 0;   // the operator took the cutoff into the current program
    // Outline entities the trim line starts (entry) and ends (exit) on, 0 not found.
    int16_t trimentry = 0;
    int16_t trimexit = 0;
    // Entry moves, the internal contour order chosen by pointing and the accept/reject toolbar.
    int16_t entrymode = 0;        // 0 entry moves, 1 contour picking starts, 2 picking goes on
    float entrydistance = 0;      // distance along a full circle where restartcircle puts its start, mm
    int16_t referenceknown = 0;   // the irregular plate's reference corner was pointed at
    // Per part ([0] unused): the internal contours in the order chosen for cutting.
    std::vector<std::vector<int16_t>> partinnerorder{std::vector<int16_t>{}};
    float ncouterarea = 0;        // area of the first cut of an NC program read as a part, mm2
    int16_t ncareacalc = 1;       // the part loader sums the areas of an NC program's cuts
    float partboxarea = 0;        // width times height of the part's extents, mm2

    // Hand edits: the trim line's box being inserted, the move-all passes.
    std::array<float, 4> trimbox{};   // clearance box: minimum X, minimum Y, maximum X, maximum Y
    int16_t trimoverflow = 0;         // a box was left out of the line: the point list was full
    int16_t moveallcycle = 0;         // cycles the last move-all run went through, at most 19
    int16_t moveallmoved = 0;         // placements the last pass moved

    // Whole-nest commands, placement picks, align and set gap, sequence labels and resequencing.
    int16_t partslistchanged = 0;  // the parts list must be brought up to date
    int16_t platefull = 0;         // the nesting run found the plate full
    int16_t allnested = 0;         // every part with a priority is nested
    int16_t rebuildonupdate = 0;   // the part's common-cut setting changed: plates are rebuilt
    vector2 pickpoint;             // the clicked point, drawing units
    int16_t pickedplacement = 0;   // placement the last pick chose, 0 none
    int16_t labelrefresh = 0;      // the labels are drawn in their refresh mode
    int16_t hidesequencemarks = 0; // the path sequence marks are not drawn
    float desiredgap = 0;          // set gap's distance, kept between uses, mm
    float alignrotation = 0;       // turn of the last alignment, radians
    float sidesign = 1;            // side of the contour of the last measured line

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

    // Loading parts into the part store.
    int16_t reductionaccepted = 0;  // the operator accepted entity reduction for this nest
    float partclassreg = 0;       // class register: shape class of the part just read
    int16_t rotationoption = 0;   // current rotation option, 0..5
    int16_t cutlistrotation = 0;  // the cut list being read gives the rotation option
    int16_t prerotflag = 0;       // pre-rotation flag register of the part being loaded
    float prerotangle = 0;        // pre-rotation angle register, radians
    int16_t layoutv41 = 0;        // a layout file of version 4.1 is being read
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
    int16_t previewsubject = 0;   // what the print preview shows: 1 cut list, 2 plate list, 3 the nest

    // Output order, part preview and resequencing: working values kept between calls.
    std::vector<char> outputexcluded;           // per path: left out of the order being built
    std::vector<contourrow> outputcontours;     // contours of the order being built
    int16_t reseqnextnumber = 0;                // next sequence number resequencing gives
    int16_t nosubnumber = 0;                    // the cell subnumber gives for a placement out of range

    bool operator==(const nestloopstate&) const = default;
};
inline nestloopstate nestloop;

}  // namespace cnc

#pragma once
// Nesting program: shell, engine, nest main loop, nest dialogs and databases.

#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "nesting/trimline.h"

namespace cnc {

// Current plate.
inline int16_t irregularplate = 0;  // 1 while the plate is an outline from a plate file
inline std::string platefile;       // plate outline file
inline float platesizex = 0;        // plate length (X), mm
inline float platesizey = 0;        // plate width (Y), mm
inline vector2 outlineoffset;       // minimum X, Y taken off the irregular outline when read, mm

// Part files of the current nest (1-based, [0] unused) and their number.
inline std::vector<std::string> nestfilelist{std::string()};
inline int16_t nestfilecount = 0;

// Nest main loop and the nesting program's shell.
inline int16_t submode = 0;         // interactive sub-command of the nest display, 0 none
inline int16_t nestmenus = 0;       // the nesting program's own menus are built

inline matrix2 nestmatrix;          // rotation of the current nest placement
inline float partspacing = 0;       // spacing between nested parts, mm

// Nest data and plates.
struct plateinfo {
    std::string ncfilename, job, customer;
    int16_t torches = 1;
    float partarea = 0, platearea = 0, cuttingtime = 0;
    // The stock plate the nest is cut from when it came from the plate database.
    int16_t fromdatabase = 0;
    std::string platename;
    float referencex = 0, referencey = 0;  // reference corner, mm
    int32_t databaseentry = 0;             // entry number of the plate database
};
inline plateinfo nestrecord;            // the current plate record
inline int16_t platedrawn = 0;          // the plate has been drawn for this picture
inline int16_t nestdata = 0;            // the current program or drawing is a nest on a plate
inline int16_t nesteditstate = 0;       // interactive nest edit state, 0 none
inline int16_t nestscreen = 0;          // the nest screen is set up
inline float drawingpartarea = 0;       // total part area of the drawing shown, mm2
void refreshnestview();
void setplatewindow();
void costcycle();          // costing of the current nest, dialog closed at its end

// Main window: menus during a point request.
void menudisable();
void menuenable();
void allmenudisable();
void allmenuenable();

// The nest job's texts and values.
struct nestjobvalues {
    std::string job;
    std::string nestname;
    std::string material;
    std::string grade;
    std::string programmer;
    std::string customer;
    std::string notes;
    float thickness = 0;
    float density = 0;
    float feedrate = 0;
    std::string multinotes;  // the multi-line notes, written late in the nest header
};
inline nestjobvalues nestjob;
// Empties the nest job's texts and clears its thickness and density.
void clearnestnames();

// Toolbar indicators and the nest display.
inline int16_t commoncut = 0;          // common-cut mode of the nest
// Totals of the nest that the NC header and the job variables read (its job texts are `nestjob`).
inline float nestcutlength = 0;        // cut length of all copies, mm
inline float nestcuttime = 0;          // cut time of the nest, seconds
inline int32_t presetprogramnumber = 0;  // program number the nest loop gives, 0 none
inline std::string btntoolbarcaption;  // caption of the main window's toolbar button
void showunits();                      // toolbar button shows "Inch" or "Metric"; `strreg` = that text
void setunits();                       // toolbar button shows `strreg`
void inputtypename();                  // `strreg` = name of `inputtype`
void outputtypename();                 // `strreg` = name of `outputtype`
bool fulldatavisible();                // the parts list dialog is shown
void showgenlist();                    // the material picker, modal: `choicereg` or `cancelflag`
void menuselect(int16_t menu, int16_t item);  // records the command pair for the main loop
void redrawnest();                     // clears and redraws the current plate
void showpathsequence();               // path start and sequence marks of the current nest
void checkpara();                      // main window, after every camfileio call
void shownesttype();                   // main window: the nest type on the toolbar
void showkerf();                       // main window: the current kerf

// Makes the current plate an empty rectangular plate.
void clearplate();

// Plate display.
inline vector2 cutstartpoint;          // where the torch stands before the first part
void setplateref();                    // cutstartpoint from the plate and the nest start corner

void resetnestingregisters();

// Nest run state the drawing window reads and writes.
inline int16_t mainidle = 0;      // the main loop waits for the next command
inline int16_t pauseflag = 0;     // the nesting run is paused
inline int16_t loadingnest = 0;   // a nest file is being loaded
inline int16_t plateindex = 0;    // plate shown, 1-based
inline int16_t platecount = 0;    // nested plates
inline int16_t maxplates = 200;   // most plates a nest may have
void stopnestclock();             // pauses the run: clock stopped, abort cleared, paused
void setplatecontrol();           // the plate navigator for plateindex of platecount
// Draws workentity (a line or an arc) in the colour given.
void drawentity(int16_t colour);
// Turns the plate outline in DWG1 a quarter turn when it is over 1.5 times higher than wide.
void alignplatelong();

// The next drawing of the plate's extras wipes them (background colour); cleared by it.
inline int16_t eraseflag = 0;

// The current plate shown and its trim line worked out again before its extras are redrawn.
void showplate();                 // draws the irregular plate outline
void calctrimline();              // the trim line from the placements, then the used area

}  // namespace cnc

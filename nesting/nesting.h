#pragma once
// Nesting program: shell, engine, nest main loop, nest dialogs and databases.

#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {





// Nest data and plates.
void refreshnestview();
void setplatewindow();
void costcycle();          // costing of the current nest, dialog closed at its end

// Part width, height and box area from the extents.
void setpartsize();

// Main window: menus during a point request.
void menudisable();
void menuenable();
void allmenudisable();
void allmenuenable();

// Empties the nest job's texts and clears its thickness and density.
void clearnestnames();

void showunits();                      // toolbar button shows "Inch" or "Metric"; `strreg` = that text
void setunits();                       // toolbar button shows `strreg`
void inputtypename();                  // `strreg` = name of `inputtype`
void outputtypename();                 // `strreg` = name of `outputtype`
bool fulldatavisible();                // the parts list dialog is shown
void showgenlist();                    // the material picker, modal: `choicereg` or `cancelflag`
void menuselect(int16_t menu, int16_t item);  // records the pair; the plotting mode runs it at once
void redrawnest();                     // clears and redraws the current plate
void showpathsequence();               // path start and sequence marks of the current nest
void checkpara();                      // main window, after every camfileio call
void shownesttype();                   // main window: the nest type on the toolbar
void showkerf();                       // main window: the current kerf

// Makes the current plate an empty rectangular plate.
void clearplate();

void setplateref();                    // cutstartpoint from the plate and the nest start corner
void updateallplates();                // plates list: every plate's rectangle again, the current one reselected
void initplatedisplay();               // the plot area prepared for the current plate


void stopnestclock();             // pauses the run: clock stopped, abort cleared, paused
void setplatecontrol();           // the plate navigator for curplate of nplates
// Draws workentity (a line or an arc) in the colour given.
void drawentity(int16_t colour);
// Turns the plate outline in DWG1 a quarter turn when it is over 1.5 times higher than wide.
void alignplatelong();


// The current plate shown and its trim line worked out again before its extras are redrawn.
void showplate();                 // draws the irregular plate outline
void calctrimline();              // the trim line from the placements, then the used area

}  // namespace cnc

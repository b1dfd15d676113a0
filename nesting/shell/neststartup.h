#pragma once
// Start-up of the nesting program and the set-up of its nest window.
#include <cstdint>

namespace cnc {

void nestprogramentry();   // language tables, start-up, and restarts after a language switch
void startnestprogram();   // constants, menus, configuration, graphics, plate database
void nestentry();          // job defaults, NC output and reader, the main loop
void versionnumbers(int16_t major, int16_t minor);  // versiontext from the two numbers

void initnestscreen();     // the nest window set up before the main loop and after a machine change
void savenestdefaults();
void resettorches();
void setplatemenu();
void startconstants();  // characters, angles, notice and process names of both programs

// The plotting mode. Its start-up is also run again after a language switch: `quitrequest` 1
// asks the caller to end the program, `statusflag` nonzero when graphics output cannot be opened.
void plotstartup();
// The command pair run at once in plotting mode (menuselect records it first).
void plotdispatch(int16_t menu, int16_t item);

// Of the menus and the main window.
// Of the nest loop, plates, databases and dialogs.
void mainloop();
void readnestdat();
void writenestdat();
void nextnestnumber();
void initnestarrays(int16_t mode);
void setrotoptions();
void nestdbcheck();
void showblanksandparts();
void redrawplatedisplay();  // graphics start, plate window, the plate drawn and its area
void resetnestlists();     // the nest's placement, gas-axe and bridge lists for a new session
void initoopsring();       // the undo ring sized and emptied
void setbridgemenu();      // the BRIDGE button, and Utilities > bridges enabled in a bridge nest

}  // namespace cnc

#pragma once
// Routines of the CAD program: start-up, command line and hand-over, the batch NC output, the
// undo ring, the path order by process and the program's editions of the path and NC routines.
// Their registers are in cad/cadregisters.h.

#include <cstdint>

namespace cnc {

// ---------------------------------------------------------------- start-up
// Program entry after the platform is installed and `commandline` is set; leaves `programend`
// set when the program is to end without waiting for work.
void Main();
void startcad();
void titlewithcontrol();

// Procedures the shared code calls that only the nesting program has.
void dummysub();
void dummysub1(int16_t value);
void openinputfile();
void buildbuildf(int16_t value);
void buildexpand();
void buildneststor(int16_t a, int16_t b);
void plotentitycolour(int16_t& pen);
void plotentitiesdev();

// ---------------------------------------------------------------- command line and hand-over
void commandwords();
void chainload();
void clearsignature(int16_t& slot);
void makedrawingsum(int16_t& slot);
void comparedrawingsum();
void restoredrawing();
void findpartsforsave();
void clearfreelinks();
void askfairingdeviation();
inline float fairingdeviation = 0;  // largest deviation of a faired curve, mm

// ---------------------------------------------------------------- batch NC output
void batchnc();
// Saves the state files on leaving.
void savestate();

// ---------------------------------------------------------------- undo ring
void initundo();
void saveundo();
void restoreundo();
void undochange();
void redochange();
void firstundo();
void storeundo();
void enableundo(int16_t flag);
void enableredo(int16_t flag);

// ---------------------------------------------------------------- path order
void orderpathsbyprocess();

// ---------------------------------------------------------------- path tool and NC output
void pathoptionsmenu();
void allocatepaths();
void outputnccode();
void runncoutput();
void pathreport();
void pathsettingsfile();

// ---------------------------------------------------------------- NC generator editions
void ncprogramname();
void bevelsidelabel();
void findfreebevel();
void writesplitlines();
inline int16_t bevelsides = 0;      // bevel sides of the current bevel record: 1 bottom, 2 top, 4 centre
inline int16_t workingbevel = 0;    // bevel record taken for the current path

}  // namespace cnc

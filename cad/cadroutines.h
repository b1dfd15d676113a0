#pragma once
// Routines of the CAD program: start-up, command line and hand-over, the batch NC output, the
// undo ring, the path order by process and the program's editions of the path and NC routines.
// Their registers are in cad/cadregisters.h.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// ---------------------------------------------------------------- start-up
// Program entry after the platform is installed and `commandline` is set; leaves `programend`
// set when the program is to end without waiting for work.
void Main();
void startcad();
void titlewithcontrol();
// "major.minor" of the program.
const char* programversion();
// The command-line words the program takes, one line each, for --help.
std::vector<std::string> usagelines();
// A command line of --help, -h or --version: shows the version (and the usage) and ends the
// program with status 0; one beginning with another "-" word: the usage on the error stream,
// status 1. False for any other line.
bool answerhelp();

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
void askfairdeviation();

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
// The drawing program's pipeline for one cutting process; the shared setpaths hands over to it.
void cadsetpaths(int16_t tag);
// answerflag 1 when the edge-start steps of the path pipeline run for this drawing.
void useedgestart();
void outputnccode();
void runncoutput();
// Says once for the part which contour process gets no feed rate or a thickness beyond the
// feed table; each counts in `partproblems`.
void checkpartfeeds();
// The feed rate the feed table gives `process` for the drawing's material and thickness, with
// the NC output's own guards; 0 when none. No register changes.
float lookedupfeed(int16_t process);
void pathreport();
void pathsettingsfile();
// After an NC program was written: offers to leave for the plotting program with it.
void offerverification();
// Saves the drawing on request, empties it and starts the plotting program.
void sarvikverify();
// Batch parts: many CAM files pathed and written as NC programs into one folder.
void preparecutlist();
void makecutlist();
// Prints the text file `fullpathreg` names, headed by its name, the date and the time.
void printncfile();

// ---------------------------------------------------------------- NC generator editions
void ncprogramname();
void bevelsidelabel();
void findfreebevel();
void writesplitlines();

// ---------------------------------------------------------------- contour tracing and path helpers
void pickcontourstart();
void getcontour();
void setcontourgap();
void setpartseparation();
void kerfcompensate();
void kerfforoutput();
void markduplicates();
void resetpathrecord();
void getpathends();
void skipcommoncut();
void graphicsstart();

// ---------------------------------------------------------------- NC generator editions (2)
void lstvariable(int16_t code);
void cutshortrapid();
void setnestnumber();

// ---------------------------------------------------------------- NC paths menu and verify
// The "Program Path" menu: runs item `pendingitem`.
void ncpathmenu();
// The Verify item "Show Common Cuts": counts and shows the entities cut once for two parts.
void showcommoncuts();

}  // namespace cnc

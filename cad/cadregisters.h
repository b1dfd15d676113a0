#pragma once
// Registers of the CAD program: its start-up values, the command line and hand-over, the batch
// NC output, the change signature and the undo ring. The routines are in cad/cadroutines.h.

#include <cstdint>
#include <string>
#include <vector>

#include "core/drawing.h"

namespace cnc {

// ---------------------------------------------------------------- start-up
inline std::string drawingext = ".CAM";   // extension of drawing files
inline int16_t penmap[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};  // pen -> colour; 16 the background
inline int16_t xplayout = 0;              // the drawing window allows for the newer window frame
inline int16_t emailallowed = 0;          // the service e-mail button may be enabled
inline std::string versiontext;           // major.minor of the program
inline std::string productname;           // the program's product name
inline std::string abouttext;             // owner text of the About box
inline std::vector<drawingrecord> platedrawings;  // 1..10 drawings kept for plates ([0] unused)
inline int16_t plothandover = 0;          // 1 or more: start the plotting program after start-up

// ---------------------------------------------------------------- command line and hand-over
inline std::string commandline;           // the words the program was started with
inline std::string chainfile;             // AUTO list file, or the drawing to load at start-up
inline std::string cmdkeyword;            // "AUTO " or "QUORELL" when found
inline int32_t platenumber = 0;           // tracking-database plate entry from the command line
inline int16_t plateentry = 0;            // plate entry the reader and the leaving path use
inline int16_t trackingplate = 0;         // 1: a plate number came from the command line
inline int16_t cmdlinefile = 0;           // 1: the command line named the drawing (or was DEMO)

// Change signature of the drawing: slot 0 taken after the start-up load, slot 1 on leaving.
struct drawingsum {
    int16_t count = 0;
    float sum = 0;
    std::string text;
};
inline drawingsum sumslots[2];
inline int16_t drawingchanged = 0;        // result of the last comparison
inline int16_t backupexists = 0;          // a drawing backup was written before pathing

// ---------------------------------------------------------------- batch NC output
inline int16_t batchmode = 0;             // 0 interactive, 1 batch, 2 batch overwriting output
inline int16_t batchcount = 0;            // NC files produced by the batch
inline int16_t batchlines = 0;            // CAM files the batch list named
inline int16_t batchflawed = 0;           // NC files produced with problems reported
// Set when start-up wants the program to end instead of waiting for work; the program's exit
// status goes with it (0 done, 1 failed).
inline int16_t programend = 0;
inline int16_t exitstatus = 0;

// ---------------------------------------------------------------- undo ring
struct undoslot {
    drawingrecord drawing;
    float scale = 0;
    float window[4] = {};
};
inline std::vector<undoslot> undoring;    // 1..undosize ([0] unused)
inline int16_t undosize = 0;              // slots of the ring; 0 until set (then 20)
inline int16_t undosaved = 0;             // snapshots that can be returned to
inline int16_t undopointer = 0;           // slot of the current state, 0 before the first
inline int16_t undoredo = 0;              // snapshots ahead of the pointer
inline int16_t undoenabled = 0;           // enabled states of the UNDO and REDO commands
inline int16_t redoenabled = 0;
inline int16_t trimrunning = 0;          // the Trim command is running

// ---------------------------------------------------------------- path editions
inline int16_t firstnewpathcad = 0;       // first path the last allocation made
inline int16_t ncwritten = 0;             // the NC output wrote a program
inline std::string lastncfile;            // NC file of the last program written

// ---------------------------------------------------------------- contour tracing and kerf
// Result of the last contour trace.
inline int16_t contourfirst = 0;      // first entity of the contour
inline int16_t contourlast = 0;       // last entity, 0 when the trace did not finish
inline int16_t contourprevious = 0;   // entity before the current one
inline int16_t contourcount = 0;      // entities linked into the contour
inline int16_t contourclosed = 0;     // 1 when the last end meets the first start
inline int16_t contourcircle = 0;     // 1 when the last entity linked is a full circle
// Caller switches of getcontour, cleared by it on every way out.
inline int16_t usepickedstart = 0;    // start from pickedentity and penpos without asking
inline int16_t cadlayersmode = 0;     // the CAD Layers command runs: a pathed start is allowed
inline float maxcontourgap = 0;       // largest gap between neighbouring ends of one contour, mm
inline float partseparation = 0;      // minimum part separation, mm
inline float additionalkerf = 0;      // kerf radius the last request adds to the applied kerf
inline int16_t kerfsidefound = 0;     // kerf side of the last kerf offset
// Set while a kerf offset is worked out: the NC output leaves out its sort pass then.
inline int16_t kerfrunning = 0;

// ---------------------------------------------------------------- verification hand-over
// Where the NC program starts on the drawing; the hand-over gives the view relative to it.
inline vector2 startoffset;

// ---------------------------------------------------------------- batch parts
inline std::string batchfolder;           // output folder of the last batch, ending in a separator
inline int16_t batchparts = 0;            // file records the batch took from its list

void resetcadregisters();

}  // namespace cnc

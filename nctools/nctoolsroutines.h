#pragma once
// Routines of the NC display, editing and conversion tools; their registers are in
// nctools/nctoolsregisters.h.

#include <cstdint>
#include <string>

namespace cnc {

// Clears `adjustgeometry` when the input file type is NC.
void clearadjustgeom();
// One NC motion of kind LT from penpos by preg (qreg for arcs).
void plotncmove();
// plotncmove for the motion that directly follows its caller's pen-up move (kind 5), nothing
// sent between: unwatched by a tap, the pen that move placed is not placed again.
void plotncmovecontinued();
// What a run of plain entities leaves its caller.
struct plainrun {
    int last = 0;        // the number of the last one taken
    int firstplain = 0;  // the first line or arc among them, 0 none
    int lastpoint = 0;   // the last point among them, 0 none
    bool lines = false;  // whether a line was among them
};
// The lines and arcs (kinds 1, 2 and -2) and points (kind 0) off the paths of DWG1 in a row
// from `first` on, at most to `last` and to the first whose number is a multiple of a
// positive plotinterval, on an unwatched screen or in the measuring pass: each line or arc as
// its request for pen 11, its pen-up move to the start and the motion continuing it; each
// point as its request for pen 14 (unless pen 16 is the same), its pen-up move and, when
// drawn, its marker. Entity `first` must be one, and `last` a row of the table. The pen, the
// marker's registers and the motion's are left as the last one leaves them; the other entity
// registers and movekind are the caller's.
plainrun plotplainrun(int first, int last);
void setmovepen();
void setbevelpen();
// The current text entity at penpos along the text angle.
void plottext();
// Program table: 1 open `progname`, 2 reset with the store, 3 forget, 4 reset.
void multi(int16_t fn);
void showdistance();
// The plot parameters form shown modally between loading and storing its controls.
void runplotparms();
void initplotdev();                    // plot parameters form: code 12 for the selected device
void plotnestedpart();                 // part n1 at the trial placement; its extents kept
void replotdrawing();                  // the drawing again in its process colours

// 1 store text as line n (0 or nlines + 1 appends), 2 fetch line n into text, 3 delete,
// 4 initialise, 5 swap n and m, 7 release, 8 list; status 1 when n (or m) is not a stored line.
void storeline(int16_t function, std::string& text, int32_t& n, int32_t& m, int16_t& status);
// The same for callers that keep 16-bit line numbers.
inline void storeline(int16_t function, std::string& text, int16_t& n, int16_t& m, int16_t& status) {
    int32_t wn = n, wm = m;
    storeline(function, text, wn, wm, status);
    n = static_cast<int16_t>(wn);
    m = static_cast<int16_t>(wm);
}
// Header keywords in the comment block `qntext`.
void readncheader();
// Cuts the header line in `qntext` to the text inside its comment brackets.
void cleanheadercomment();
// The auxiliary-function label in `strreg` at the current point.
void plotnclabel();

// Drawing and path services of the path steps.
void plotentities();                   // every entity of DWG1 in the current pen
void clearpart();                      // the record of path workpath emptied


// Part loading: mode 0 for nesting, 1 to show; the file is `filenamereg`, the result in DWG1.
void loadpartfile(int16_t mode);
// Reads the plate file named in `inputfilereg` (the part loader's plate-file branch).
void dstvrest();

// ---------------------------------------------------------------- hand-over between programs
// Writes the one-line CHAIN file in the program folder: the file in `filenamereg`, the view
// centre less the reference point, and the plot scale. The rest of the hand-over is in
// nctools/handover.h.
void writechain();
// Starts the plotting program from the program folder without waiting; `statusflag` 1 when
// none of its names exists there.
void launchplotprogram();
// Takes a CHAIN file another program left and renames it chain.old: `chainmode` nonzero, the
// file in `progname` (and `partfilereg` with its folder) and the handed view when one was.
void checkchain();

// ---------------------------------------------------------------- path rebuild
// Every path of DWG1 measured again from its chain start (box, direction, label), then the
// parts found and the paths classified from firstnewpath.
void rebuildpaths();

// Graphics output to the screen; the plot state and the NC reader reset.
void screenplot();
void resetplot();

}  // namespace cnc

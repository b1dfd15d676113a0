#pragma once
// NC programs as part geometry in the plotting tools: the drawing of parts and drawings, the
// interference check, and the path, block and totals helpers. The routines already declared
// elsewhere keep their declarations: plotnestedpart, replotdrawing, plotentities and clearpart
// (nctools/nctoolsroutines.h), storenctotals (nesting/costing/costing.h), checkinterference
// (nctools/plotcommands.h), loadncentities and buildncpaths (nesting/parts/partstore.h).

#include <cstdint>
#include <string>

namespace cnc {

// ---------------------------------------------------------------- part and drawing plotting
void plotentitykind();        // entity NL in the pen of the kind in loopindex
void kindpen();               // the pen for the kind in loopindex, sent
void plotentitiescoloured();  // every entity in its layer or process colour; NL = NLS + 1
void processkindname();       // strreg: display name of the class of process slot loopindex
void setverifyprintlayout();  // the preview document set up for the verification listing
void printtopreview();        // the current view printed into the print preview, shown without waiting
void plotpartmarker();        // debug mark: trial position to the trial part's turned centre of gravity

// ---------------------------------------------------------------- blocks
void clearblocks();           // no blocks; every entity in block 0

// ---------------------------------------------------------------- interference
// The interference check of the program loadncentities left in DWG1: its paths linked and
// drawn, every cutting move tested, the summary shown.
void checkloadedprogram();
// The summary of an interference check: "<n> overlaps found in <m> movements", with the
// reason when the program was not read whole.
std::string interferencesummary(int32_t overlaps, int32_t moves, bool shortread);

}  // namespace cnc

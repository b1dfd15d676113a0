#pragma once
// The layout index of a printed drawing, the save-file front end and the process check.

namespace cnc {

// Prints the drawing's numbered points with their offsets from the first one.
void printlayoutindex();
// Asks for the name of a file to write: proposal in `strreg`; the chosen name in `strreg` and
// `qntext`; `cancelflag` when cancelled.
void savefiledialog();
// Insists on a process sequence; statusflag 1 when the operator cancelled.
void requireprocesses();

}  // namespace cnc

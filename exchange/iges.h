#pragma once
// IGES drawings in the fixed-column ASCII form: the reader turns circular arcs, lines and
// points (moved by their transformation matrices) into DWG1; the writer writes the points,
// lines and arcs of DWG1. Counts and sequence numbers are 32-bit: a drawing of 32000
// entities needs 64000 directory lines.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// ---------------------------------------------------------------- reader registers

struct igesdirectoryrecord {
    int32_t parameter = 0;  // sequence number of the entity's first parameter line
    int32_t matrix = 0;     // sequence number of its matrix's directory entry, 0 none

    bool operator==(const igesdirectoryrecord&) const = default;
};


// ---------------------------------------------------------------- routines

// Reads one IGES file (the file dialog's, or one the user names) or a batch into CAM files.
void readiges();
// strreg2 into the drawing window's message label.
void showprogress();
// Drops the Hollerith count of `qntext` ("5HHELLO" -> "HELLO").
void striphollerith();
// vectorreg through the matrix of the last type 124 entry read (rotmatrix, realreg, realreg2).
void transformpoint();

// Writes the points, lines and arcs of DWG1 as an IGES file named after `camname`.
void writeiges();

// Reads a GEN file of U= and V= points as a chain of lines from the origin and saves it.
void loadgenfile();
// An imported drawing fitted to the window and redrawn, "Rescale" on the status line.
void showimport();

}  // namespace cnc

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
};

inline std::vector<igesdirectoryrecord> igesdirectory;  // 1-based
inline int32_t igesdirectorycount = 0;     // entries stored
inline int32_t igesdirectorycapacity = 0;  // the drawing's entity capacity at the start of a file
inline int16_t recordlength = 80;          // 80, 81 or 82: what the first record shows of line ends
inline int32_t igesrecordnumber = 0;       // record last read, from 1
inline int32_t igesstartcount = 0;         // S records read
inline int32_t igesglobalcount = 0;        // G records read
inline int32_t igesdirectorylines = 0;     // D records read
inline int32_t igesparameterlines = 0;     // P records read
inline int32_t igeslastdirectory = 0;      // record number of the last D record
inline int32_t igeslastfound = 0;          // directory entry of the previous parameter entry
inline std::string igesglobaltext;         // the data columns of the G records, joined
inline std::string igesrecorddelimiter;    // ends a parameter entry
inline int16_t igesfirstrecord = 0;        // the next record must be a start record
inline int16_t igesmirror = 1;             // -1 when the last matrix read mirrors
inline int16_t igesstop = 0;               // a bulk run was asked to stop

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

#pragma once
// Generate Output of a nest: the NC rapid and process switches, the per-plate NC program with its
// subroutines, the output order of the plate drawing, the bill of materials and the unattended
// nesting batch.

#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

// Registers of Generate Output and the subroutine output of a nest.

// ---------------------------------------------------------------- rapid and process switches
// They write only while an NC program is open; with none open the process switches keep the state.
void rapidon();
void rapidoff();
void processon();
void processoff();
// The nest data dialog before output; statusflag 1 when it was cancelled.
void shownestdata();
// The pen position to the nest start corner of the nesting area.
void setcornerpoint();

// ---------------------------------------------------------------- Generate Output
// NC parts keep their own entries and paths: NC input with the existing entries kept.
bool ncentrieskept();
void nestoutput();
void freezeplate();
void markplateentities();
void plotplate();
void writeplateiges();
void writeplatecam();

// ---------------------------------------------------------------- plate NC program
void generateplatenc();
void controlcorners();

// ---------------------------------------------------------------- subroutines and output order
void nestsubroutines();
void prepareoutputorder();
void orderentitiesbyoutput();
void orderpartpathsbyprocess();
void findsubroutines();
void clearsubroutinenumbers();
void writesubroutines();
void writesubroutinemain();
// First and last path of placement `placementreg` (nestsubfirst, nestsublast); 0 and 0 when none.
void findplacementpaths();

// The placements in cutting order, positions 1..nplaced ([0] unused).
std::vector<int16_t> outputorder();

// ---------------------------------------------------------------- lead-ins and contour order
// On the plate drawing of a nest whose parts were pathed before nesting.
void linkentries();
void orderinternalcontours();
void orderexternalcontours();
void internalsfirst();
// Lowest and highest path of copy indexreg (subfirstpath, sublastpath), 0 and 0 when none.
void copypathrange();
void sortcontourlist();  // the contour list of copy indexreg ordered by the internal sweep
void renumbercopypaths(int16_t low, int16_t high, int16_t mode);

// ---------------------------------------------------------------- bill of materials
void printpartstable();

// ---------------------------------------------------------------- nesting batch
// Opens the cut list, nests it, writes every plate's output and leaves; returns the exit code:
// 0 all parts nested and every plate written, 2 some parts left (named on stderr), 1 nothing.
int nestbatch(const std::string& cutlist);

// ---------------------------------------------------------------- other areas' routines
void backupbeforeoutput();   // the layout and cut list backed up; statusflag 1 on failure
void resequencemenu(int16_t mode);
void checkcollisions();      // nesting errors counted into outputerror
void markplateused();        // the plate's parts counted as cut

}  // namespace cnc

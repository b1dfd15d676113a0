#pragma once
// Part explode: a drawing of many parts becomes one CAM file (and on request one DXF file) per
// part, a cut list with its part list workbook, and the hand-over to the nesting program.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// The Explode Drawing command of the Blocks menu.
void explodeparts();
// Marks and highlights the entities of path `currentpath` and puts the CAM origin at the
// middle of its box.
void markpathentities();

// A drawing text made fit for a file name in the working folder: separators, drive colons and
// parent steps become "-".
std::string explodefilename(const std::string& text);
// The quantity a numbered part file name gives: the whole number between its first opening
// and closing bracket (ASCII or full width), 1 when there is none or it is 0.
int16_t bracketquantity(const std::string& name);

// One row of the part list workbook (columns 1 to 11 of row `row`, 1-based).
struct partlistrow {
    int row = 0;
    std::string prefix, name, material, grade, notes;
    double quantity = 0, thickness = 0;
    std::string width, height;
};
// Writes the workbook `path` (beside it first, then renamed); false when it could not be
// written, the reason in `why`.
bool writepartlist(const std::string& path, const std::vector<partlistrow>& rows, std::string& why);

}  // namespace cnc

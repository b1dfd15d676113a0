#pragma once
// DXF import and export. The reader walks an ASCII DXF file group pair by group pair, collects
// the groups of one entity into the group buffer and turns each entity into lines, arcs,
// points and texts of DWG1; the writer writes DWG1 as an AC1006 file.

#include <cstdint>
#include <string>
#include <vector>

#include "core/addentity.h"
#include "core/drawing.h"
#include "exchange/exchangeregisters.h"

namespace cnc {

// ---------------------------------------------------------------- reader registers





// ---------------------------------------------------------------- reader

// Reads the ASCII DXF file `filenamereg` into DWG1 (emptied first). `statusflag` 1 when the
// read failed; `cancelflag` 1 when no name was given.
void readdxf();
void readdxfline();       // one line into qntext; statusflag 1 at the end of the file
void readdxfpair();       // code line into qntext, value line into dxfvalue
void nextdxfentity();     // pairs up to the next group 0; its value into dxfname
void readdxfgroups();     // the current entity's groups into the buffer; dxfnextname
double dxfgroupvalue(int16_t code);
const std::string& dxfgrouptext(int16_t code);
void readdxfblocks();
void readdxfentities();
void checktextprocesses();
void applylayerbevels();
void resetpolyline();

// A text entity from penpos, enttext, textheight and textangle on the layer dxflayer.
void addtextentity();
// Clears statusflag and the arc-fit walk registers of the DXF import.
void resetarcfit();

// Adds the line segments of a B-spline (rational when asked); x, y, z are 0-based control
// points, weights and knots 1-based. Error bits: 1 fewer than two points, 2 order too low
// for the points, 4 knot count not points + order, 8 no steps.
void evalspline(int16_t dimension, int count, const std::vector<float>& x, const std::vector<float>& y,
                const std::vector<float>& z, const std::vector<float>& weights, int knotcount,
                const std::vector<float>& knots, int16_t closed, int16_t periodic, int16_t rational, int16_t degree,
                int16_t steps, int16_t& errorbits);
// Basis values 1..knotcount-1 at u (Cox-de Boor), normalised by the weights when rational.
void splinebasis(int count, const std::vector<float>& weights, int order, int knotcount, const std::vector<float>& knots,
                 int16_t rational, double u, std::vector<double>& basis);

// ---------------------------------------------------------------- writer

// Asks for a name and writes DWG1 as a DXF file. The drawing in memory is left as it was.
void savedxf();
// Writes DWG1 as the DXF file `name`, asking nothing; DWG1 is left as it was.
void savedxfas(const std::string& name);
// Writes the file named in camfile.
void writedxffile();
// Snaps end points closer than 10 x tolerance onto each other.
void adjustpoints();


}  // namespace cnc

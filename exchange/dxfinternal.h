#pragma once
// Shared pieces of the DXF reader files that no other subsystem needs.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "core/bytescan.h"

namespace cnc {

// Shows qntext through qn and remembers that this read has told the user something, so a
// failed read that stopped without its own message is reported once at the end.
void dxfreport(int16_t kind);
// The message that ends a failed read: kept and shown once, when the read ends.
void dxffailure();
// A message box with OK (run-time errors, the coordinate warning).
void dxfmessagebox(const std::string& text);
// A run-time error of the reader: statusflag 1 and the error's number and description.
void dxfruntimeerror(int number, const std::string& description);
// The current entity is left out of the drawing: one line naming it, with the value that is
// no number or the reason; the load counts it among the part's problems.
void dxfrefused(const std::string& value);
void dxfnotread(const std::string& reason);

// Row of the first group `code` among rows 1..n of the group codes, whose table holds rows
// 0..capacity; 0 when none has it.
inline int firstgroup(const int16_t* codes, int n, int capacity, int16_t code) {
    return bytescan::firstword(codes, n < capacity ? n : capacity, capacity, code);
}

// Entity conversion (one entity from the group buffer, by dxfname).
void convertdxfentity();
void convertdxfcurve();   // LWPOLYLINE, POLYLINE, VERTEX, SEQEND, SPLINE, ELLIPSE
bool isdxfcurve(const std::string& name);

// Layer step and layer-and-path step of the entity conversion.
void dxflayerstep(bool text);
void dxflayerpathstep();
// Group 10 among the first (group count - n + 1) groups.
bool dxfcoordcheck(int n);
// A new, cleared entity row of DWG1; nullptr when the drawing is full (statusflag 1).
struct entityrecord;
entityrecord* newdxfentity();

// Block an INSERT names: that exact name, case ignored; 0 when none has it.
int16_t findexactblock(const std::string& name);

// An INSERT as read: which block, where, how often, and on which layer its copies go.
struct dxfinsert {
    std::string name;
    std::string layer;
    float x = 0, y = 0;          // insertion point
    float sx = 1, sy = 1;        // scales
    float rotation = 0;          // radians
    int16_t columns = 1, rows = 1;
    float columnspacing = 0, rowspacing = 0;
    int16_t owner = 0;           // block whose definition holds it (0 none)
    int16_t after = 0;           // its copies go after this entity row
    bool operator==(const dxfinsert&) const = default;
};
// Copies the block an INSERT names into DWG1, behind the last entity. A name no block has
// is skipped with a message; statusflag 1 only when the reading has to stop.
void placeinsert(const dxfinsert& insert);

// Places the deferred INSERTs into their blocks, each after the blocks it names is complete.
void placedeferredinserts();


// An ellipse from its centre, major half-axis vector, full minor axis length and parameter
// range (radians), made by the spline fitter; "Zero length ellipse" when an axis is too short.
void dxfellipse(float cx, float cy, float vx, float vy, float minor, float start, float end);



}  // namespace cnc

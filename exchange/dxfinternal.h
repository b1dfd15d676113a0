#pragma once
// Shared pieces of the DXF reader files that no other subsystem needs.

#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {

// Shows qntext through qn and remembers that this read has told the user something, so a
// failed read that stopped without its own message is reported once at the end.
void dxfreport(int16_t kind);
// A message box with OK (run-time errors, the coordinate warning).
void dxfmessagebox(const std::string& text);
// A run-time error of the reader: statusflag 1 and the error's number and description.
void dxfruntimeerror(int number, const std::string& description);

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

// Decimal reading of a group value: the common forms fast, anything else as `val` reads it.
double dxfnumber(std::string_view text);

// Upper-case copy.

// Entity count before the current DXF entity was converted.
inline int16_t dxfentitystart = 0;

// Set at the start of each read: ellipse tolerance taken from the read's first ellipse.
inline int16_t ellipsetoleranceset = 0;

}  // namespace cnc

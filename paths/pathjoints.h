#pragma once
// Directions of entities at their ends and at a point, the ends at which two entities of a
// chain meet, the corner angles on both sides of that joint, and path number upkeep.

#include <cstdint>

namespace cnc {


void setendangle();        // anglereg = direction of travel at the end of entity indexreg
void setstartangle();      // anglereg = direction back out of the start of entity indexreg
void directionatpoint();   // anglereg = direction of entity indexreg at penpos
void findjointends();      // statusflag 0 and jointendflags when entitya meets entityb
bool endsmeet(float x1, float y1, float x2, float y2);
void jointcorner();        // leftangle, rightangle; turn sign in indexreg
void validatepathnums();   // keeps paths 1..firstnewpath; frees every other entity
void unsignpathnums();     // every path number made positive
void showsatisfactory();   // asks "Satisfactory"; answer in answerflag

}  // namespace cnc

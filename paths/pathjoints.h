#pragma once
// Directions of entities at their ends and at a point, the ends at which two entities of a
// chain meet, the corner angles on both sides of that joint, and path number upkeep.

#include <cstdint>

namespace cnc {

inline int16_t entitya = 0;          // first entity of a joint (the incoming one at a corner)
inline int16_t entityb = 0;          // second entity of a joint (the outgoing one)
inline int16_t jointendflags[2] = {};  // A meets with its start; B meets with its end
inline float leftangle = 0;          // angle of the joint on the left of travel, radians
inline float rightangle = 0;         // the same on the right; the two add up to 2 pi
inline float offsetdistance = 0;     // offset of the contour being built, mm (signed)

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

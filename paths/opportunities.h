#pragma once
// Opportunities between profiles: the search for short bridges between neighbouring contours
// (or from the plate edge), the list of those found, and the overcut loops the chosen ones get.

#include <cstdint>

#include "core/angles.h"
#include "core/drawing.h"

namespace cnc {

struct opportunityrow {
    int16_t entitya = 0;   // where the bridge leaves layer A
    int16_t entityb = 0;   // where it arrives on layer B
    float alonga = 0;      // distance along entity A from its start to the bridge end
    float alongb = 0;
    int16_t layera = 0;    // path numbers, 0 the plate edge
    int16_t layerb = 0;
    int16_t state = 0;     // 1 chosen for its path, 0 not, -2 dropped
    vector2 bridgepoint;   // where the cut leaves layer A, set by the loop
    int16_t edgeflag = 0;  // 1: from the plate edge but not from the edge start entity
    vector2 pointa;        // the bridge end on entity A as recorded
    bool operator==(const opportunityrow&) const = default;
};

void groupparts();                 // pathgroup of every path; groupcount; statusflag 1 when impossible
void addopportunities(int16_t mode);  // mode 1 for a group's base, 0 for a member; path bridgelayera
void loadpath(int16_t n);          // row n's bridge line: bridgestart, bridgeend, preg, bridgelinelength
void calcentitypoint(int16_t e);   // penpos = the point at dista along entity e
void tempentitypoint();            // the same on tempentity
void findbridges(int16_t skip);    // closest acceptable pair between layers A and B
void findpointbridge();            // the same from the start points of layer A from its start entity
void distancealong();              // dista = along pickedentity from its start to alongpoint
void addopportunity();             // the last search's pair appended unless its line touches
void clearopportunities();
void plotopportunity(int16_t n);
void plotopportunities();
void leadopportunity(int16_t n);   // overcut loop of row n, its bridge line loaded
void fitopportunity();             // workpoint moved along opportunityentity so the loop fits

// The first entity of DWG1 that a line held outside the table touches, 0 none; the table is
// never grown for the test, so a full table cannot make it read a real entity instead.
int16_t touchingrecord(const entityrecord& line, int16_t skip1, int16_t skip2);

// Shared by the opportunity files: points and distances along one line or arc.
vector2 opppointalong(const entityrecord& e, double s);
double oppdistancealong(const entityrecord& e, vector2 p);
bool opponentity(const entityrecord& e, vector2 p, double reach);
double oppentitylength(const entityrecord& e);

}  // namespace cnc

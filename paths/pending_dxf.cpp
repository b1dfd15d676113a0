// LEAST FORM, written by the DXF helper until path chaining is built: the path ends and the
// closure test the DXF writer's polyline layout asks for. The owner replaces this file (and
// drops the lines from exchange/dxfforeign.h).
#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "core/arcfit.h"
#include "core/entityneighbours.h"
#include "exchange/dxfforeign.h"
#include "paths/pathregisters.h"

namespace cnc {

int16_t pathfirst = 0;
int16_t pathlast = 0;
int16_t pathclosed = 0;

// First and last entity of path pathreg along its chain; both 0 when it has none.
void findpathends() {
    pathfirst = 0;
    pathlast = 0;
    const int16_t kept = curpath;
    curpath = pathreg;
    findpathfirst();
    curpath = kept;
    if (NL < 1 || NL > DWG1.NLS) return;
    pathfirst = NL;
    int16_t e = NL;
    for (int steps = 0; steps < DWG1.NLS; ++steps) {
        const int16_t next = DWG1.entities[e].next;
        if (next < 1 || next > DWG1.NLS || next == pathfirst) break;
        e = next;
    }
    pathlast = e;
}

// pathclosed: the end of pathlast meets the start of pathfirst within gaptolerance; a lead-in
// at the start is passed over and a lead-out at the end makes the path open.
void checkpathsjoin() {
    pathclosed = 0;
    if (pathfirst < 1 || pathfirst > DWG1.NLS || pathlast < 1 || pathlast > DWG1.NLS) return;
    const entityrecord& last = DWG1.entities[pathlast];
    if (last.role == 8) return;
    int16_t first = pathfirst;
    const entityrecord& f = DWG1.entities[first];
    if ((f.role == 1 || f.role == 2) && f.next >= 1 && f.next <= DWG1.NLS) first = f.next;
    const entityrecord& s = DWG1.entities[first];
    float gap;
    calcdist(last.x2 - s.x1, last.y2 - s.y1, gap);
    if (gap <= gaptolerance) pathclosed = 1;
}

}  // namespace cnc

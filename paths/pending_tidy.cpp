// LEAST FORM of the drawing tidy-up, until it is built: tidydrawing gives the erase mark to
// lines shorter than 1000 x tolerance and to texts that are empty or blank, then clears
// `cancelflag` and `quietflag`. It leaves out the removal of blocks, the marking-path count
// and path deletion, the tiny-arc and gap repairs, the duplicate and overlap scan, zero-length
// arcs and radii, far coordinates, arcs above the machine's maximum radius, its messages and
// the count of marked entities.
#include "paths/tidy.h"

#include "core/drawing.h"
#include "core/angles.h"
#include "core/registers.h"
#include "paths/pathregisters.h"

namespace cnc {

void tidydrawing() {
    cancelflag = 0;
    const float shortest = 1000 * tolerance;
    for (int i = 1; i <= DWG1.NLS && DWG1.entities.valid(i); ++i) {
        entityrecord& e = DWG1.entities[i];
        if (e.erasemark != 0) continue;
        if (e.kind == 1 && distanceof(e.x1, e.y1, e.x2, e.y2) < shortest) e.erasemark = 1;
        if (e.kind == 3 && e.text.find_first_not_of(' ') == std::string::npos) e.erasemark = 1;
    }
    cancelflag = 0;
    quietflag = 0;
}

}  // namespace cnc

#pragma once
// Path identification: loose entities chained into paths, the plate outline among them, kerf
// sides with the directions that go with them, tags, the corner at a path start, and the
// family that copies an entity's attributes onto a new entity.

#include <cstdint>

namespace cnc {


void identifypaths();      // new paths from the entities without one
void identifypartpaths();  // the same per placed part of a nest
void findunpathed();       // NL = next unpathed line or arc of the range; cancelflag 1 none
void findoutlinepath();    // removepathno, outlinepath: the plate outline among the new paths
void dropoutlinepath();    // removes path removepathno
void plateextents();       // platelength, platewidth from the boxes of the new paths
void setkerfsides();       // kerf side and direction of every new path
void applypathendgap();    // the tag of path curpath when tagmode asks for it
void shortenpathend();     // path of pickedentity stops taglength short
void getpathkerf();        // startcorner: corner between entitya and entityb on the kerf side
void pathstartcorner();    // getpathkerf for the corner at the start of the current path
void setpathentry();       // measured box, direction and label into path |curpath|
void clearpathmarks();     // paths above keptpathcount dropped; the path table made again
void defaultseparation();  // part separation 10 mm (12.7 in inch mode) when none is set
void checkpathop();        // answerflag: path curpath has a cutting process

// Attributes of entity pickedentity onto the newest entity (copyentityto: targetentity).
void copybevel();
void copyentitylinks();
void copyentityhead();
void copyentity();
void copyentityto();
bool copytonewest(bool nextlink);  // the attributes onto NLS; false when either is missing

}  // namespace cnc

#pragma once
// Entry points, lead ends and the order of a part's internal contours, changed by pointing in
// the working drawing while the toolbar offers accept and reject.

#include <cstdint>
#include <vector>

namespace cnc {

// The operator's entry moves in DWG1; cancelflag 1 when rejected, entrymovestate 0 after.
void moveentries();
// The free end of lead entity NL moved to a pointed position (lead marker 1 start, 2 end).
void moveleadend();
// Paths of DWG1 put in the chosen order of path numbers; entities follow their paths.
void reorderpaths(const std::vector<int16_t>& order);
// Path pth.curpath drawn in the highlight colour along its chain.
void highlightpath();
// Full circle indexreg restarted entrydistance along it from its old start.
void restartcircle();
// Angle of the unit vector in preg, in [0, 2 pi).
float unitangle();

// Rapid moves of the working nest, as the engine draws them.
void plotrapidtonext();                                // end of path curpath to the start of the next
void plotpartrapid(int16_t sequence, int16_t placement);  // into placement from the part cut before it

}  // namespace cnc

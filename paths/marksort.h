#pragma once
// Marking path sorting: the strokes of every marking path re-chained nearest-next from the
// lower left corner of the drawing.

namespace cnc {

void identifyandsort();  // marking paths 1..keptpathcount re-chained
void gatherchain();      // the chain of path curpath through NL; firstent, lastent

}  // namespace cnc

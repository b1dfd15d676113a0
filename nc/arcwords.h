#pragma once
// The centre words of an arc: its ends and its centre are each rounded to a word, and rounded
// apart they can leave the ends on two circles a word or two apart, which a controller refuses.

namespace cnc {

// The centre offset to write, seen from the written start, in mm. On entry (i, j) is the offset
// as the words round it on their own; (wi, wj) the exact one; (cx, cy) the written end seen from
// the written start; `word` one word in mm. The plain offset is kept while both ends lie within
// half a word of one circle about it; otherwise the word-grid point about the chord's bisector
// that puts them nearest one circle is taken, no more than a word from the bisector.
void evencentre(double& i, double& j, double wi, double wj, double cx, double cy, double word);

}  // namespace cnc

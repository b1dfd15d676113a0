#pragma once
// The words of an arc: its end and its centre are each rounded to a word, and rounded apart
// they can leave the ends on two circles a word or two apart, which a controller refuses.

namespace cnc {

// An arc's end and centre as written, each seen from the written start, in mm.
struct arcwords {
    double ex = 0, ey = 0, i = 0, j = 0;
};

// The end and centre to write. `plain` is what the words round to on their own; (wx, wy) the
// exact end and (wi, wj) the exact centre, seen from the written start; `word` one word in mm.
// The plain words are kept while both ends lie within half a word of one circle. Otherwise the
// word-grid points within half a word of the exact end and within a word of the chord's bisector
// and of the exact centre (two where no centre within one keeps the ends a word from one circle)
// are searched for the pair that puts both ends nearest one circle, the plain end kept where it
// serves as well; the end's difference waits in the caller's remainder. A full circle is kept as it is.
arcwords evenarc(const arcwords& plain, double wx, double wy, double wi, double wj, double word);

// An arc whose end must stay on the word (ex, ey), seen from the written start (a contour that
// closes on the word it began on): only the centre is chosen, the grid point within two words
// of the exact centre's place on the chord's bisector that puts both ends nearest one circle.
arcwords pinnedarc(const arcwords& plain, double ex, double ey, double wi, double wj, double word);

// The words of an arc of the cut under way: (endx, endy) is its exact end as the builder keeps
// the position. An end on a point the cut has already written (within a quarter word) takes
// that point's word, so a contour ends exactly where its words began; any other is evened.
arcwords arcwordsofcut(const arcwords& plain, double wx, double wy, double wi, double wj, double word, double endx, double endy);

// After each move: a rapid starts a new cut; the move's end and its written place are kept.
void notecutpoint();

}  // namespace cnc

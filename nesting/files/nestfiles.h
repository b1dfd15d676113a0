#pragma once
// The nest's files as the shared code sees them: the cut list and the nest layout file of the
// current nest, the number of nested parts, the current plate.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {


// Writes the cut list under `cutlistname` (mode 1); its path in `filenamereg`; statusflag 1 or
// cancelflag on failure.
void writecutlist(int16_t mode);
// Writes the nest layout file under `nestfilename` (".NST" added to a name without an
// extension); statusflag 1 when the name is refused or the file could not be written, the old
// file then kept.
void savenestfile();
// Makes the plate `currentplate` the one shown again.
void selectplate();
// Shows the preview of the current part in the parts list.
void previewpart();


}  // namespace cnc

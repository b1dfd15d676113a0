#pragma once
// The cut list of a nest (its parts, their options, the plate, the nest parameters and the
// changed leads and contour orders), opening it and adding part files, and NEST.DAT with the
// nest numbers. The writer `writecutlist` is declared in nesting/files/nestfiles.h, NEST.DAT's reader
// and writer and `nextnestnumber` in nesting/shell/neststartup.h.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// Reads `cutlistname` into the part table and the part store; with `plateswitch` 1 the
// header's plate is taken. Result in `statusflag` and `partcount`.
void readcutlist(int16_t plateswitch);
// Save (with `saveinplace` and a cut list name) or Save As, then `writecutlist`.
void cutlistsaveas(int16_t mode);
// The path settings file named after `filenamereg` (".PTH") becomes the current one when it
// exists; `filenamereg` is kept, `statusflag` 0.
void setpathfile();
// The paths of part `curpart` in DWG2 put in `order` (n part-relative path numbers, the
// unlisted ones around them); with `keepleads` the lead blocks stay with the position.
// `statusflag` 1 when the order names a path twice or one outside the part.
void applyinternalresequence(int16_t p, const std::vector<int16_t>& order, int16_t n, int16_t keepleads);

// Asks for a cut list and opens it; `statusflag` 1 when none was chosen.
void opencutlistdialog();
// Opens the cut list named in `cutlistname`; its folder becomes the working folder.
void opencutlist();
// Reads `cutlistname` (".LST" added when it has no extension) with its plate and shows it.
void loadcutlist();
// Asks for part files and adds each that passes the file-type test after part `partcount`.
void addpartfiles();
// `statusflag` 1 and a message when the file in `fullpathreg` is of the wrong type.
void checkpartfiletype();
// `filemask` by the input file type.
void partfilemasks();

// The nest name from `nestnumber`: the prefix and the number's digits.
void nestname();
// Empties the nest job's texts and clears its thickness, density, feed rate and kerf.
void clearnestdata();
// Where NEST.DAT lives: the machine's home folder when a machine list is in use, else `homedir`.
std::string nestdatpath();

// Plate list rows and the plate outline of a cut list's plate.
void addplaterow();
void loadplatefile();
void calcplatearea();

}  // namespace cnc

#pragma once
// The NC program store: the line store and plot state store, the program table with the NC
// program file commands, the program and part-file reader and the header keywords. The line
// store's `storeline`, `multi`, `readncheader` and `cleanheadercomment` are declared in
// nctools/nctoolsroutines.h.

#include <cstdint>
#include <string>

namespace cnc {

// Plot state store: 1 save the plotting state in `slot`, 2 restore it, 3 create, 6 free;
// 0 is refused with a message.
void neststor(int16_t function, int32_t slot);
// Opens `progname` as input file 1; `statusflag` 1 when it does not exist.
void openprogram();
// Reads `progname` into the line store (or, while a nest is held or for a part file, draws it
// into the plot state store).
void readprogram();
// Raises the line store's capacity to `lines` (at most linestorelimit); nothing is lost.
void sizelinestore(int32_t lines);
// NC File Edit: asks for the program, reads it and runs the editor on it.
void editncfile();
// Writes lines 1..nlines to `progname`, the old file kept as its ".BAK".
void saveprogram();
// The editor on the program in the store (a least form until the editor is built).
void nceditor();

// Base name of a program file: the path with the file name's extension cut off.
std::string programbasename(const std::string& name);

}  // namespace cnc

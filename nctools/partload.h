#pragma once
// Part files read for the nest and appended to the part store.

#include <cstdint>

namespace cnc {

// loadpartfile(mode) is declared with the other tools (nctoolsroutines.h).
void loadpartfornest(int16_t mode);  // loadpartfile, weld-preparation lines, then storepart
void storepart();                    // DWG1 appended as part partcount; DWG1 emptied
void storepartentities();            // DWG1 written back over part curpart when the counts match
void setcontourmarks();              // outline: 1 outer, 0 inner, -1 open or point, 2 weld line
void assigndefaultcuts();            // paths without a process get the inside or outside cut
void addweldprepoffsets();           // offset lines beside the bevelled edges
void igesnotimplemented();

}  // namespace cnc

#pragma once
// The plotting program's shell: its entry, its menus and its banner. Its start-up and the
// command entry's plotting-mode dispatch are declared with the nesting program's start-up
// (nesting/shell/neststartup.h), the commands the dispatch runs with their own folders:
// nctools/plotcommands.h, kerfremove in nc/ncroutines.h, boxnest in nesting/costing/nesttools.h.

#include <cstdint>
#include <string>

namespace cnc {

// The plotting program's entry: language tables, the window disabled, the start-up. The program
// ends when `quitrequest` is set on return; otherwise it lives on its window's events.
void plotmain();
// Profile > Box Nest disabled when the machine's dialect has no subroutines.
void setplotmenus();
// The banner shown at start without a hand-over.
std::string plotbanner();

}  // namespace cnc

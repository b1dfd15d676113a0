#pragma once
// The plotting program's shell: its entry, its start-up and the command entry's plotting-mode
// dispatch. The commands it runs are the NC tools' and the nest tools'.

#include <cstdint>
#include <string>

namespace cnc {

// The plotting program's entry: language tables, the window disabled, the start-up. The program
// ends when `quitrequest` is set on return; otherwise it lives on its window's events.
void plotmain();
// Start-up of the plotting mode; also run again after a language switch. `quitrequest` 1 asks
// the caller to end the program, `statusflag` nonzero when graphics output cannot be opened.
void plotstartup();
// The command pair run at once in plotting mode (menuselect records it first).
void plotdispatch(int16_t menu, int16_t item);
// Profile > Box Nest disabled when the machine's dialect has no subroutines.
void setplotmenus();
// The banner shown at start without a hand-over.
std::string plotbanner();

// Commands of the NC tools and the nest tools the dispatch runs.
void verifync();           // NC File Scan, Plot, Cost and List by `ncfileitem`
void reloadsetup();        // NC File Edit: the handed-over or a chosen file edited
void editncfile();         // a program read into the line store and edited
void ncutilities();        // NC Utilities item `pendingitem`
void checkinterference();  // NC collision check
void translatenc();        // batch translation: `translatedcount`, `translatefolder`
void kerfremove();         // an NC program written again without kerf offsets
void boxnest();            // one rectangular part in a grid: the program in `ncoutputname`

}  // namespace cnc

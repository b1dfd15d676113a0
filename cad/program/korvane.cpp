// korvane: the CAD/CAM program. The edition is chosen first: the desktop window when a display
// is named (or `--desktop` asks for it), the terminal otherwise (or with `--console`); then
// start-up, the command line and its batch work, and in the desktop the window until it is
// closed.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cad/cad.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "core/corestate.h"
#include "core/registers.h"
#include "platform/edition.h"
#include "platform/ui.h"
#include "ui/corehooks.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    // The edition word is the program's own, not part of the command line the program reads.
    cnc::Edition edition = cnc::editionword(argc, argv);
    const int first = edition.first;
    // The start-up answers these in the terminal, whatever the display.
    if (argc > first && cnc::whichcommonword(argv[first]) != cnc::commonword::none) {
        edition.desktop = false;
        edition.asked = true;
    }
    if (!cnc::installedition("korvane", edition, true, argv)) return 2;
    cnc::core.homedir = cnc::programfolder(argc > 0 ? argv[0] : nullptr);
    std::string line;
    for (int i = first; i < argc; ++i) {
        if (i > first) line += ' ';
        line += argv[i];
    }
    cnc::cad.commandline = line;
    try {
        cnc::Main();
    } catch (const cnc::ProgramEnd&) {
        return cnc::cad.exitstatus ? cnc::cad.exitstatus : 1;
    }
    if (cnc::cad.programend) return cnc::cad.exitstatus;
    if (edition.window) {
        // A drawing that did not load was said in the window; the session goes on from there.
        cnc::cad.exitstatus = 0;
        // The window stays until the program leaves by the Files menu's exit; the close box
        // runs that exit too, which may ask to save and stay.
        for (;;) {
            edition.window->run();
            if (cnc::cad.programend) break;
            cnc::ui().cancelclose();
            cnc::cad.mainmenu.queryclose();
            if (cnc::cad.programend) break;
            cnc::ui().cancelclose();
        }
        return cnc::cad.exitstatus;
    }
    // A drawing the command line named that did not load is a failed start, not a ready one.
    if (cnc::cad.exitstatus == 0) std::puts("korvane: ready; the terminal edition has no work to wait for.");
    return cnc::cad.exitstatus;
}

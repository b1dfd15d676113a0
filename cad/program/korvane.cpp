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
#include "cad/mainmenu.h"
#include "core/registers.h"
#include "platform/console/console.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#if CNC_DESKTOP
#include "platform/desktop/desktop.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ui/corehooks.h"
#endif

namespace {

enum class Edition { Console, Desktop };

}  // namespace

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    // The edition word is the program's own, not part of the command line the program reads.
    Edition edition = Edition::Console;
    bool asked = false;
    int first = 1;
    if (argc > 1 && (std::strcmp(argv[1], "--desktop") == 0 || std::strcmp(argv[1], "--console") == 0)) {
        edition = std::strcmp(argv[1], "--desktop") == 0 ? Edition::Desktop : Edition::Console;
        asked = true;
        first = 2;
    }
    // The start-up answers these in the terminal, whatever the display.
    if (argc > first && (std::strcmp(argv[first], "--help") == 0 || std::strcmp(argv[first], "-h") == 0 ||
                         std::strcmp(argv[first], "--version") == 0)) {
        edition = Edition::Console;
        asked = true;
    }
#if CNC_DESKTOP
    if (!asked && cnc::desktopavailable()) edition = Edition::Desktop;
    if (edition == Edition::Desktop) {
        int qtargc = 1;
        if (!cnc::installdesktop(qtargc, argv)) {
            std::fputs("korvane: no display to open the desktop window on (set DISPLAY or use --console)\n", stderr);
            return 2;
        }
    } else {
        cnc::installconsole();
    }
#else
    if (edition == Edition::Desktop) {
        std::fputs("korvane: this build has no desktop edition (use --console)\n", stderr);
        return 2;
    }
    (void)asked;
    cnc::installconsole();
#endif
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
#if CNC_DESKTOP
    if (edition == Edition::Desktop) {
        // A drawing that did not load was said in the window; the session goes on from there.
        cnc::cad.exitstatus = 0;
        // The window stays until the program leaves by the Files menu's exit; the close box
        // runs that exit too, which may ask to save and stay.
        for (;;) {
            cnc::rundesktop();
            if (cnc::cad.programend) break;
            cnc::ui().cancelclose();
            cnc::cad.mainmenu.queryclose();
            if (cnc::cad.programend) break;
            cnc::ui().cancelclose();
        }
        return cnc::cad.exitstatus;
    }
#endif
    std::puts("korvane: ready; the terminal edition has no work to wait for.");
    // A drawing the command line named that did not load is a failed start.
    return cnc::cad.exitstatus;
}

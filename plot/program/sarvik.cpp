// sarvik: the plotting program. The edition is chosen first: the desktop window when a display
// is named (or `--desktop` asks for it), the terminal otherwise (or with `--console`); then the
// start-up, which verifies a program another one handed over. The desktop edition then lives on
// its window until NC File > Exit or the close box. Exit 0 when the program ended as asked, 1
// when it could not start (the cause printed). `PLOT` draws an NC program to a PNG picture in
// the terminal: exit 0 when the picture was written, 1 when nothing was.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nctools/ncverify.h"
#include "nesting/shell/nestmenus.h"
#include "nctools/translate.h"
#include "nctools/nceditor.h"
#include "platform/console/console.h"
#include "platform/edition.h"
#include "platform/ui.h"
#include "plot/plotshell.h"
#include "ui/corehooks.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace {

int usage() {
    std::fputs("usage: sarvik [--console|--desktop] [PLOT <NC file> <PNG file> [width height] | TRANSLATE <file.TRN> [--material NAME] [--thickness VALUE] [NC files]]\n",
               stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    cnc::Edition edition = cnc::editionword(argc, argv);
    const int first = edition.first;
    // A plot to a picture needs no window: it runs in the terminal edition whichever was asked.
    if (argc > first && std::strcmp(argv[first], "PLOT") == 0) {
        if (edition.asked && edition.desktop) return usage();
        cnc::installconsole();
        cnc::core.homedir = cnc::programfolder(argc > 0 ? argv[0] : nullptr);
        const std::vector<std::string> args(argv + first + 1, argv + argc);
        std::string report;
        int status = 1;
        try {
            status = cnc::plotconsole(args, report);
        } catch (const cnc::ProgramEnd&) {
            report = "sarvik: the plot was abandoned; nothing written\n";
            status = 1;
        }
        // Status 2: the picture and its totals are written, the causes went to the error stream.
        std::fputs(report.c_str(), status == 1 ? stderr : stdout);
        return status;
    }
    // The hand-over comes by the CHAIN file, never by the command line; the one command the
    // line takes is a translation, run unattended after the start-up.
    std::vector<std::string> translation;
    if (argc > first) {
        if (std::strcmp(argv[first], "TRANSLATE") != 0 || argc < first + 2) return usage();
        for (int i = first + 1; i < argc; ++i) translation.emplace_back(argv[i]);
    }
    if (!cnc::installedition("sarvik", edition, translation.empty(), argv)) return 2;
    // The NC editor's program text stands in columns.
    if (edition.window) cnc::seteditorcanvas(&edition.window->fixedcanvas());
    cnc::core.homedir = cnc::programfolder(argc > 0 ? argv[0] : nullptr);
    try {
        cnc::plotmain();
    } catch (const cnc::ProgramEnd&) {
        return 1;
    }
    if (!translation.empty()) {
        if (cnc::nest.quitrequest != 0 && cnc::core.statusflag != 0) {
            std::fputs("sarvik: graphics output cannot be opened\n", stderr);
            return 1;
        }
        return cnc::translateconsole(translation);
    }
    if (cnc::nest.quitrequest != 0) {
        if (cnc::core.statusflag != 0) std::fputs("sarvik: graphics output cannot be opened\n", stderr);
        return cnc::core.statusflag != 0 ? 1 : 0;
    }
    if (edition.window) {
        // The close box asks NC File > Exit, which the NC editor refuses while it is open.
        for (;;) {
            edition.window->run();
            if (cnc::nest.quitrequest != 0) break;
            cnc::ui().cancelclose();
            cnc::nest.mainmenu.queryunload(0);
            if (cnc::nest.quitrequest != 0) break;
            cnc::ui().cancelclose();
        }
        return 0;
    }
    std::puts("sarvik: ready; the terminal edition has no work to wait for.");
    return 0;
}

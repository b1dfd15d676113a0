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
#include "nesting/shell/shellstate.h"

namespace {

std::vector<std::string> sarvikusage() {
    const std::string nc = cnc::msg(72, 123, "NC file"), png = cnc::msg(72, 124, "PNG file"), trn = cnc::msg(72, 125, "file.TRN");
    const std::string plot = "PLOT " + nc + " " + png + " [width height]";
    const std::string translate = "TRANSLATE " + trn + " [--material NAME] [--thickness VALUE] [" + nc + "s]";
    return cnc::usagetext("sarvik [--console | --desktop] [" + plot + " | " + translate + "]",
                          {{plot, ""},
                           {"", cnc::msg(72, 126, "draw the NC program as a PNG picture (1024 x 768 unless given), then end")},
                           {translate, ""},
                           {"", cnc::msg(72, 127, "translate the NC files, or every program of the input folder, from the input")},
                           {"", cnc::msg(72, 128, "machine to the output machine of the translation file, then end; exit status")},
                           {"", cnc::msg(72, 129, "0 all written, 2 some skipped, 1 none")}});
}

// The common words and a word the program does not take are answered in the terminal, in the
// language chosen, before anything starts.
int answersarvikword(cnc::commonword word, char** argv) {
    cnc::installconsole();
    cnc::core.homedir = cnc::programfolder(argv[0]);
    try {
        cnc::initlanguage();
    } catch (const cnc::ProgramEnd&) {
        // The built-in English texts serve.
    }
    return cnc::answercommonword(word, "sarvik 7.0.0", sarvikusage());
}

int usage(char** argv) { return answersarvikword(cnc::commonword::unknown, argv); }

}  // namespace

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    cnc::Edition edition = cnc::editionword(argc, argv);
    const int first = edition.first;
    if (argc > first && cnc::whichcommonword(argv[first]) != cnc::commonword::none)
        return answersarvikword(cnc::whichcommonword(argv[first]), argv);
    // A plot to a picture needs no window: it runs in the terminal edition whichever was asked.
    if (argc > first && std::strcmp(argv[first], "PLOT") == 0) {
        if (edition.asked && edition.desktop) return usage(argv);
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
        if (std::strcmp(argv[first], "TRANSLATE") != 0 || argc < first + 2) return usage(argv);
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
            cnc::nestshell.mainmenu.queryunload(0);
            if (cnc::nest.quitrequest != 0) break;
            cnc::ui().cancelclose();
        }
        return 0;
    }
    std::puts("sarvik: ready; the terminal edition has no work to wait for.");
    return 0;
}

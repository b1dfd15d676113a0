// lumetra: the nesting program. The edition is chosen first: the desktop window when a display
// is named (or `--desktop` asks for it), the terminal otherwise (or with `--console`); then the
// start-up and the main loop. `NEST <cut list>` stands for the CAD program's hand-over of a cut
// list: it is nested and every plate written unattended. Exit 0 all done, 2 some parts skipped or
// a plate not written, 1 nothing produced (the cause printed).
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/output/nestoutput.h"
#include "nesting/shell/neststartup.h"
#include "nctools/nceditor.h"
#include "platform/console/console.h"
#include "platform/edition.h"
#include "ui/corehooks.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace {

std::vector<std::string> lumetrausage() {
    const std::string list = cnc::msg(72, 120, "cut list");
    return cnc::usagetext("lumetra [--console | --desktop] [NEST " + list + "]",
                          {{"NEST " + list, cnc::msg(72, 121, "nest the cut list's parts and write every plate's NC program, then end;")},
                           {"", cnc::msg(72, 122, "exit status 0 all nested and written, 2 some left or not written, 1 none")}});
}

// The common words and a word the program does not take are answered in the terminal, in the
// language chosen, before anything starts.
int answerlumetraword(cnc::commonword word, char** argv) {
    cnc::installconsole();
    cnc::core.homedir = cnc::programfolder(argv[0]);
    try {
        cnc::initlanguage();
    } catch (const cnc::ProgramEnd&) {
        // The built-in English texts serve.
    }
    const std::string version = "lumetra " + cnc::inttext(cnc::programmajorversion) + "." + cnc::inttext(cnc::programminorversion);
    return cnc::answercommonword(word, version, lumetrausage());
}

}  // namespace

int main(int argc, char** argv) {
    cnc::connectcorehooks();
    cnc::Edition edition = cnc::editionword(argc, argv);
    const int first = edition.first;
    if (argc > first && cnc::whichcommonword(argv[first]) != cnc::commonword::none)
        return answerlumetraword(cnc::whichcommonword(argv[first]), argv);
    std::string cutlist;
    if (argc > first) {
        if (std::strcmp(argv[first], "NEST") != 0 || argc != first + 2) return answerlumetraword(cnc::commonword::unknown, argv);
        cutlist = argv[first + 1];
    }
    // A handed-over list is nested unattended, in the terminal unless the window was asked for.
    if (!cnc::installedition("lumetra", edition, cutlist.empty(), argv)) return 2;
    // The NC editor's program text stands in columns.
    if (edition.window) cnc::seteditorcanvas(&edition.window->fixedcanvas());
    cnc::core.homedir = cnc::programfolder(argc > 0 ? argv[0] : nullptr);
    if (!cutlist.empty()) {
        std::error_code ec;
        // A relative name is the current folder's, bare or not.
        const std::filesystem::path list = std::filesystem::absolute(cutlist, ec);
        if (std::filesystem::is_directory(list, ec)) {
            std::fprintf(stderr, "lumetra: %s is a folder, not a cut list\n", cutlist.c_str());
            return 1;
        }
        if (!std::filesystem::is_regular_file(list, ec)) {
            std::fprintf(stderr, "lumetra: cut list %s not found\n", cutlist.c_str());
            return 1;
        }
        // The hand-over's two fields: a cut list of NC parts, opened by the main loop.
        cnc::settings.inputfiletype = 0;
        cnc::nest.cutlistname = list.string();
    }
    try {
        cnc::nestprogramentry();
    } catch (const cnc::ProgramEnd&) {
        return 1;
    }
    // The handed-over list is nested and written after the start-up, unattended.
    if (!cutlist.empty()) return cnc::nestbatch(cnc::nest.cutlistname);
    return 0;
}

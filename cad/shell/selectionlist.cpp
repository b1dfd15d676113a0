/*
 * Turns a comma-separated list file into numbered records, cleaning each name of padding and
 * quotes on the way, and separately asks for an output folder through the shared chooser state in
 * core and uis.
 */
#include "cad/shell/selectionlist.h"

#include <fstream>

#include "core/corestate.h"
#include "core/numbers.h"
#include "core/filenames.h"
#include "ui/filehelpers.h"
#include "ui/folderpaths.h"
#include "ui/uistate.h"

namespace cnc {

std::string unquotedfield(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    // The length test keeps a lone quote from being taken as a pair; blanks inside the quotes
    // stay.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

std::vector<selectionrecord> readselectionlist(const std::string& path) {
    std::vector<selectionrecord> records;
    std::ifstream in(resolvefilename(path), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first comma splits, so 3,"A,B" gives number 3 and name A,B.
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        selectionrecord r;
        r.number = static_cast<int16_t>(val(line.substr(0, comma)));
        r.name = unquotedfield(line.substr(comma + 1));
        if (!r.name.empty()) records.push_back(r);
    }
    return records;
}

bool chooseoutputfolder(const std::string& prompt, std::string& folder) {
    const std::string keptworkdir = core.workdir;
    // The chooser's start folder is lent through workdir and put back even when cancelled.
    core.workdir = folder;
    core.qntext = prompt;
    uis.choosermode = 2;
    getfilename();
    uis.choosermode = 0;
    core.workdir = keptworkdir;
    if (core.cancelflag) {
        core.cancelflag = 0;
        return false;
    }
    folder = withseparator(uis.chosendir);
    return true;
}

}  // namespace cnc

// The translation file: machines, folders and the process map of an NC translation, three
// comma lines.
#include <cerrno>
#include <algorithm>
#include <fstream>
#include <string>

#include "core/corestate.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

constexpr int16_t mapcapacity = 25;

std::size_t namestart(const std::string& name) {
    const std::size_t sep = name.find_last_of("/\\:");
    return sep == std::string::npos ? 0 : sep + 1;
}

int16_t wholevalue(const std::string& text) {
    bool ok = true;
    const int16_t v = cint16(val(text), &ok);
    return ok ? v : int16_t{0};
}

bool commaoutsidequotes(const std::string& line) {
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) return true;
    }
    return false;
}

}  // namespace

std::string transfilename(const std::string& name) {
    const std::size_t start = namestart(name);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < start) return name + ".TRN";
    if (name.find(".TRN", start) != std::string::npos) return name;
    return name.substr(0, dot) + ".TRN";
}

void readtransfile() {
    if (core.filenamereg.empty()) return;
    core.filenamereg = transfilename(core.filenamereg);
    nctools.transmapset = 0;
    checkfile();
    if (core.statusflag || !fileexists(core.filenamereg)) {
        core.statusflag = 1;
        return;
    }
    core.qntext = std::string("Loading ") + core.filenamereg;
    qn(5);
    std::ifstream in;
    if (!openinput(in, core.filenamereg)) {
        core.statusflag = 1;
        return;
    }
    std::string text;
    for (int lineno = 1; lineno <= 3 && readtextline(in, text); ++lineno) {
        core.qntext = text;
        analyse();
        const int16_t count = core.fieldcount;
        if (lineno == 1) {
            nctools.transinmachine = wholevalue(field(1));
            nctools.transoutmachine = wholevalue(field(2));
        } else if (lineno == 2) {
            // The field list drops an empty last field: a comma still means the line holds
            // both folders, as the writer puts them, the output folder empty.
            if (count > 1 || (count == 1 && commaoutsidequotes(text))) {
                if (!field(1).empty()) nctools.transinpath = field(1);
                if (!field(2).empty()) nctools.transoutpath = field(2);
            }
        } else {
            // Values past the map's capacity are ignored.
            for (int j = 1; j <= std::min<int>(count, mapcapacity); ++j) nctools.transmap[static_cast<std::size_t>(j)] = wholevalue(field(j));
            const int n = std::clamp<int>(nc.processcount, 0, mapcapacity);
            for (int k = 1; k <= n; ++k)
                if (nctools.transmap[static_cast<std::size_t>(k)] != 0) nctools.transmapset = 1;
            if (count >= 1 && nctools.transmapset == 0) {
                for (int k = 1; k <= n; ++k) nctools.transmap[static_cast<std::size_t>(k)] = static_cast<int16_t>(k);
                nctools.transmapset = 1;
            }
        }
    }
    core.statusflag = 0;
}

void loaddefaulttransfile() {
    core.filenamereg = core.homedir + "ZUDOZEZU.TRN";
    readtransfile();
}

void writetransfile() {
    core.statusflag = 0;
    if (nctools.transoutmachine == 0) return;
    std::string name = core.fullpathreg.empty() ? std::string("ZUDOZEZU") : core.fullpathreg;
    name = transfilename(name);
    if (name.find_first_of("/\\:") == std::string::npos) name = core.homedir + name;
    std::string text = inttext(nctools.transinmachine) + "," + inttext(nctools.transoutmachine) + "\r\n";
    text += "\"" + nctools.transinpath + "\",\"" + nctools.transoutpath + "\"\r\n";
    const int rows = std::clamp<int>(std::max(nctools.transincount, nctools.transoutcount), 0, mapcapacity);
    for (int r = 1; r <= rows; ++r) {
        if (r > 1) text += ",";
        text += strsingle(static_cast<float>(nctools.transmap[static_cast<std::size_t>(r)]));
    }
    text += "\r\n";
    if (!writefileatomic(name, text)) {
        core.qntext = std::string("Cannot write ") + name + writefailure(errno);
        qn(7);
        core.statusflag = 1;
    }
}

}  // namespace cnc

// The terminal command TRANSLATE: the machines, folders and process map come from a translation
// file; the programs are the ones named, or every program of the input folder with the input
// machine's extension. One line per program says what became of it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "config/machines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"

namespace cnc {

namespace fs = std::filesystem;

namespace {

int fail(const std::string& text) {
    std::fprintf(stderr, "sarvik: %s\n", text.c_str());
    return 1;
}

bool hasfolderpart(const std::string& name) { return name.find('/') != std::string::npos; }

}  // namespace

int translateconsole(const std::vector<std::string>& given) {
    // "--material NAME" and "--thickness VALUE" answer the material check of the controls that
    // need one, for programs that carry neither: no one is there to be asked.
    std::vector<std::string> args;
    nctools.transmaterial.clear();
    nctools.transthickness = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const bool material = given[i] == "--material", thickness = given[i] == "--thickness";
        if (!material && !thickness) {
            args.push_back(given[i]);
            continue;
        }
        if (i + 1 >= given.size()) return fail(given[i] + " needs a value");
        const std::string value = given[++i];
        if (material) {
            nctools.transmaterial = value;
            continue;
        }
        const double t = val(value);
        if (!(t > 0) || t > 10000) return fail("thickness \"" + value + "\" is not a plate thickness");
        nctools.transthickness = static_cast<float>(t);
    }
    if (args.empty()) return fail("TRANSLATE needs a translation file");
    if (settings.machinecount <= 0) readmachines();
    core.statusflag = 0;
    if (settings.machinecount <= 0) return fail("no machine list (MACHINES.DAT) in " + core.homedir);
    std::string trn = args[0];
    if (!hasfolderpart(trn)) trn = core.homedir + trn;
    trn = transfilename(trn);
    std::error_code ec;
    if (!fs::is_regular_file(trn, ec)) return fail("translation file " + trn + " not found");
    core.filenamereg = trn;
    readtransfile();
    if (core.statusflag) return fail("translation file " + trn + " cannot be read");
    for (const int16_t m : {nctools.transinmachine, nctools.transoutmachine})
        if (m < 1 || m > settings.machinecount) return fail("machine " + inttext(m) + " of " + trn + " is not in the machine list");
    if (nctools.transoutpath.empty() || !fs::is_directory(nctools.transoutpath, ec))
        return fail("output folder \"" + nctools.transoutpath + "\" not found");
    settings.currentmachine = nctools.transinmachine;
    selectncmachine();
    setcontrol();
    std::string infolder = nctools.transinpath;
    if (!infolder.empty() && infolder.back() != '/') infolder += '/';
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) names.push_back(hasfolderpart(args[i]) ? args[i] : infolder + args[i]);
    if (args.size() == 1) {
        if (infolder.empty() || !fs::is_directory(infolder, ec)) return fail("input folder \"" + nctools.transinpath + "\" not found");
        const std::string ext = uppertext(settings.ncextension);
        for (const auto& entry : fs::directory_iterator(infolder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string e = entry.path().extension().string();
            if (!e.empty()) e.erase(0, 1);
            if (uppertext(e) == ext) names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
    }
    if (names.empty()) return fail("no NC files to translate in \"" + nctools.transinpath + "\"");
    const std::vector<translationoutcome> outcomes = translatefiles(names);
    int written = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const translationoutcome& o = outcomes[i];
        if (!o.written.empty()) {
            ++written;
            std::printf("translated %s -> %s\n", names[i].c_str(), o.written.c_str());
            if (!o.note.empty()) std::fputs(("  " + names[i] + ": " + o.note + "\n").c_str(), stdout);
        } else {
            std::fprintf(stderr, "skipped %s: %s\n", names[i].c_str(), o.cause.c_str());
        }
    }
    std::printf("%d of %d files translated\n", written, static_cast<int>(names.size()));
    std::fflush(stdout);
    if (written == 0) return 1;
    return written == static_cast<int>(names.size()) ? 0 : 2;
}

}  // namespace cnc

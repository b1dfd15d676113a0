// libFuzzer target for the translation file: every input is read as a .TRN file, written back
// and read again, the same machines, folders and process map.
#include <array>

#include "fuzzsupport.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"
#include "ui/corehooks.h"

namespace {

struct transrecord {
    int16_t in = 0, out = 0, mapset = 0;
    std::string inpath, outpath;
    std::array<int16_t, 26> map{};
};

void cleartrans() {
    using namespace cnc;
    nctools.transinmachine = nctools.transoutmachine = 0;
    nctools.transinpath.clear();
    nctools.transoutpath.clear();
    for (std::size_t k = 0; k < 26; ++k) nctools.transmap[k] = 0;
    nctools.transmapset = 0;
}

transrecord transheld() {
    using namespace cnc;
    transrecord r;
    r.in = nctools.transinmachine, r.out = nctools.transoutmachine, r.mapset = nctools.transmapset;
    r.inpath = nctools.transinpath, r.outpath = nctools.transoutpath;
    for (std::size_t k = 0; k < 26; ++k) r.map[k] = nctools.transmap[k];
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("FUZZ.TRN", fuzzsupport::text(data, size)).empty()) return 0;
    nc.processcount = 6;
    cleartrans();
    core.filenamereg = fuzzsupport::folder() + "FUZZ.TRN";
    readtransfile();
    if (core.statusflag != 0) return 0;
    const transrecord first = transheld();
    if (first.out == 0) return 0;  // nothing is written without an output machine
    nctools.transincount = nctools.transoutcount = 25;
    core.fullpathreg = fuzzsupport::folder() + "BACK";
    writetransfile();
    if (core.statusflag != 0) return 0;
    cleartrans();
    core.filenamereg = fuzzsupport::folder() + "BACK.TRN";
    readtransfile();
    const transrecord again = transheld();
    fuzzsupport::same("machines", first.in * 65536 + first.out, again.in * 65536 + again.out);
    fuzzsupport::same("input folder", first.inpath, again.inpath);
    fuzzsupport::same("output folder", first.outpath, again.outpath);
    // Without a map line none is written back as one: the map read is then the plain one.
    if (first.mapset) {
        fuzzsupport::same("map set", first.mapset, again.mapset);
        for (std::size_t k = 1; k <= 25; ++k) fuzzsupport::same("process map", first.map[k], again.map[k]);
    }
    return 0;
}

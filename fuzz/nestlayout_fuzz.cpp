// libFuzzer target for the NST layout file: the input is a layout, then (after "=====" lines)
// the part files P.CAM and Q.DXF it may name beside A.DXF and B.DXF. A layout read whole is
// written, read and written again: the two layouts written are the same past their header
// (which holds the date and time).
#include <sstream>

#include "core/filenames.h"
#include "fuzznest.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/engine/nestrun.h"
#include "nesting/files/nestfiles.h"
#include "nesting/files/nestlayout.h"
#include "ui/corehooks.h"

namespace {

void clearlayout() {
    using namespace cnc;
    fuzznest::clearparts();
    resetnest();
    initnestarrays(2);
    nest.nestfilelist.assign(1, std::string());
    nest.nestfilecount = 0;
}

std::vector<std::string> layoutlines(const std::string& path) {
    std::string text;
    cnc::readwholefile(path, text);
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string line;
    while (cnc::readtextline(in, line)) v.push_back(line);
    return v;
}

// A placement names its part by file and by its number in the part store; the store is
// filled in the order the parts are first met, so a layout read back may number them anew.
std::string withoutpartnumber(const std::string& line) {
    std::vector<std::string> f(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) f.emplace_back();
        else f.back() += c;
    }
    if (f.size() != 7 || !f[3].empty() || f[4].empty() || f[4][0] != '"') return line;
    f[5] = "#";
    std::string out;
    for (const std::string& x : f) out += (out.empty() && &x == &f[0] ? "" : ",") + x;
    return out;
}

bool readlayout(const std::string& path) {
    using namespace cnc;
    clearlayout();
    nest.nestfilename = path;
    readnestfile();
    return core.statusflag == 0;
}

bool writelayout(const std::string& path) {
    using namespace cnc;
    nest.nestfilename = path;
    nest.cutlistname = fuzzsupport::folder() + "JOB.LST";
    savenestfile();
    return core.statusflag == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    std::vector<std::string> files;
    if (!fuzznest::begin(fuzzsupport::text(data, size), files)) return 0;
    const std::string given = fuzzsupport::put("LAYOUT.NST", files[0]);
    if (given.empty()) return 0;
    if (!readlayout(given) || nest.nplates < 1 || eng.partcount < 1) return 0;
    const std::string one = fuzzsupport::folder() + "ONE.NST", two = fuzzsupport::folder() + "TWO.NST";
    if (!writelayout(one)) return 0;
    if (!readlayout(one)) fuzzsupport::fail("a layout written cannot be read back");
    // Plates of no placements name no parts: such a layout is not written again.
    if (eng.partcount <= 0 && nest.nestfilecount <= 0) return 0;
    if (!writelayout(two)) fuzzsupport::fail("a layout read back cannot be written");
    const std::vector<std::string> a = layoutlines(one), b = layoutlines(two);
    fuzzsupport::same("layout line count", a.size(), b.size());
    for (std::size_t i = 1; i < a.size(); ++i)
        if (withoutpartnumber(a[i]) != withoutpartnumber(b[i])) fuzzsupport::fail("round trip: layout line " + std::to_string(i + 1) + " read back differs: " + a[i] + " | " + b[i]);
    return 0;
}

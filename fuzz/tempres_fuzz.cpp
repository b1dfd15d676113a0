// libFuzzer target for TEMP.RES, the costing inputs kept between runs: every input is read,
// written back and read again, the same texts in the same rows.
#include <algorithm>

#include "config/configstate.h"
#include "fuzzsupport.h"
#include "nesting/costing/costing.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "nc/ncstate.h"
#include "ui/corehooks.h"

namespace {

struct tempresrecord {
    std::string thickness, text3, handling, price, rate;
    int16_t materialrow = 0;
    std::vector<std::vector<std::string>> cells;
};

void cleartempres() {
    using namespace cnc;
    costingform& f = nestcosting.cycle;
    f.thickness.settext("");
    f.Text3.settext("");
    for (auto& t : f.Text1) t.settext("");
    costingtext::setgridrows(f.gcosting, 1);
    for (auto& c : f.gcosting.cells[0]) c.text.clear();
    cfg.materialrow = 0;
}

tempresrecord tempresheld() {
    using namespace cnc;
    const costingform& f = nestcosting.cycle;
    tempresrecord r;
    r.thickness = f.thickness.text, r.text3 = f.Text3.text;
    r.handling = f.Text1[2].text, r.price = f.Text1[0].text, r.rate = f.Text1[1].text;
    r.materialrow = cfg.materialrow;
    for (const auto& line : f.gcosting.cells) {
        r.cells.emplace_back();
        for (const auto& c : line) r.cells.back().push_back(c.text);
    }
    return r;
}

// The writer drops a double quote from a text: it would end the text early when read back.
std::string tempresunquoted(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("TEMP.RES", fuzzsupport::text(data, size)).empty()) return 0;
    // A few materials and processes, so that rows and the material row can be restored.
    cfg.materialcount = 3;
    nc.processcount = 4;
    cleartempres();
    readtempres();
    const tempresrecord first = tempresheld();
    // The rows the read restored: the count written is the count of process rows.
    const int rows = static_cast<int>(first.cells.size());
    if (rows < 4) return 0;
    nestcosting.costopcount = static_cast<int16_t>(rows - 3);
    writetempres();
    if (core.statusflag != 0) return 0;
    cleartempres();
    readtempres();
    const tempresrecord again = tempresheld();
    using fuzzsupport::same;
    same("thickness", tempresunquoted(first.thickness), again.thickness);
    same("material row", first.materialrow, again.materialrow);
    same("Text3", tempresunquoted(first.text3), again.text3);
    same("handling", tempresunquoted(first.handling), again.handling);
    same("material price", tempresunquoted(first.price), again.price);
    same("machine rate", tempresunquoted(first.rate), again.rate);
    same("rows", first.cells.size(), again.cells.size());
    for (int r = 1; r <= rows - 2; ++r)
        for (int c : {2, 4, 5}) same("row text", tempresunquoted(first.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]), again.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return 0;
}

// TEMP.RES: the operator's inputs of the last costing, comma-separated records with texts in
// double quotes. Values go back by grid row position, not by process.
#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/filenames.h"
#include "core/numbers.h"
#include "nesting/costing/costing.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"

namespace cnc {

namespace {

// The fields of the file in order, records and commas alike separating them.
std::vector<std::string> tempresfields(const std::string& content) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = content.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && blank(content[i])) ++i;
        if (i >= n) break;
        if (content[i] == '\r' || content[i] == '\n') {
            ++i;
            continue;
        }
        std::string field;
        if (content[i] == '"') {
            const std::size_t close = content.find('"', i + 1);
            // An unclosed quote: the file was cut short inside the text.
            if (close == std::string::npos) break;
            field = content.substr(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && content[i] != ',' && content[i] != '\r' && content[i] != '\n') ++i;
        } else {
            const std::size_t start = i;
            while (i < n && content[i] != ',' && content[i] != '\r' && content[i] != '\n') ++i;
            field = content.substr(start, i - start);
            while (!field.empty() && blank(field.back())) field.pop_back();
        }
        if (i < n && content[i] == ',') ++i;
        out.push_back(field);
    }
    return out;
}

// A whole count from 0 to `limit`, false for anything else.
bool countfield(const std::string& text, int limit, int& count) {
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return false;
    const char c = text[a];
    if (!(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    const double v = val(text);
    if (!std::isfinite(v) || v < 0 || v > limit || v != std::floor(v)) return false;
    count = static_cast<int>(v);
    return true;
}

std::string quoted(const std::string& text) {
    std::string s;
    // A quote inside would end the text early when the file is read back.
    for (char c : text)
        if (c != '"') s += c;
    return "\"" + s + "\"";
}

}  // namespace

void readtempres() {
    costingform& f = nestcosting.cycle;
    std::string content;
    if (!readwholefile(core.homedir + "TEMP.RES", content)) return;
    const std::vector<std::string> fields = tempresfields(content);
    std::size_t k = 0;
    auto next = [&](std::string& out) {
        if (k >= fields.size()) return false;
        out = fields[k++];
        return true;
    };
    std::string s;
    if (!next(s)) return;
    f.thickness.settext(s);
    if (!next(s)) return;
    if (cfg.materialrow < 1) {
        int row = 0;
        cfg.materialrow = static_cast<int16_t>(countfield(s, std::min<int>(cfg.materialcount, materialcapacity), row) ? row : 0);
    } else {
        f.loadmat();
    }
    if (!next(s)) return;
    f.Text3.settext(s);
    if (!next(s)) return;
    f.Text1[2].settext(s);
    if (!next(s)) return;
    f.Text1[0].settext(s);
    if (!next(s)) return;
    f.Text1[1].settext(s);
    if (!next(s)) return;
    // Past the run's process totals no row can be restored.
    const int limit = static_cast<int>(std::size(nctools.processlengths)) - 1;
    int n = 0;
    if (!countfield(s, limit, n)) return;
    if (n == 0) n = costingtext::processlimit();
    if (k >= fields.size()) return;
    costingtext::setgridrows(f.gcosting, n + 3);
    for (int r = 1; r <= n + 1; ++r) {
        for (int c : {2, 4, 5}) {
            if (!next(s)) return;
            f.gcosting.cell(r, c) = s;
        }
    }
}

void writetempres() {
    const costingform& f = nestcosting.cycle;
    std::string out = quoted(f.thickness.text) + "," + inttext(cfg.materialrow) + "," + quoted(f.Text3.text) + "," +
                      quoted(f.Text1[2].text) + "," + quoted(f.Text1[0].text) + "," + quoted(f.Text1[1].text) + "\r\n";
    const int n = nestcosting.costopcount;
    out += inttext(n) + "\r\n";
    GridControl g = f.gcosting;
    for (int r = 1; r <= n + 1; ++r)
        for (int c : {2, 4, 5}) out += quoted(g.cell(r, c)) + "\r\n";
    core.statusflag = writefileatomic(core.homedir + "TEMP.RES", out) ? 0 : 1;
}

}  // namespace cnc

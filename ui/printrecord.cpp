// The print component as the printed lists drive it: it lays paragraphs, rules and tables out
// on pages and records the document instead of painting it, so the preview shows the record
// and a test reads it. Tables continue on new pages row by row; the footer is rendered per
// page when the document ends.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/numbers.h"
#include "ui/printpreview.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double twipsperinch = 1440, twipspermm = 1440 / 25.4;

// Cells past a table's end are read as blank.
const printcell& blankcell() {
    static const printcell none;
    return none;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

double printlength(std::string_view text) {
    const std::string t = lower(text);
    const double v = val(t);
    if (t.find("mm") != std::string::npos) return v * twipspermm;
    if (t.find("cm") != std::string::npos) return v * 10 * twipspermm;
    if (t.find("in") != std::string::npos) return v * twipsperinch;
    if (t.find("pt") != std::string::npos) return v * 20;
    return v;
}

const printcell& printtable::cell(int row, int col) const {
    if (row < 1 || row > rows()) return blankcell();
    const auto& line = cells[static_cast<std::size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(line.size())) return blankcell();
    return line[static_cast<std::size_t>(col - 1)];
}

double printtable::height(int row) const {
    if (row < 1 || row > static_cast<int>(rowheight.size())) return 0;
    const double h = rowheight[static_cast<std::size_t>(row - 1)];
    if (h > 0) return h;
    // A row without a height of its own holds its cells' lines: a heading of two lines is not
    // printed over the row below it.
    std::size_t lines = 1;
    if (row <= rows())
        for (const printcell& c : cells[static_cast<std::size_t>(row - 1)])
            lines = std::max<std::size_t>(lines, 1 + static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), '\n')));
    return static_cast<double>(lines) * std::round(fontsize * 20 * 1.25);
}

double printcomponent::lineheight(double size) const { return std::round((size > 0 ? size : 10) * 20 * 1.25); }

void printcomponent::setmargin(printside side, std::string_view length) {
    const double v = std::max(0.0, printlength(length));
    switch (side) {
        case printside::left: marginleft = v; break;
        case printside::right: marginright = v; break;
        case printside::top: margintop = v; break;
        case printside::bottom: marginbottom = v; break;
    }
}

void printcomponent::setpagesettings(int16_t first, std::string_view distance) {
    pagesetting = first;
    footerdistance = std::max(0.0, printlength(distance));
}

void printcomponent::startdoc() {
    items.clear();
    tables.clear();
    footers.clear();
    pictures.clear();
    intable = false;
    building = {};
    pages = 1;
    currenty = margintop;
    indocument = true;
}

void printcomponent::fit(double h) {
    const double bottom = pageheight - marginbottom;
    if (currenty + h > bottom && currenty > margintop) {
        ++pages;
        currenty = margintop;
    }
}

void printcomponent::paragraph(const std::string& text) {
    if (!indocument) startdoc();
    const double h = lineheight(fontsize);
    fit(h);
    printitem p;
    p.what = printitem::kind::paragraph;
    p.text = text;
    p.fontname = fontname;
    p.fontsize = fontsize;
    p.bold = fontbold;
    p.italic = fontitalic;
    p.x1 = marginleft;
    p.y1 = currenty;
    p.page = pages;
    items.push_back(p);
    currenty += h;
}

void printcomponent::drawline(double x1, double y1, double x2, double y2) {
    if (!indocument) startdoc();
    printitem r;
    r.what = printitem::kind::rule;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.page = pages;
    items.push_back(r);
}

void printcomponent::starttable() {
    if (!indocument) startdoc();
    intable = true;
    building = {};
}

void printcomponent::addtable(std::string_view format, std::string_view heading, std::string_view body) {
    if (!intable) starttable();
    building.colwidth.clear();
    building.colalign.clear();
    std::size_t start = 0;
    while (start <= format.size()) {
        const std::size_t bar = format.find('|', start);
        const std::string_view column = format.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        int align = 0;
        if (column.find('^') != std::string_view::npos) align = 2;
        else if (column.find('>') != std::string_view::npos) align = 1;
        const std::size_t plus = column.find('+');
        const double w = plus == std::string_view::npos ? 1440 : val(column.substr(plus + 1));
        building.colwidth.push_back(w);
        building.colalign.push_back(align);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    auto addrows = [this](std::string_view texts) {
        std::size_t from = 0;
        while (from < texts.size()) {
            const std::size_t bar = std::min(texts.find('|', from), texts.size());
            std::vector<printcell> line(building.colwidth.size());
            std::string_view row = texts.substr(from, bar - from);
            std::size_t c = 0, at = 0;
            while (at <= row.size() && c < line.size()) {
                const std::size_t semi = std::min(row.find(';', at), row.size());
                line[c++].text = std::string(row.substr(at, semi - at));
                at = semi + 1;
            }
            building.cells.push_back(line);
            building.rowheight.push_back(0);
            from = bar + 1;
        }
    };
    addrows(heading);
    addrows(body);
}

template <typename F>
void printcomponent::eachcell(int row1, int col1, int row2, int col2, F f) {
    const int rows = building.rows(), cols = static_cast<int>(building.colwidth.size());
    if (row1 <= 0) row1 = 1, row2 = rows;
    else if (row2 <= 0) row2 = row1;
    if (col1 <= 0) col1 = 1, col2 = cols;
    else if (col2 <= 0) col2 = col1;
    row2 = std::min(row2, rows);
    col2 = std::min(col2, cols);
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) f(building.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
}

void printcomponent::settablecell(cellproperty p, double value, int row1, int col1, int row2, int col2) {
    if (!intable) return;
    switch (p) {
        case cellproperty::rows: {
            const int n = std::max(0, static_cast<int>(value));
            building.cells.resize(static_cast<std::size_t>(n), std::vector<printcell>(building.colwidth.size()));
            building.rowheight.resize(static_cast<std::size_t>(n), 0);
            return;
        }
        case cellproperty::cols: {
            const std::size_t n = static_cast<std::size_t>(std::max(0, static_cast<int>(value)));
            building.colwidth.resize(n, 1440);
            building.colalign.resize(n, 0);
            for (auto& line : building.cells) line.resize(n);
            return;
        }
        case cellproperty::rowheight: {
            const int rows = building.rows();
            int r1 = row1 <= 0 ? 1 : row1, r2 = row1 <= 0 ? rows : (row2 <= 0 ? row1 : row2);
            for (int r = r1; r <= std::min(r2, rows); ++r) building.rowheight[static_cast<std::size_t>(r - 1)] = std::max(0.0, value);
            return;
        }
        case cellproperty::colwidth: {
            const int cols = static_cast<int>(building.colwidth.size());
            int c1 = col1 <= 0 ? 1 : col1, c2 = col1 <= 0 ? cols : (col2 <= 0 ? col1 : col2);
            for (int c = c1; c <= std::min(c2, cols); ++c) building.colwidth[static_cast<std::size_t>(c - 1)] = std::max(0.0, value);
            return;
        }
        case cellproperty::text: settablecell(p, numtext(static_cast<float>(value)), row1, col1, row2, col2); return;
        case cellproperty::backcolour: eachcell(row1, col1, row2, col2, [&](printcell& c) { c.backcolour = static_cast<int>(value); }); return;
        case cellproperty::forecolour: eachcell(row1, col1, row2, col2, [&](printcell& c) { c.forecolour = static_cast<int>(value); }); return;
        case cellproperty::nameformat: eachcell(row1, col1, row2, col2, [&](printcell& c) { c.nameformat = value != 0; }); return;
        case cellproperty::emphasis: eachcell(row1, col1, row2, col2, [&](printcell& c) { c.emphasis = value != 0; }); return;
    }
}

void printcomponent::settablecell(cellproperty p, const std::string& value, int row1, int col1, int row2, int col2) {
    if (!intable) return;
    switch (p) {
        case cellproperty::text: eachcell(row1, col1, row2, col2, [&](printcell& c) { c.text = value; }); return;
        case cellproperty::colwidth:
        case cellproperty::rowheight: settablecell(p, printlength(value), row1, col1, row2, col2); return;
        default: settablecell(p, val(value), row1, col1, row2, col2); return;
    }
}

double printcomponent::tablecell(cellproperty p, int row) const {
    const printtable& t = intable ? building : (tables.empty() ? building : tables.back());
    if (p == cellproperty::rows) return t.rows();
    if (p == cellproperty::cols) return static_cast<double>(t.colwidth.size());
    if (p == cellproperty::rowheight) {
        printtable sized = t;
        sized.fontsize = fontsize;
        return sized.height(row);
    }
    return 0;
}

void printcomponent::settableborder(int16_t border) {
    if (intable) building.border = border;
}

void printcomponent::endtable() {
    if (!intable) return;
    intable = false;
    printtable t = std::move(building);
    building = {};
    t.fontname = fontname;
    t.fontsize = fontsize;
    t.bold = fontbold;
    t.italic = fontitalic;
    const int rows = t.rows();
    t.rowpage.assign(static_cast<std::size_t>(rows), 1);
    t.rowtop.assign(static_cast<std::size_t>(rows), 0);
    printitem item;
    item.what = printitem::kind::table;
    item.table = static_cast<int>(tables.size());
    item.x1 = marginleft;
    item.y1 = currenty;
    item.page = pages;
    for (int r = 1; r <= rows; ++r) {
        const double h = t.height(r);
        fit(h);
        t.rowpage[static_cast<std::size_t>(r - 1)] = pages;
        t.rowtop[static_cast<std::size_t>(r - 1)] = currenty;
        if (cellhook != nullptr) {
            double x = marginleft;
            for (std::size_t c = 0; c < t.colwidth.size(); ++c) {
                cellhook(r, static_cast<int>(c) + 1, x, currenty, x + t.colwidth[c], currenty + h);
                x += t.colwidth[c];
            }
        }
        currenty += h;
    }
    tables.push_back(std::move(t));
    items.push_back(item);
}

void printcomponent::enddoc() {
    if (!indocument) startdoc();
    if (intable) endtable();
    indocument = false;
    footers.clear();
    for (int16_t p = 1; p <= pages; ++p) {
        std::string parts[3];
        std::size_t at = 0;
        for (int i = 0; i < 3 && at <= footer.size(); ++i) {
            const std::size_t bar = i < 2 ? footer.find('|', at) : std::string::npos;
            parts[i] = footer.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            at = bar == std::string::npos ? footer.size() + 1 : bar + 1;
        }
        for (std::string& s : parts)
            for (std::size_t k = s.find("%d"); k != std::string::npos; k = s.find("%d", k)) {
                const std::string n = inttext(p);
                s.replace(k, 2, n);
                k += n.size();
            }
        footers.push_back({parts[0], parts[1], parts[2]});
    }
}

}  // namespace cnc

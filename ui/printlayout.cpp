/*
 * Places text on a print surface in two ways, always measuring with the surface's current font.
 * TabPrinter moves a cursor for line-and-tab output, and chosenprinter hands out one shared
 * instance that is reopened when it is no longer ready. For tables, pagebreaks picks the first row
 * of each page, and layouttable then prints with the same rowheight results. The font therefore
 * has to be set before the breaks are worked out.
 */
#include "ui/printlayout.h"

#include <algorithm>
#include <cstdio>

namespace cnc {

namespace {

// The chosen printer of the whole run: a function's own, so the registers stay copyable.
struct chosen {
    std::string name;
    std::unique_ptr<TabPrinter> printer;
};

// One static object holds both name and printer, so the three functions that use it see the same
// state.
chosen& chosenstate() {
    static chosen c;
    return c;
}

}  // namespace

TabPrinter::TabPrinter(std::unique_ptr<PrintSurface> surface) : surface_(std::move(surface)) {}

// An empty name goes straight to the default. The result can still be null, which TabPrinter
// treats as not ready.
std::unique_ptr<PrintSurface> TabPrinter::openprinter(const std::string& name) {
    std::unique_ptr<PrintSurface> s;
    if (!name.empty()) s = printservice().open(name);
    if (!s) s = printservice().open(std::string());
    return s;
}

void TabPrinter::setfontsize(double points) {
    if (surface_) surface_->setfontsize(points);
}

double TabPrinter::fontsize() const { return surface_ ? surface_->fontsize() : 0; }

// Half the font's height: a line of the wide lists fits across a portrait page in any face.
double TabPrinter::columnwidth() const { return surface_ ? surface_->fontsize() * 10 : 0; }

void TabPrinter::startpage() {
    x_ = surface_->marginleft;
    y_ = surface_->margintop;
}

void TabPrinter::tab(int column) {
    if (!ready()) return;
    // The margins are read at the first output, not at construction, so margins set through
    // surface() before it still count.
    if (!started_) {
        startpage();
        started_ = true;
    }
    // Columns below 1 count as 1. At 10 points a column is 100 twips, so column 11 lies 1000 twips
    // right of the margin. A stop up to one twip behind the cursor is still taken as it is.
    const double x = surface_->marginleft + std::max(0, column - 1) * columnwidth();
    // A column the text before it already passed: one blank on, so the line stays one line.
    x_ = x < x_ - 1 ? x_ + surface_->textwidth(" ") : x;
}

void TabPrinter::print(const std::string& text) {
    if (!ready()) return;
    if (!started_) {
        startpage();
        started_ = true;
    }
    surface_->textx = x_;
    surface_->texty = y_;
    surface_->printtext(text);
    x_ += surface_->textwidth(text);
}

void TabPrinter::endline() {
    if (!ready()) return;
    if (!started_) {
        startpage();
        started_ = true;
    }
    x_ = surface_->marginleft;
    y_ += surface_->lineheight();
    // Tests whether the line about to start would fit above the bottom margin, so the page turns
    // before any text is put there.
    if (y_ + surface_->lineheight() > surface_->pageheight() - surface_->marginbottom) {
        surface_->newpage();
        startpage();
    }
}

void TabPrinter::enddoc() {
    // A document without output is dropped without enddoc. Resetting surface_ makes ready() false,
    // which is what makes chosenprinter open a new one.
    if (surface_ && started_) surface_->enddoc();
    surface_.reset();
    started_ = false;
}

TabPrinter& chosenprinter() {
    chosen& c = chosenstate();
    // Replacing the printer destroys the old TabPrinter, so a reference from an earlier call must
    // not be kept across enddoc.
    if (!c.printer || !c.printer->ready()) c.printer = std::make_unique<TabPrinter>(TabPrinter::openprinter(c.name));
    return *c.printer;
}

void releaseprinter() { chosenstate().printer.reset(); }

void setchosenprintername(const std::string& name) {
    chosen& c = chosenstate();
    // Setting the same name again keeps the open document; a different name drops the printer
    // without ending it.
    if (c.name != name) c.printer.reset();
    c.name = name;
}

namespace {

// Lines a text needs in a cell of width w.
int celllines(const PrintSurface& s, const std::string& text, double w) {
    if (text.empty()) return 1;
    int lines = 1;
    double x = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        const double ww = s.textwidth(text.substr(i, j - i + 1));
        // A word wider than the cell stays whole on its own line. With w 1000 and words of 600,
        // 500 and 300, the second wraps and the third follows it at 500, giving 2 lines.
        // layoutprintcell must wrap by the same rule, or rows get the wrong height.
        if (x > 0 && x + ww > w) {
            ++lines;
            x = 0;
        }
        x += ww;
        i = j + 1;
    }
    return lines;
}

double rowheight(const PrintSurface& s, const TableLayout& t, const std::vector<std::string>& row) {
    int lines = 1;
    for (std::size_t c = 0; c < row.size() && c < t.widths.size(); ++c) lines = std::max(lines, celllines(s, row[c], t.widths[c]));
    return lines * s.lineheight();
}

// The pages, as the first row of each; the surface's font must be the table's.
std::vector<std::size_t> pagebreaks(const PrintSurface& s, const TableLayout& t) {
    std::vector<std::size_t> starts{0};
    const double top = s.margintop;
    // The footer takes the lowest line; the second reserved line keeps a gap above it.
    const double bottom = s.pageheight() - s.marginbottom - (t.footer.empty() ? 0 : 2 * s.lineheight());
    const double headh = t.heading.empty() ? 0 : rowheight(s, t, t.heading);
    double y = top + headh;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const double h = rowheight(s, t, t.rows[r]);
        // The second test keeps a row taller than the page from leaving an empty page before it.
        // With top 1000, a heading of 200, bottom 2000 and rows of 300, rows 0 and 1 end at 1800
        // and row 2 starts the next page.
        if (y + h > bottom && y > top + headh) {
            starts.push_back(r);
            y = top + headh;
        }
        y += h;
    }
    return starts;
}

void layoutprintcell(PrintSurface& s, const std::string& text, double x, double y, double w) {
    double cx = 0, cy = y;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        const std::string word = text.substr(i, j - i + (j < text.size() ? 1 : 0));
        const double ww = s.textwidth(word);
        if (cx > 0 && cx + ww > w) {
            cx = 0;
            cy += s.lineheight();
        }
        s.textx = x + cx;
        s.texty = cy;
        s.printtext(word);
        cx += ww;
        i = j + 1;
    }
}

void printrow(PrintSurface& s, const TableLayout& t, int r, const std::vector<std::string>& row, double y, double h) {
    double x = s.marginleft;
    for (std::size_t c = 0; c < t.widths.size(); ++c) {
        std::string text = c < row.size() ? row[c] : std::string();
        // The hook gets a copy of the text, so the table stays unchanged. The height h was
        // measured from the table's own text, before the hook ran.
        const bool done = t.cellhook && t.cellhook(s, r, static_cast<int>(c), text, x, y, t.widths[c], h);
        if (!done) layoutprintcell(s, text, x, y, t.widths[c]);
        x += t.widths[c];
    }
}

}  // namespace

int tablepages(PrintSurface& surface, const TableLayout& table) {
    surface.setfontsize(table.fontsize);
    return static_cast<int>(pagebreaks(surface, table).size());
}

int layouttable(PrintSurface& s, const TableLayout& t) {
    if (!s.ready()) return 0;
    s.setfontsize(t.fontsize);
    const std::vector<std::size_t> starts = pagebreaks(s, t);
    const int pages = static_cast<int>(starts.size());
    for (int p = 0; p < pages; ++p) {
        if (p > 0) s.newpage();
        double y = s.margintop;
        if (!t.heading.empty()) {
            const double h = rowheight(s, t, t.heading);
            printrow(s, t, -1, t.heading, y, h);
            y += h;
        }
        // With starts 0 and 2 and five rows, the first page takes rows 0 to 1 and the last one
        // rows 2 to 4.
        const std::size_t end = p + 1 < pages ? starts[static_cast<std::size_t>(p) + 1] : t.rows.size();
        for (std::size_t r = starts[static_cast<std::size_t>(p)]; r < end; ++r) {
            const double h = rowheight(s, t, t.rows[r]);
            printrow(s, t, static_cast<int>(r), t.rows[r], y, h);
            y += h;
        }
        if (!t.footer.empty()) {
            std::string footer = t.footer;
            const std::size_t at = footer.find("%d");
            // Replaces the first "%d" alone, working on a copy so that the next page finds the
            // mark again.
            if (at != std::string::npos) footer.replace(at, 2, std::to_string(p + 1));
            s.textx = s.marginleft;
            s.texty = s.pageheight() - s.marginbottom - s.lineheight();
            s.printtext(footer);
        }
    }
    // The document is left open on its last page; ending it is up to the caller.
    return pages;
}

}  // namespace cnc

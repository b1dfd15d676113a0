/*
 * Converts between paper codes and sizes, records drawn pages as lists of items, and holds the
 * installed print service. The recorder's drawing calls store each item together with the font
 * size, pen or margin it needs, and add opens the first page on demand. replay feeds the items to
 * another surface, while PrintedDocument::lines sets the texts on a character grid. The service
 * pointer starts at a service without printers and is never null.
 */
#include "platform/printer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <langinfo.h>
#include <locale.h>
#include <map>

namespace cnc {

namespace {
NoPrinters noprinters;
PrintService* installed = &noprinters;
}  // namespace

// Twips are inches times 1440, so A4 comes to about 11906 by 16838 and the inch paper to 12960 by
// 15840.
void papertwips(int code, double& width, double& height) {
    switch (code) {
        case PAPER_A3: width = 297 * 1440 / 25.4, height = 420 * 1440 / 25.4; break;
        case PAPER_9X11: width = 9 * 1440, height = 11 * 1440; break;
        default: width = 210 * 1440 / 25.4, height = 297 * 1440 / 25.4; break;
    }
}

// Sorting the sides makes the order irrelevant: 420 by 297 is A3 too. The match is exact, so 216
// by 279 gets the inch paper; a zero or negative side means the size is unknown and gives A4.
int papercodeofsize(int widthmm, int heightmm) {
    if (widthmm <= 0 || heightmm <= 0) return PAPER_A4;
    const int w = std::min(widthmm, heightmm), h = std::max(widthmm, heightmm);
    if (w == 210 && h == 297) return PAPER_A4;
    if (w == 297 && h == 420) return PAPER_A3;
    return PAPER_9X11;
}

int localepapercode() {
    // The environment's paper, read without touching the process's own locale.
    locale_t l = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    // newlocale gives null when the environment names a locale the system does not have.
    if (!l) return PAPER_A4;
    // The two values come as numbers in the place of the text pointer.
    const auto height = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, l)));
    const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, l)));
    ::freelocale(l);
    return papercodeofsize(width, height);
}

double PrintSurface::pagewidth() const {
    double w = 0, h = 0;
    papertwips(paper_, w, h);
    // papertwips answers in portrait, so landscape takes the other side: A4 becomes about 16838
    // wide.
    return orientation_ == 2 ? h : w;
}

double PrintSurface::pageheight() const {
    double w = 0, h = 0;
    papertwips(paper_, w, h);
    return orientation_ == 2 ? w : h;
}

PageRecorder::PageRecorder(std::shared_ptr<PrintedDocument> doc, bool dead) : doc_(std::move(doc)), dead_(dead) {
    // Read through doc_, because the parameter is empty after the move.
    device_ = doc_->printer;
}

// Empties the shared document itself, so every holder of it sees the pages go. Paper and
// orientation stay.
void PageRecorder::clear() {
    doc_->pages.clear();
    doc_->ended = false;
}

bool PageRecorder::setpapersize(int code) {
    if (std::find(refused.begin(), refused.end(), code) != refused.end()) return false;
    paper_ = code;
    return true;
}

// Rounds to half points and never below 1: 10.3 becomes 10.5 and 0.2 becomes 1. That minimum also
// keeps the character width in lines above zero.
void PageRecorder::setfontsize(double points) { points_ = std::max(1.0, std::round(points * 2) / 2); }

void PageRecorder::printtext(const std::string& s) {
    PrintedItem i;
    i.kind = PrintedItem::Kind::Text;
    i.x = textx, i.y = texty, i.text = s, i.points = points_, i.marginleft = marginleft;
    add(i);
}

// A point is 20 twips and a character half its size wide, hence 10 twips a point: five bytes at 12
// points measure 600.
double PageRecorder::textwidth(const std::string& s) const { return static_cast<double>(s.size()) * points_ * charwidthperpoint; }

void PageRecorder::rotatedtext(double x, double y, const std::string& s, double points, int tenths) {
    PrintedItem i;
    i.kind = PrintedItem::Kind::Rotated;
    i.x = x, i.y = y, i.text = s, i.points = points, i.tenths = tenths, i.marginleft = marginleft;
    add(i);
}

void PageRecorder::line(double x1, double y1, double x2, double y2) {
    PrintedItem i;
    i.kind = PrintedItem::Kind::Line;
    // The colour mode is applied now; replay passes on the stored colour as the pen.
    i.x = x1, i.y = y1, i.x2 = x2, i.y2 = y2, i.colour = colourmode <= 1 ? 0 : pencolour, i.width = penwidth;
    add(i);
}

bool PageRecorder::picture(const std::string& path, double x, double y, double w, double h) {
    PrintedItem i;
    i.kind = PrintedItem::Kind::Picture;
    // The box is kept as two corners, and replay subtracts them to get width and height back.
    i.x = x, i.y = y, i.x2 = x + w, i.y2 = y + h, i.text = path;
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    // Only whether the file opens is tested, not its contents. A failed picture is still recorded,
    // but replay skips it.
    i.drawn = f != nullptr;
    if (f) std::fclose(f);
    add(i);
    return i.drawn;
}

void PageRecorder::newpage() {
    if (dead_) return;
    // On an empty document the blank first page counts, so the result is two pages.
    if (doc_->pages.empty()) doc_->pages.emplace_back();
    doc_->pages.emplace_back();
}

void PageRecorder::enddoc() {
    if (dead_) return;
    doc_->ended = true;
    // Paper and orientation reach the document only here; before that it holds its earlier values.
    doc_->papersize = paper_;
    doc_->orientation = orientation_;
}

void PageRecorder::add(const PrintedItem& i) {
    if (dead_) return;
    if (doc_->pages.empty()) doc_->pages.emplace_back();
    doc_->pages.back().push_back(i);
}

bool PageRecorder::replay(PrintSurface& t) const {
    if (!t.ready()) return false;
    // If the target refuses the paper, A4 is tried and the replay goes on whatever the answer.
    if (!t.setpapersize(paper_)) t.setpapersize(PAPER_A4);
    t.setorientation(orientation_);
    t.marginleft = marginleft, t.margintop = margintop, t.marginright = marginright, t.marginbottom = marginbottom;
    for (std::size_t p = 0; p < doc_->pages.size(); ++p) {
        // The first page needs no call, since the first output opens it.
        if (p > 0) t.newpage();
        for (const PrintedItem& i : doc_->pages[p]) {
            switch (i.kind) {
                case PrintedItem::Kind::Text:
                    t.setfontsize(i.points);
                    t.textx = i.x, t.texty = i.y;
                    t.printtext(i.text);
                    break;
                case PrintedItem::Kind::Rotated: t.rotatedtext(i.x, i.y, i.text, i.points, i.tenths); break;
                case PrintedItem::Kind::Line:
                    t.pencolour = i.colour, t.penwidth = i.width;
                    t.line(i.x, i.y, i.x2, i.y2);
                    break;
                case PrintedItem::Kind::Picture:
                    if (i.drawn) t.picture(i.text, i.x, i.y, i.x2 - i.x, i.y2 - i.y);
                    break;
            }
        }
    }
    t.enddoc();
    return true;
}

std::vector<std::string> PrintedDocument::lines(std::size_t page) const {
    std::vector<std::string> out;
    if (page >= pages.size()) return out;
    std::map<long long, std::string> rows;
    for (const PrintedItem& i : pages[page]) {
        if (i.kind != PrintedItem::Kind::Text) continue;
        const double w = i.points * PageRecorder::charwidthperpoint;
        // At 10 points a column is 100 twips, so x 1920 with margin 720 gives column 12. Text left
        // of the margin goes to column 0.
        const long long col = std::max(0LL, std::llround((i.x - i.marginleft) / w));
        // Keyed by the rounded height, so the map's order yields the lines top down.
        std::string& row = rows[std::llround(i.y)];
        const std::size_t c = static_cast<std::size_t>(col);
        if (row.size() < c + i.text.size()) row.resize(c + i.text.size(), ' ');
        // Where texts overlap, the later one replaces the earlier characters.
        row.replace(c, i.text.size(), i.text);
    }
    for (auto& [y, row] : rows) {
        (void)y;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> PrintedDocument::alllines() const {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        auto l = lines(p);
        out.insert(out.end(), l.begin(), l.end());
    }
    return out;
}

PrintService& printservice() { return *installed; }

// Null brings back the service without printers. The pointer is not owned, so the caller must keep
// the service alive while it is installed.
void setprintservice(PrintService* implementation) { installed = implementation ? implementation : &noprinters; }

std::string PrintService::deviceentry() {
    const std::string name = defaultprinter();
    if (name.empty()) return {};
    // The name, then the printer's driver and port: its entry up to the second comma.
    const std::string entry = portentry(name);
    const std::size_t first = entry.find(',');
    // "Recorder,REC:,15,45" is cut before its second comma, giving "name,Recorder,REC:". With
    // fewer than two commas the whole entry is kept.
    return name + "," + entry.substr(0, first == std::string::npos ? first : entry.find(',', first + 1));
}

}  // namespace cnc

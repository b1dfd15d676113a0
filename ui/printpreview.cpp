// The print preview window: its options, page set-up, buttons, margin dragging, the paper
// refusal message and the rebuild of its document by the command that built it.
#include "ui/printpreview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cad/shell/mainmenu.h"
#include "config/inivalues.h"
#include "ui/printoptions.h"
#include "config/settings.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/printdriver.h"
#include "nctools/ncparts.h"
#include "nesting/nesting.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/printpictures.h"
#include "ui/printsetup.h"
#include "ui/printwindow.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double nearmargin = 100;      // twips: a pointer this close to a margin line takes it
constexpr double leastgap = 300;  // twips a margin keeps from the opposite one

// An option is on only when its value reads exactly TRUE; a file that exists but cannot be
// read counts as on.
bool option(const std::string& key, const std::string& file) {
    if (fileexists(file)) {
        std::string content;
        if (!readwholefile(file, content)) return true;
    }
    return readinivalue(msg(38, 13, "Options"), key, file) == "TRUE";
}

std::string papername(int code) {
    switch (code) {
        case 8: return "A3";
        case 9: return "A4";
        case 44: return msg(168, 14, "9x11");
        default: return inttext(code);
    }
}

std::string orientationname(bool landscape) { return landscape ? msg(168, 12, "Landscape") : msg(168, 13, "Portrait"); }

void pagefrompaper(printpreviewform& f) {
    double w = 0, h = 0;
    papertwips(f.papersize, w, h);
    f.VP.pagewidth = f.orientation == 1 ? h : w;
    f.VP.pageheight = f.orientation == 1 ? w : h;
}

// A text too wide for its room on the page shows its two ends with "…" between, as the
// screen shortens a path, measured in the page's own font; a room too small for a few letters
// takes the text as it is.
std::string fittedprinttext(const PrintSurface& s, const std::string& text, double room) {
    if (room <= 0 || s.textwidth(text) <= room) return text;
    const std::string dots = "…";
    if (s.textwidth(std::string(4, 'M') + dots) > room) return text;
    // Character starts, so that no UTF-8 sequence is cut.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t n = starts.size();
    // Leading blanks place the text: they stay, and the two ends are shared after them.
    std::size_t lead = 0;
    while (lead < n && text[starts[lead]] == ' ') ++lead;
    auto joined = [&](std::size_t head, std::size_t tail) {
        const std::size_t h = lead + head;
        return text.substr(0, h < n ? starts[h] : text.size()) + dots + (tail > 0 ? text.substr(starts[n - tail]) : std::string());
    };
    // The most characters that fit, taken from both ends alike (the end one more when odd).
    std::size_t lo = 0, hi = n > lead ? n - lead - 1 : 0;
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (s.textwidth(joined(mid / 2, mid - mid / 2)) <= room) lo = mid;
        else hi = mid - 1;
    }
    return joined(lo / 2, lo - lo / 2);
}

// Each cell's text kept inside its column and the empty ones after it (a heading over two
// columns): a long one would run over the next cell's text.
void drawcelltext(PrintSurface& s, const printtable& t, int row, double x, double y) {
    for (std::size_t c = 0; c < t.colwidth.size(); ++c) {
        const printcell& cell = t.cell(row, static_cast<int>(c) + 1);
        double room = t.colwidth[c];
        for (std::size_t n = c + 1; n < t.colwidth.size() && t.cell(row, static_cast<int>(n) + 1).text.empty(); ++n) room += t.colwidth[n];
        // A cell of several lines (a heading over its units) prints them one under another.
        double at = y;
        for (std::size_t from = 0; from < cell.text.size();) {
            std::size_t end = cell.text.find('\n', from);
            if (end == std::string::npos) end = cell.text.size();
            std::string line = cell.text.substr(from, end - from);
            // Blanks at its end print nothing: they take no room.
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!line.empty()) {
                s.textx = x;
                s.texty = at;
                s.printtext(fittedprinttext(s, line, room));
            }
            at += s.lineheight();
            from = end + 1;
        }
        x += t.colwidth[c];
    }
}

picturedrawer& pictures = uis.printpictures;

}  // namespace

void setpicturedrawer(picturedrawer drawer) { pictures = drawer; }
picturedrawer currentpicturedrawer() { return pictures; }

// The document the preview holds onto a printer: the laid-out report when there is one,
// otherwise the pages the printer driver drew.
void renderpreview(const printcomponent& vp, PrintSurface& s) {
    if (vp.items.empty()) {
        previewpages().replay(s);
        return;
    }
    s.marginleft = vp.marginleft, s.margintop = vp.margintop, s.marginright = vp.marginright, s.marginbottom = vp.marginbottom;
    for (int16_t p = 1; p <= vp.pages; ++p) {
        if (p > 1) s.newpage();
        for (const printitem& i : vp.items) {
            if (i.page != p && i.what != printitem::kind::table) continue;
            switch (i.what) {
                case printitem::kind::paragraph:
                    s.setfontsize(i.fontsize);
                    s.fontbold = i.bold, s.fontitalic = i.italic;
                    s.textx = i.x1, s.texty = i.y1;
                    // A line ends at the page's right margin, however long its path.
                    s.printtext(fittedprinttext(s, i.text, vp.textright() - i.x1));
                    break;
                case printitem::kind::rule: s.line(i.x1, i.y1, i.x2, i.y2); break;
                case printitem::kind::table: {
                    if (i.table < 0 || i.table >= static_cast<int>(vp.tables.size())) break;
                    const printtable& t = vp.tables[static_cast<std::size_t>(i.table)];
                    s.setfontsize(t.fontsize);
                    s.fontbold = t.bold, s.fontitalic = t.italic;
                    for (int r = 1; r <= t.rows(); ++r)
                        if (t.rowpage[static_cast<std::size_t>(r - 1)] == p) drawcelltext(s, t, r, i.x1, t.rowtop[static_cast<std::size_t>(r - 1)]);
                    break;
                }
            }
        }
        if (pictures != nullptr)
            for (const printpicture& pic : vp.pictures)
                if (pic.page == p) pictures(pic, s);
        if (static_cast<std::size_t>(p) <= vp.footers.size()) {
            const printfooter& f = vp.footers[static_cast<std::size_t>(p - 1)];
            s.setfontsize(vp.hdrfontsize);
            s.fontbold = s.fontitalic = false;
            const double y = vp.pageheight - vp.footerdistance - s.lineheight();
            s.texty = y;
            s.textx = vp.marginleft;
            if (!f.left.empty()) s.printtext(f.left);
            s.textx = (vp.pagewidth - s.textwidth(f.centre)) / 2;
            if (!f.centre.empty()) s.printtext(f.centre);
            s.textx = vp.pagewidth - vp.marginright - s.textwidth(f.right);
            if (!f.right.empty()) s.printtext(f.right);
        }
    }
    s.enddoc();
}

void printpreviewform::Load() {
    loaded = true;
    caption = msg(168, 1, "Korvane Print Preview");
    // The printing dialog's and the zoom menu's texts go into the language table with the rest.
    msg(168, 2, "Printing...");
    msg(54, 5, "Cancel");
    msg(168, 3, "on the %s on %s");
    msg(168, 4, "Now printing Page %d of");
    msg(168, 5, "Whole &Page|Page &Width|&Two Pages|Thumb&nail");
    if (core.cadmode != 0) caption = msg(168, 1, "Korvane Print Preview");
    else if (core.plotmode != 0) caption = msg(168, 7, "Sarvik Print Preview");
    else caption = msg(168, 6, "Lumetra Print Preview");
    const double lefts[] = {240, 264, 288, 312, 336, 360};
    for (int k = 0; k < 6; ++k) {
        picBtn[k].left = lefts[k];
        picBtn[k].top = 2;
        picBtn[k].width = 20;
        picBtn[k].height = 14;
        picBtn[k].sunken = false;
        picBtn[k].tag.clear();
    }
    printinifile = printoptionsfile();
    blClosePreview = option(msg(168, 9, "ClosePreview"), printinifile);
    blPartsPic = option(msg(168, 10, "PartPicture"), printinifile);
    blPlatePic = option(msg(168, 11, "PlatePicture"), printinifile);
    displaymode = 3;
    dragmargin = 0;
    orientation = settings.printorientation == 2 ? 1 : 0;
    if (!settings.printername.empty()) devicename = settings.printername;
    // No paper kept: the paper of the user's locale.
    if (settings.papersize == 0) settings.papersize = static_cast<int16_t>(localepapercode());
    papersize = settings.papersize;
    pagefrompaper(*this);
    const auto& m = settings.printmargins;
    if (m[1] > 0 || m[2] > 0 || m[3] > 0 || m[4] > 0) {
        VP.marginleft = m[1];
        VP.margintop = m[2];
        VP.marginright = m[3];
        VP.marginbottom = m[4];
    }
}

void printpreviewform::ensureloaded() {
    if (!loaded) Load();
}

void printpreviewform::saveprintvalues() {
    settings.printorientation = orientation == 1 ? 2 : 1;
    settings.printmargins[1] = static_cast<float>(VP.marginleft);
    settings.printmargins[2] = static_cast<float>(VP.margintop);
    settings.printmargins[3] = static_cast<float>(VP.marginright);
    settings.printmargins[4] = static_cast<float>(VP.marginbottom);
    settings.papersize = papersize;
    settings.printername = devicename;
}

void printpreviewform::QueryUnload() {
    settings.printorientation = orientation == 1 ? 2 : 1;
    settings.printmargins[1] = static_cast<float>(VP.marginleft);
    settings.printmargins[2] = static_cast<float>(VP.margintop);
    settings.printmargins[3] = static_cast<float>(VP.marginright);
    settings.printmargins[4] = static_cast<float>(VP.marginbottom);
    loaded = false;
    shown = false;
}

void printpreviewform::CreateDoc() {
    ++documentbuilds;
    // The command the rebuild posts may end in the preview again: one rebuild at a time.
    bool& rebuilding = uis.previewrebuilding;
    if (rebuilding) return;
    rebuilding = true;
    if (core.cadmode != 0) {
        core.pendingmenu = 1;
        core.pendingitem = core.pendingitem == 12 ? 12 : 13;
        int16_t menu = core.pendingmenu, item = core.pendingitem;
        runcommand(menu, item);
    } else if (core.plotmode != 0) {
        // The listing is built by its command; anything else is the current view again.
        if (core.pendingitem == 5) menuselect(1, 5);
        else printtopreview();
    } else if (uis.reportkind > 2) {
        core.pendingmenu = 2;
        core.pendingitem = 8;
    } else {
        core.pendingmenu = 1;
        core.pendingitem = 6;
    }
    rebuilding = false;
}

// The document was built on the page it holds: showing it changes nothing of the page.
void printpreviewform::show() {
    ++shows;
    shown = true;
    showprintwindow(previewwindow());
}

void printpreviewform::picBtn_MouseDown(int index, int button) {
    if (index < 0 || index > 5 || button != 1) return;
    picBtn[index].tag = "*";
    picBtn[index].sunken = true;
}

void printpreviewform::picBtn_MouseMove(int index, int button, double x, double y) {
    if (index < 0 || index > 5 || button != 1) return;
    const previewbutton& b = picBtn[index];
    const bool inside = x >= 0 && x <= b.width && y >= 0 && y <= b.height;
    picBtn[index].tag = inside ? "*" : "";
    picBtn[index].sunken = inside;
}

void printpreviewform::picBtn_MouseUp(int index, int button) {
    if (index < 0 || index > 5 || button != 1) return;
    const bool pressed = picBtn[index].tag == "*";
    picBtn[index].tag.clear();
    picBtn[index].sunken = false;
    if (pressed) buttonaction(index);
}

void printpreviewform::picBtn_DblClick(int index) {
    if (index >= 0 && index <= 5) buttonaction(index);
}

void printpreviewform::buttonaction(int index) {
    switch (index) {
        case 0: {
            PageRecorder page;
            page.setdevicename(devicename);
            page.setorientation(orientation == 1 ? 2 : 1);
            page.setpapersize(papersize);
            if (!printsetup(page)) return;
            devicename = page.devicename();
            orientation = page.orientation() == 2 ? 1 : 0;
            papersize = static_cast<int16_t>(page.papersize());
            std::unique_ptr<PrintSurface> target = printservice().open(devicename);
            if (target) {
                target->setorientation(orientation == 1 ? 2 : 1);
                if (!target->setpapersize(papersize)) target->setpapersize(PAPER_A4);
                renderpreview(VP, *target);
                ++prints;
            }
            saveprintvalues();
            if (blClosePreview) QueryUnload();
            return;
        }
        case 1: zoom = static_cast<int16_t>(zoom + zoomstep); return;
        case 2: zoom = static_cast<int16_t>(zoom - zoomstep); return;
        case 3: {
            PageRecorder page;
            page.setdevicename(devicename);
            page.setorientation(orientation == 1 ? 2 : 1);
            page.setpapersize(papersize);
            if (printsetup(page)) {
                devicename = page.devicename();
                orientation = page.orientation() == 2 ? 1 : 0;
                papersize = static_cast<int16_t>(page.papersize());
                pagefrompaper(*this);
            }
            saveprintvalues();
            CreateDoc();
            return;
        }
        case 4: showprintoptions(); return;
        default: return;
    }
}

void printpreviewform::VP_MouseMove(int button, double x, double y) {
    if (button == 0) {
        if (std::fabs(x - VP.marginleft) <= nearmargin) dragmargin = 1, pointer = 1;
        else if (std::fabs(x - (VP.pagewidth - VP.marginright)) <= nearmargin) dragmargin = 2, pointer = 1;
        else if (std::fabs(y - VP.margintop) <= nearmargin) dragmargin = 3, pointer = 2;
        else if (std::fabs(y - (VP.pageheight - VP.marginbottom)) <= nearmargin) dragmargin = 4, pointer = 2;
        else dragmargin = 0, pointer = 0;
        return;
    }
    if (button != 1) return;
    linevisible = dragmargin != 0;
    linevertical = dragmargin == 1 || dragmargin == 2;
    lineat = linevertical ? x : y;
}

bool printpreviewform::VP_BeforeMouseDown(bool result) { return dragmargin != 0 ? true : result; }

void printpreviewform::VP_MouseUp(int button, double x, double y) {
    if (button != 1) return;
    bool changed = false;
    const double w = VP.pagewidth, h = VP.pageheight;
    switch (dragmargin) {
        case 1:
            if (x > 0 && x < w - VP.marginright - leastgap) VP.marginleft = x, changed = true;
            break;
        case 3:
            if (y > 0 && y < h - VP.marginbottom - leastgap) VP.margintop = y, changed = true;
            break;
        case 2:
            if (x > VP.marginleft + leastgap && x < w) VP.marginright = w - x, changed = true;
            break;
        case 4:
            if (y > VP.margintop + leastgap && y < h) VP.marginbottom = h - y, changed = true;
            break;
        default: break;
    }
    if (changed) {
        settings.printmargins[1] = static_cast<float>(VP.marginleft);
        settings.printmargins[2] = static_cast<float>(VP.margintop);
        settings.printmargins[3] = static_cast<float>(VP.marginright);
        settings.printmargins[4] = static_cast<float>(VP.marginbottom);
        CreateDoc();
    }
    linevisible = false;
    dragmargin = 0;
    pointer = 0;
}

void printpreviewform::VP_Error(int number) {
    if (number != 7) return;
    core.statusflag = 0;
    const std::string first = devicename + msg(168, 15, " unable to accept paper size ") + papername(settings.papersize) +
                              msg(168, 16, " Orientation ") + orientationname(settings.printorientation == 2);
    const std::string second = msg(168, 17, "Paper size will be ") + papername(papersize) + msg(168, 16, " Orientation ") + orientationname(orientation == 1);
    ui().messagebox(first + "\r\n" + second, MB_OK);
    core.statusflag = 1;
}

}  // namespace cnc

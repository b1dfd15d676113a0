#include "ui/printwindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "platform/canvas.h"
#include "platform/controlevents.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/printpreview.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double twipsperpx = 15;
constexpr int ground = 0x808080, paper = 0xFFFFFF;

// The preview's document as pages: a laid-out report, or the printer driver's pages.
PrintedDocument previewdocument() {
    PageRecorder pages;
    renderpreview(uis.frmPreview.VP, pages);
    return pages.document();
}

}  // namespace

previewplace previewpageplace(double boxwidth, double boxheight, int papersize, int orientation) {
    double pw = 0, ph = 0;
    papertwips(papersize, pw, ph);
    if (orientation == 2) std::swap(pw, ph);
    const double border = 8;
    const double w = std::max(1.0, boxwidth - 2 * border), h = std::max(1.0, boxheight - 2 * border);
    previewplace p;
    p.scale = std::min(w / pw, h / ph);  // pixels per twip
    p.left = std::round((boxwidth - pw * p.scale) / 2);
    p.top = std::round((boxheight - ph * p.scale) / 2);
    return p;
}

void drawpreviewpage(Canvas& canvas, const PrintedDocument& doc, std::size_t page) {
    canvas.setxor(false);
    canvas.setbackcolour(ground);
    canvas.clear();
    double pw = 0, ph = 0;
    papertwips(doc.papersize, pw, ph);
    if (doc.orientation == 2) std::swap(pw, ph);
    const previewplace place = previewpageplace(canvas.width(), canvas.height(), doc.papersize, doc.orientation);
    const double scale = place.scale, left = place.left, top = place.top;
    const double right = left + std::round(pw * scale), bottom = top + std::round(ph * scale);
    // The paper: its edge drawn, then the inside filled.
    canvas.setpen(0x000000);
    canvas.line(left, top, right, top);
    canvas.line(right, top, right, bottom);
    canvas.line(right, bottom, left, bottom);
    canvas.line(left, bottom, left, top);
    if (right - left > 2 && bottom - top > 2) canvas.floodfill(left + 1, top + 1, paper);
    if (page >= doc.pages.size()) {
        canvas.refresh();
        return;
    }
    for (const PrintedItem& i : doc.pages[page]) {
        const double x = left + i.x * scale, y = top + i.y * scale;
        switch (i.kind) {
            case PrintedItem::Kind::Line:
                canvas.setpen(i.colour == paper ? 0x000000 : i.colour, std::max(1, static_cast<int>(std::lround(i.width * 10 * scale))));
                canvas.line(x, y, left + i.x2 * scale, top + i.y2 * scale);
                break;
            case PrintedItem::Kind::Text: {
                // Its place is the text's top; the canvas takes the baseline.
                const double size = i.points * 20 * scale;
                canvas.setpen(0x000000);
                if (size >= 1) canvas.text(x, y + size * 0.8, i.text, 0, size);
                break;
            }
            case PrintedItem::Kind::Rotated: {
                const double size = i.points * 20 * scale;
                canvas.setpen(0x000000);
                if (size >= 1) canvas.text(x, y, i.text, i.tenths / 10.0 * 3.14159265358979323846 / 180, size);
                break;
            }
            case PrintedItem::Kind::Picture:
                // A picture's box, its frame only: the preview shows where it goes.
                canvas.setpen(0x000000);
                canvas.line(x, y, left + i.x2 * scale, y);
                canvas.line(left + i.x2 * scale, y, left + i.x2 * scale, top + i.y2 * scale);
                canvas.line(left + i.x2 * scale, top + i.y2 * scale, x, top + i.y2 * scale);
                canvas.line(x, top + i.y2 * scale, x, y);
                break;
        }
    }
    canvas.refresh();
}

frmPrint::frmPrint() {
    formname = "frmPrint";
    borderstyle = 2;
    width = 9000;
    height = 9000;
    VP.name = "VP";
    VP.kind = ControlKind::Picture;
    for (int k = 0; k < 5; ++k) {
        picBtn[k].name = "picBtn";
        picBtn[k].index = k;
        picBtn[k].place((240 + 24 * k) * twipsperpx, 2 * twipsperpx, 20 * twipsperpx, 14 * twipsperpx);
    }
    picBtn[0].caption = "P";
    picBtn[1].caption = "+";
    picBtn[2].caption = "-";
    picBtn[3].caption = "S";
    picBtn[4].caption = "O";
    lblPage.name = "lblPage";
    lblPage.place(8 * twipsperpx, 2 * twipsperpx, 220 * twipsperpx, 14 * twipsperpx);
}

std::vector<Control*> frmPrint::controls() {
    // A click is a press and a release inside the button. A print that closes the preview
    // unloads it: the window goes with it; otherwise it shows the document as it now is.
    auto settle = [this] {
        if (!visible) return;
        if (!uis.frmPreview.loaded) hideprintwindow(*this);
        else drawpage();
    };
    for (int k = 0; k < 5; ++k) {
        picBtn[k].onclick = [k, settle] {
            uis.frmPreview.picBtn_MouseDown(k, 1);
            uis.frmPreview.picBtn_MouseUp(k, 1);
            settle();
        };
        controlevents(picBtn[k]).ondoubleclick = [k, settle] {
            uis.frmPreview.picBtn_DblClick(k);
            settle();
        };
    }
    VP.onmousemove = [this](int button, int, double x, double y) { VP_MouseMove(button, x, y); };
    controlevents(VP).onmouseup = [this](int button, int, double x, double y) { VP_MouseUp(button, x, y); };
    controlevents(VP).surface = &surface;
    controlevents(VP).onsurface = [this] { drawpage(); };
    return {&VP, &lblPage, &picBtn[0], &picBtn[1], &picBtn[2], &picBtn[3], &picBtn[4]};
}

void frmPrint::load() {
    printpreviewform& f = uis.frmPreview;
    if (!f.loaded) {
        // The document was laid out on the page it holds: the window's texts and options load
        // around it.
        const printcomponent document = f.VP;
        f.Load();
        f.VP = document;
    }
    caption = f.caption;
    page = 0;
    resized();
    visible = true;
}

void frmPrint::Resize(double innerwidth, double innerheight) {
    // A window made smaller than the box's corner leaves the box at no size, never a negative one.
    VPwidth = std::max(0.0, innerwidth - VPleft - 500);
    VPheight = std::max(0.0, innerheight - VPtop - 20);
}

void frmPrint::resized() {
    Resize(width, height);
    VP.place(VPleft, VPtop, VPwidth, VPheight);
    drawpage();
}

bool frmPrint::queryclose() {
    uis.frmPreview.QueryUnload();
    return true;
}

void frmPrint::drawpage() {
    const PrintedDocument doc = previewdocument();
    const int count = static_cast<int>(doc.pages.size());
    if (page >= count) page = static_cast<int16_t>(count > 0 ? count - 1 : 0);
    lblPage.caption = msg(168, 18, "Page") + " " + inttext(count > 0 ? page + 1 : 0) + " / " + inttext(count);
    if (!surface) return;
    // The box's new size first: the window sizes its widget to the same and keeps the picture.
    surface->resize(std::max(1, static_cast<int>(std::lround(VP.width / twipsperpx))), std::max(1, static_cast<int>(std::lround(VP.height / twipsperpx))));
    drawpreviewpage(*surface, doc, static_cast<std::size_t>(page));
    const printpreviewform& f = uis.frmPreview;
    if (f.linevisible) {
        // The dotted guide line of a margin being dragged, across the whole box.
        const previewplace p = previewpageplace(surface->width(), surface->height(), doc.papersize, doc.orientation);
        surface->setpen(0x000000, 1, 2);
        if (f.linevertical) surface->line(p.left + f.lineat * p.scale, 0, p.left + f.lineat * p.scale, surface->height());
        else surface->line(0, p.top + f.lineat * p.scale, surface->width(), p.top + f.lineat * p.scale);
        surface->refresh();
    }
}

double frmPrint::boxwidth() const { return surface ? surface->width() : std::max(1.0, std::round(VP.width / twipsperpx)); }
double frmPrint::boxheight() const { return surface ? surface->height() : std::max(1.0, std::round(VP.height / twipsperpx)); }

namespace {

// The pointer in page twips on the page the box shows.
void printwindowtopage(const frmPrint& w, double x, double y, double& px, double& py) {
    const PrintedDocument doc = previewdocument();
    const previewplace p = previewpageplace(w.boxwidth(), w.boxheight(), doc.papersize, doc.orientation);
    px = p.pagex(x);
    py = p.pagey(y);
}

}  // namespace

void frmPrint::VP_MouseMove(int button, double x, double y) {
    double px = 0, py = 0;
    printwindowtopage(*this, x, y, px, py);
    printpreviewform& f = uis.frmPreview;
    const bool before = f.linevisible;
    f.VP_MouseMove(button, px, py);
    if (f.linevisible || before) drawpage();
}

void frmPrint::VP_MouseUp(int button, double x, double y) {
    double px = 0, py = 0;
    printwindowtopage(*this, x, y, px, py);
    uis.frmPreview.VP_MouseUp(button, px, py);
    drawpage();
}

frmPrint& previewwindow() {
    return uis.previewwindow;
}

void showprintwindow(frmPrint& window) {
    if (!window.visible) window.load();
    ui().showform(window);
    window.drawpage();
}

void hideprintwindow(frmPrint& window) {
    ui().hideform(window);
    window.visible = false;
}

}  // namespace cnc

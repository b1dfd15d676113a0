// The printer driver: every request of a printed picture goes onto the printing surface. The
// pen position is turned into millimetres on the paper here (the shared device transform is
// not used) and sent in twips; texts are measured in points as the surface rounds them.
#include "graphics/printdriver.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/numbers.h"
#include "graphics/defaultprinter.h"
#include "graphics/gioroutines.h"
#include "graphics/plotsetup.h"
#include "graphics/indexpage.h"
#include "graphics/penplotter.h"
#include "graphics/printvia.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double twipspermm = 57;        // line ends and text lines
constexpr double margindivisor = 56.69;  // the surface's margins into millimetres
// Twips per millimetre at 1440 twips to the inch, about 56.69; used for the page bounds and for
// placing rotated text.
constexpr double exacttwips = 1440 / 25.4;

// Both surfaces are owned here. The preview is made on first use and then stays, while the chosen
// one may be empty, in which case printing goes to the preview.
struct surfaces {
    std::unique_ptr<PageRecorder> preview;
    std::unique_ptr<PrintSurface> chosen;
};

surfaces& held() {
    static surfaces s;
    return s;
}

// Margins are read from the surface at each call, so a new surface or page set-up takes effect at
// once: 567 twips give about 10 mm.
double leftmm() { return printsurface().marginleft / margindivisor; }
double topmm() { return printsurface().margintop / margindivisor; }

// A surface that cannot print: the error box once a picture, statusflag each time.
bool failing() {
    if (printsurface().ready()) return false;
    core.statusflag = 1;
    // The flag holds the box back until resetpicture clears it, at requests 10, 11, 12 and 15;
    // without it every line of a picture would raise its own box.
    if (!gfx.printerrorshown) {
        gfx.printerrorshown = 1;
        ui().messagebox(std::string("Printer error ") + strsingle(482) + msg(80, 4, " in printer plotter routine GIOPLOT"), MB_OK);
    }
    return true;
}

void resetpicture() { gfx.printerrorshown = 0; }

void deviceinit() {
    PrintSurface& s = printsurface();
    s.textmode = 0;
    initprintfont();
    const double w = (s.pagewidth() - s.marginleft - s.marginright) / margindivisor;
    double h = (s.pageheight() - s.marginbottom - s.margintop) / margindivisor;
    // Despite the name these are millimetres between the margins: a page of 11906 twips with 567
    // at each side gives 190. They are set after initprintfont, which puts 800 into an empty
    // width.
    gfx.displaypixels[0] = cint16(w);
    gfx.displaypixels[1] = cint16(h);
    // On an upright page the height is cut to the device's own proportions: width 190 with a
    // device of 370 by 190 gives about 98.
    if (gfx.displaypixels[1] > gfx.displaypixels[0] && gfx.devicewidth > core.tolerance)
        gfx.displaypixels[1] = cint16(gfx.displaypixels[0] * gfx.deviceheight / gfx.devicewidth);
    if (gfx.plotdevice != 0) setprintpenwidth();
    s.textmode = 1;
}

void resetpage() {
    gfx.plotunits = 1;
    deviceinit();
    gfx.plotpagex = gfx.devicewidth;
    gfx.plotpagey = gfx.deviceheight;
    if (gfx.plotpagex < core.tolerance || gfx.plotpagey < core.tolerance) {
        core.qntext = msg(11, 7, "Resolution error ") + strsingle(gfx.plotpagex) + "X" + strsingle(gfx.plotpagey) + msg(80, 1, " using A3 defaults");
        qn(7);
        gfx.plotpagex = 370;
        gfx.plotpagey = 190;
        gfx.plotoriginx = gfx.plotoriginy = 0;
    }
    // Must come before the aspect is worked out, since it sets devicesizex and devicesizey from
    // the page.
    setupprintpage();
    if (gfx.devicesizex > core.tolerance) gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    gfx.deviceoffsetx = gfx.plotoriginx;
    gfx.deviceoffsety = gfx.plotoriginy;
}

int linecolour() {
    const PrintSurface& s = printsurface();
    const int pen = gfx.pennumber;
    // Black is used on a surface without colour, when monochrome printing is set, and for pens 7
    // and 15 even in colour.
    if (s.colourmode <= 1 || settings.monoprint != 0 || pen == 7 || pen == 15) return 0;
    return paletteRGB(pen);
}

void drawline(double x1, double y1, double x2, double y2) {
    PrintSurface& s = printsurface();
    s.line(twipspermm * x1, twipspermm * y1, twipspermm * x2, twipspermm * y2);
}

void toolpen() {
    // A tool number outside the table falls back to entry 0, so the table must hold at least one
    // pen.
    const int t = gfx.plottool >= 0 && gfx.plottool < static_cast<int>(gfx.toolpens.size()) ? gfx.plottool : 0;
    gfx.selectedpen = gfx.toolpens[static_cast<std::size_t>(t)];
}

bool inside() {
    const vector2& p = core.penpos;
    return core.viewwindow[0] <= p.x && p.x <= core.viewwindow[2] && core.viewwindow[1] <= p.y && p.y <= core.viewwindow[3];
}

// On the printable page: the upper bounds the markers and texts are held to.
bool onpage() {
    const PrintSurface& s = printsurface();
    // The position is measured from the paper's edge, margins included. A coordinate of exactly 0
    // is off the page, while the far edges still count as on it.
    return gfx.newpos[0] > 0 && gfx.newpos[1] > 0 && gfx.newpos[0] * exacttwips <= s.pagewidth() &&
           gfx.newpos[1] * exacttwips <= s.pageheight();
}

void rotatedlines() {
    setprinttextsize();
    initprintfont();
    // The window test uses the pen in drawing units and the page test its place on paper. Both
    // look only at the starting point, so a text is drawn with all its lines or not at all.
    if (!inside()) return;
    pentopaper();
    if (!onpage()) return;
    initprintfont();
    // A quarter turn from the text's direction, the direction in which lines are stacked.
    const double a = core.textangle + 3.14159265358979323846 / 2;
    // Lines end at a carriage return and line feed; a lone one of either ends a line too.
    std::vector<std::string> lines(1);
    const std::string& text = core.enttext;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    const std::string kepttext = core.enttext;
    const double step = gfx.textpitch;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        core.enttext = lines[k];
        // The first line is raised by one pitch and the later ones step down. At angle 0 with
        // pitch 4 and a start at y = 50, three lines land at 46, 50 and 54, as paper y grows
        // downwards.
        const double sign = k == 0 ? 1 : -1;
        gfx.newpos[0] += static_cast<float>(sign * step * std::cos(a));
        gfx.newpos[1] -= static_cast<float>(sign * step * std::sin(a));
        drawrotatedtext();
    }
    core.enttext = kepttext;
}

void marker() {
    // Value 0 sets the marker pen, 1 draws nothing, and other values draw with the pen already in
    // force.
    if (gfx.plotsuppress == 0) gfx.pennumber = settings.pencolours[14];
    if (gfx.plotsuppress == 1) return;
    pentopaper();
    if (!onpage()) return;
    const double x = gfx.newpos[0], y = gfx.newpos[1];
    PrintSurface& s = printsurface();
    if (gfx.markerkind > 0) {
        s.pencolour = 0;
        drawline(x, y - 1, x, y + 1);
        drawline(x - 1, y, x + 1, y);
        // The position is left at the cross's left end, where a following line request starts
        // unless a move comes first.
        gfx.printpos[0] = static_cast<float>(x - 1);
        gfx.printpos[1] = static_cast<float>(y);
    } else if (gfx.markerkind == 0) {
        rotatedlines();
    } else {
        // The font height in millimetres, 3.175 for 9 points. The plus sign is shifted left by
        // half of it and up by all of it to bring it over the point.
        const double h = s.fontsize() * 25.4 / 72;
        gfx.newpos[0] = static_cast<float>(x - h / 2);
        gfx.newpos[1] = static_cast<float>(y - h);
        const std::string kept = core.enttext;
        // drawrotatedtext takes its text from core, so the entity's own text is set aside and put
        // back afterwards.
        core.enttext = "+";
        drawrotatedtext();
        core.enttext = kept;
    }
}

}  // namespace

PageRecorder& previewpages() {
    auto& p = held().preview;
    if (!p) p = std::make_unique<PageRecorder>();
    return *p;
}

PrintSurface& printsurface() {
    auto& c = held().chosen;
    if (c) return *c;
    return previewpages();
}

// The former surface is destroyed here, so a reference from printsurface must not be kept across
// this call. A null pointer brings the preview back.
void setprintsurface(std::unique_ptr<PrintSurface> surface) { held().chosen = std::move(surface); }

void pentopaper() {
    float s = core.viewscale;
    if (!(s > core.tolerance)) s = 1;
    // viewscale is drawing units per millimetre, and y is taken down from the window's top. At
    // scale 10 with left 0, top 1000 and 10 mm margins, the pen at (500, 800) lands at 60, 30.
    gfx.newpos[0] = static_cast<float>((core.penpos.x - core.viewwindow[0]) / s + leftmm());
    gfx.newpos[1] = static_cast<float>((core.viewwindow[3] - core.penpos.y) / s + topmm());
}

void printmove() {
    pentopaper();
    gfx.picturedrawn = 1;
    gfx.printpos[0] = gfx.newpos[0];
    gfx.printpos[1] = gfx.newpos[1];
}

void initprintfont() {
    PrintSurface& s = printsurface();
    s.fontitalic = false;
    if (gfx.displaypixels[0] == 0) gfx.displaypixels[0] = 800;
    // For request 34 only the text values in gfx are set and the surface keeps its font size;
    // other requests get 9 points. The line height and character sizes below follow the surface's
    // size as read back.
    if (core.giocode == 34) setprinttextsize();
    else s.setfontsize(9);
    gfx.lineheight = static_cast<float>(s.fontsize() * 0.3527);
    gfx.charwidth = 0.7f * gfx.lineheight;
    if (gfx.highlightmode != 0) gfx.pennumber = settings.pencolours[16];
    gfx.charheight = static_cast<float>(s.fontsize() * 25.4 / 72);
    s.textmode = 1;
}

void setprinttextsize() {
    // A missing text height becomes a hundredth of the device height and stays in core for later
    // texts.
    if (core.textheight < core.tolerance) core.textheight = gfx.devicesizey / 100;
    gfx.textpitch = core.viewscale > core.tolerance ? core.textheight / core.viewscale : core.textheight;
    // Millimetres into points: a height of 50 at scale 10 is 5 mm, about 14 points. A result of 0
    // is raised to 1 so that small text keeps a size.
    gfx.textpoints = cint16(gfx.textpitch / 25.4 * 72);
    if (gfx.textpoints == 0) gfx.textpoints = 1;
}

void printtextline() {
    PrintSurface& s = printsurface();
    if (failing()) return;
    s.textx = twipspermm * gfx.printpos[0];
    s.texty = twipspermm * gfx.printpos[1];
    s.textmode = 0;
    s.setfontsize(9);
    s.printtext(core.strreg);
    gfx.lineheight = static_cast<float>(s.fontsize() * 0.3527);
    // Moving down by one line height lets repeated requests stack their lines without a move
    // between them.
    gfx.printpos[1] += gfx.lineheight;
}

void drawrotatedtext() {
    PrintSurface& s = printsurface();
    if (failing()) return;
    // The surface counts in twips: one twip a pixel.
    const double x = std::round(gfx.newpos[0] * exacttwips);
    const double y = std::round(gfx.newpos[1] * exacttwips);
    // Request 4 uses the font size initprintfont has just set; the others use textpoints, so
    // setprinttextsize must have run before them.
    const double points = core.giocode == 4 ? s.fontsize() : gfx.textpoints;
    // The angle is cut to whole degrees and then given in tenths: 45.7 degrees becomes 450.
    const int tenths = 10 * static_cast<int>(std::trunc(core.textangle * 180 / 3.14159265358979323846));
    s.rotatedtext(x, y, core.enttext, points, tenths);
}

void setupprintpage() {
    PrintSurface& s = printsurface();
    core.cancelflag = 0;
    if (settings.papersize == 0) settings.papersize = 9;
    s.setorientation(settings.printorientation == 2 ? 2 : 1);
    if (!s.setpapersize(settings.papersize)) {
        // The printer refuses the paper: the preview says so, A4 instead, and the setting follows.
        uis.frmPreview.papersize = PAPER_A4;
        uis.frmPreview.devicename = s.devicename();
        uis.frmPreview.VP_Error(7);
        // The refusal has been dealt with by falling back to A4, so the flag is cleared and does
        // not stop the print.
        core.statusflag = 0;
        s.setpapersize(PAPER_A4);
        settings.papersize = 9;
    }
    // One margin above zero is enough for all four to be written, zeros included: 567, 0, 0, 0
    // removes the other three. With none set, the surface keeps its own.
    if (settings.printmargins[1] > 0 || settings.printmargins[2] > 0 || settings.printmargins[3] > 0 || settings.printmargins[4] > 0) {
        s.marginleft = settings.printmargins[1];
        s.margintop = settings.printmargins[2];
        s.marginright = settings.printmargins[3];
        s.marginbottom = settings.printmargins[4];
    }
    if (!settings.printername.empty()) s.setdevicename(settings.printername);
    setprintpenwidth();
    // The printable width and height follow the page as the surface lays it out.
    gfx.devicesizey = static_cast<float>((s.pageheight() - s.margintop - s.marginbottom) * 25.4 / 1440);
    gfx.devicesizex = static_cast<float>((s.pagewidth() - s.marginleft - s.marginright) * 25.4 / 1440);
    // The usable area is kept a little inside the margins: 210 by 297 mm without margins becomes
    // 205.8 by about 282.
    gfx.devicesizey *= 0.95f;
    gfx.devicesizex *= 0.98f;
}

void setprintpenwidth() {
    if (settings.penwidth == 0) settings.penwidth = 1;
    PrintSurface& s = printsurface();
    // Without a usable printer the setting falls back to 1 and the message is only placed in
    // qntext; the surface's pen is left alone.
    if (!s.ready()) {
        core.qntext = msg(80, 8, "Printer not defined");
        settings.penwidth = 1;
        return;
    }
    s.penwidth = settings.penwidth;
}

void setplatepenwidth() {
    // Puts a heavier pen on the surface without touching the setting, so restorepenwidth can bring
    // the user's width back. Neither acts while plotdevice is 0.
    if (gfx.plotdevice != 0) printsurface().penwidth = 3;
}

void restorepenwidth() {
    if (gfx.plotdevice != 0) setprintpenwidth();
}

void printviapreview() {
    // The preview's window is loaded with the kept page set-up; the page follows it.
    uis.frmPreview.ensureloaded();
    setupprintpage();
}

namespace {

std::string upper(std::string s) {
    // The cast keeps accented characters from reaching toupper as negative values, for which its
    // result is undefined.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The chosen printer: the one named in the set-up, else the user's default.
std::string chosenname() { return settings.printername.empty() ? printservice().defaultprinter() : settings.printername; }

}  // namespace

void findprinternumber() {
    // A number already found is kept, so it must be set to 0 before a changed printer name is
    // looked up again. Numbers start at 1, and 0 remains when no name matches.
    if (gfx.printernumber != 0) return;
    const std::string want = upper(chosenname());
    const std::vector<std::string> list = printservice().printers();
    // The bound keeps k + 1 within a 16-bit number.
    for (std::size_t k = 0; k < list.size() && k < 32767; ++k)
        if (upper(list[k]) == want) {
            gfx.printernumber = static_cast<int16_t>(k + 1);
            return;
        }
}

void pickprinter() {
    std::string chosen = chosenname();
    if (gfx.printernumber != 0) {
        const std::vector<std::string> list = printservice().printers();
        // The number takes precedence over the name, but one beyond the present list is ignored
        // and the name is used.
        if (gfx.printernumber > 0 && static_cast<std::size_t>(gfx.printernumber) <= list.size()) chosen = list[static_cast<std::size_t>(gfx.printernumber - 1)];
    }
    defaultprinterkeeper().SetPrinterAsDefault(chosen);
}

void setprintfont() {
    printsurface().setfontsize(9);
    core.statusflag = 0;
}

// Carries out the request in core.giocode. Moves and lines share printpos, the last point reached
// on paper, and newpos, the point just worked out from the pen: a line runs from the first to the
// second and then makes the second the new start. Codes without a case are ignored.
void giodevprinter() {
    PrintSurface& s = printsurface();
    switch (core.giocode) {
        case 1: printmove(); break;
        case 2: {
            if (gfx.linestyle != gfx.linestyleset) toolpen();
            pentopaper();
            // A line that cannot be printed leaves printpos where it was.
            if (failing()) break;
            s.pencolour = linecolour();
            drawline(gfx.printpos[0], gfx.printpos[1], gfx.newpos[0], gfx.newpos[1]);
            gfx.printpos[0] = gfx.newpos[0];
            gfx.printpos[1] = gfx.newpos[1];
            gfx.picturedrawn = 1;
            break;
        }
        case 3:
            printmove();
            pentopaper();
            gfx.printpos[0] = gfx.newpos[0];
            gfx.printpos[1] = gfx.newpos[1];
            gfx.picturedrawn = 1;
            break;
        case 4:
            initprintfont();
            // Set after initprintfont, which turns textmode back to 1. The text goes to whatever
            // place newpos last held.
            s.textmode = 0;
            drawrotatedtext();
            break;
        case 7: toolpen(); break;
        case 10:
        case 11:
            // Requests 10 and 11 lay the page out afresh from the settings, while 12 only measures
            // the surface again.
            resetpicture();
            resetpage();
            break;
        case 12:
            resetpicture();
            deviceinit();
            break;
        case 14:
            // Only the bit of value 2 counts: flags of 2 or 3 print the title block, 1 does not.
            if ((settings.plotlabelflags & 2) != 0 && gfx.plotdevice != 0) printtitleblock();
            ui().pumpevents();
            break;
        case 15:
            ui().pumpevents();
            ui().printendpage();
            resetpicture();
            break;
        case 21:
        case 24: marker(); break;
        case 33: setprinttextsize(); break;
        case 34: rotatedlines(); break;
        case 35: printtextline(); break;
        default: break;
    }
}

}  // namespace cnc

#include "graphics/plotarea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bevel/bevel.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "graphics/ncplotfile.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nesting/dialogs/diagnostic.h"
#include "nesting/nesting.h"
#include "platform/canvas.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/help.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "bevel/bevelstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double msgpoints = 9.75;     // font of the message lines
constexpr double windowpoints = 8.25;  // the window's own font
constexpr double labelheight = 285;    // twips of a one-line label

void label(LabelControl& c, const char* name, double l, double t, double w, double h, bool shown = true) {
    c.name = name;
    c.kind = ControlKind::Label;
    c.place(l, t, w, h);
    c.visible = shown;
}

// Characters of a caption as the window counts them: UTF-8 continuation bytes are no
// characters of their own; any other byte is one.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

plotareaform::plotareaform() {
    formname = "PLOTAREA";
    keypreview = true;
    borderstyle = 0;
    width = 15360;
    height = 11520;
    label(usermsg, "usermsg", 0, 0, 0, 293);
    label(supportmsg, "supportmsg", 0, 0, 0, 293);
    usermsg.alignment = supportmsg.alignment = AlignCentre;
    // White text on the lines' palette colour, as on the coordinate and count labels.
    for (LabelControl* c : {&usermsg, &supportmsg, &xcoord, &ycoord, &entities, &Label3}) c->forecolour = 15;
    usermsg.fontsize = supportmsg.fontsize = msgpoints;
    label(xcoord, "xcoord", 0, 0, 1500, labelheight, false);
    label(ycoord, "ycoord", 0, 0, 1500, labelheight, false);
    xcoord.alignment = ycoord.alignment = AlignCentre;
    label(entities, "entities", 120, 120, 1800, labelheight, false);
    label(timebox, "timebox", 120, 480, 1500, labelheight, false);
    label(Done, "Done", 120, 840, 1500, labelheight, false);
    label(plotlabel, "plotlabel", 0, 0, 3600, 4 * windowpoints * 20);
    label(nestlabel, "nestlabel", 0, 0, 3600, 4 * windowpoints * 20);
    nestlabel.transparent = true;
    // The plot's panel is drawn on the window's own back: a drawing that reaches the corner
    // runs under it, never through its rows.
    plotlabel.transparent = false;
    // The nest's panel and the plate navigator's number are written in white on the window's
    // dark back; the toolkit's own black would not show on it.
    nestlabel.forecolour = 15;
    nestlabel.fontname = "MS Sans Serif";
    nestlabel.fontsize = windowpoints;
    label(Label3, "Label3", 0, 0, 2400, labelheight, false);
    label(label4, "Label4", 120, 1200, 2400, labelheight, false);
    label(platecontrol, "platecontrol", 0, 0, 2700, 900, false);
    platecontrol.kind = ControlKind::Frame;
    platecontrol.enabled = false;
    label(platenumber, "platenumber", 120, 240, 2400, labelheight);
    platenumber.container = "platecontrol";
    platenumber.forecolour = 15;
    // First, previous, next and last plate.
    static const char* const arrows[4] = {"|\u25C0", "\u25C0", "\u25B6", "\u25B6|"};
    for (int i = 0; i < 4; ++i) {
        label(Play[i], "Play", 120 + 600 * i, 540, 480, 300);
        Play[i].caption = arrows[i];
        Play[i].alignment = AlignCentre;
        Play[i].kind = ControlKind::Image;
        Play[i].index = i;
        Play[i].container = "platecontrol";
    }
    ProgressBar1.name = "ProgressBar1";
    ProgressBar2.name = "ProgressBar2";
    ProgressBar3.name = "ProgressBar3";
    for (ProgressControl* p : {&ProgressBar1, &ProgressBar2, &ProgressBar3}) {
        p->place(0, 0, 6000, 255);
        p->visible = false;
    }
    Timer1.name = "Timer1";
    picb.name = "picb";
    picb.kind = ControlKind::Picture;
    picb.place(0, 0, 2400, 1800);
    picb.visible = false;
    label(device, "device", 0, 0, 1200, 375, false);
    device.kind = ControlKind::Button;
    label(FINISHED, "FINISHED", 0, 0, 1200, 375, false);
    FINISHED.kind = ControlKind::Button;
    debug.name = "debug";
    debug.kind = ControlKind::Text;
    debug.visible = false;
    // Change events: a label's caption set from code sizes or hides it.
    usermsg.onchange = [] { sizeusermsg(); };
    supportmsg.onchange = [] { sizesupportmsg(); };
    Done.onchange = [] {
        bool shown = !gfx.PLOTAREA.Done.caption.empty();
        if (shown && core.nestmode && !core.cadmode && nest.plateslimit == 1) shown = false;
        gfx.PLOTAREA.Done.visible = shown;
    };
    Timer1.ontick = [] { Timer1_Timer(); };
}

std::vector<Control*> plotareaform::controls() {
    std::vector<Control*> list{&usermsg, &supportmsg, &xcoord, &ycoord, &entities, &timebox, &Done, &plotlabel,
                               &nestlabel, &Label3, &label4, &platecontrol, &platenumber};
    for (auto& p : Play) list.push_back(&p);
    for (Control* c : std::initializer_list<Control*>{&ProgressBar1, &ProgressBar2, &ProgressBar3, &Timer1, &picb,
                                                       &device, &FINISHED, &debug})
        list.push_back(c);
    return list;
}

void plotareaform::load() { Form_Load(); }

void plotareaform::resized() {
    movelabels();
    if (!gfx.screeninitialised) return;
    sized = true;
    settings.pixelwidth = static_cast<int16_t>(std::clamp(width / 15, 1.0, 32000.0));
    settings.pixelheight = static_cast<int16_t>(std::clamp(height / 15, 1.0, 32000.0));
    // The drawing area worked out at start-up is kept by the screen set-up, so it is moved to
    // the window as it is now; its pixels stay square at the millimetres per pixel across it,
    // or a circle would be drawn as an ellipse once the window's shape differs from the guess.
    if (cfg.screenrecord.computed && cfg.screenrecord.pixelwidth > 0 && cfg.screenrecord.screenwidth > 0) {
        const double perpixel = static_cast<double>(cfg.screenrecord.screenwidth) / cfg.screenrecord.pixelwidth;
        cfg.screenrecord.screenwidth = cint16(settings.pixelwidth * perpixel);
        cfg.screenrecord.screenheight = cint16(settings.pixelheight * perpixel);
        cfg.screenrecord.pixelwidth = settings.pixelwidth;
        cfg.screenrecord.pixelheight = settings.pixelheight;
    }
    const int16_t keptdevice = gfx.plotdevice;
    gfx.plotdevice = 0;
    gio(11);
    // The view keeps its centre and scale; its window follows the new device.
    if (core.viewscale >= core.tolerance) {
        setviewwindow();
        setplotwindow();
    }
    // A new size draws again what was shown: before an NC program is named there is none to
    // read, and a size change must not stop the start-up for a message of its own.
    if (gfx.nestplot || !ncplotapplies() || !nctools.progname.empty()) redrawall();
    gfx.plotdevice = keptdevice;
}

// The close box: the program is asked to end; the window stays until its top loop leaves.
bool plotareaform::queryclose() {
    ui().requestclose();
    core.cancelflag = 1;
    gfx.clickbutton = 1;
    gfx.mousecode = 27;
    gfx.keycode = 27;
    return false;
}

// ---------------------------------------------------------------- load and layout

void Form_Load() {
    plotareaform& w = gfx.PLOTAREA;
    w.caption = msg(178, 150, "Drawing area ");
    w.platecontrol.caption = msg(178, 151, "Frame1");
    w.FINISHED.caption = msg(178, 152, "Finished");
    if (w.iwheelon == 0) {
        w.iwheelon = 1;
        ui().setinputhandler(plotareaevent);
    }
    if (ui().drawingform() != &w) ui().showdrawingform(w);
    gfx.pickentity = 0;
    gfx.bevelsketch = 0;
    w.ProgressBar1.visible = w.ProgressBar2.visible = w.ProgressBar3.visible = false;
    w.backcolour = settings.pencolours[16];
    w.nestlabel.backcolour = w.plotlabel.backcolour = settings.pencolours[16];
    for (LabelControl* c : {&w.usermsg, &w.supportmsg, &w.entities, &w.xcoord, &w.ycoord, &w.Label3})
        c->backcolour = settings.pencolours[1];
    w.forecolour = 15;
    if (core.cadmode) w.nestlabel.visible = false;
    movelabels();
    const WindowMetrics m = ui().windowmetrics();
    if (m.minimised) return;
    const double toolbar = m.toolbarheight;
    double h = m.workheight - (cad.xplayout == 1 ? 2 * toolbar : 1.6 * toolbar);
    if (ui().toolbarvisible()) h -= toolbar;
    w.height = std::max(0.0, h);
    w.width = std::max(0.0, m.workwidth - 60);
    w.sized = false;
    w.supportmsg.visible = false;
    w.supportmsg.top = 0;
    movelabels();
}

namespace {

// A panel of the bottom right corner that is shown, or (the nest's) placed there to be shown.
bool cornerpanel(const LabelControl& p, bool placed) { return (p.visible || placed) && p.width > 0 && p.height > 0; }

// A message line that would reach under a panel of the bottom right corner (the plot's or the
// nest's information) is centred in the room left of it instead, narrower when it must be:
// the red line of an error and the panel's scale would be drawn over each other.
void clearofpanels(LabelControl& line) {
    const plotareaform& w = gfx.PLOTAREA;
    const bool nestpanel = gfx.nestplot && nctools.shownestlabel;
    for (const LabelControl* p : {&w.plotlabel, &w.nestlabel}) {
        if (!cornerpanel(*p, p == &w.nestlabel && nestpanel) || p->left <= 0) continue;
        const bool rows = line.top < p->top + p->height && p->top < line.top + line.height;
        if (!rows || line.left + line.width <= p->left || line.left >= p->left + p->width) continue;
        line.width = std::min(line.width, p->left);
        line.left = std::max(0.0, (p->left - line.width) / 2);
    }
}

// Height and width of a message line for its caption, centred; a line wider than the window
// starts at its left edge rather than outside it.
void sizeline(LabelControl& line, bool firstline) {
    const std::string& text = line.caption;
    if (text.empty()) {
        line.visible = false;
        return;
    }
    const double points = line.fontsize > 0 ? line.fontsize : msgpoints;
    line.height = points * 1.5 * 20;
    if (firstline && text.find('\n') != std::string::npos) line.height *= 2;
    line.width = static_cast<double>(characters(text)) * points * 20;
    line.left = std::max(0.0, (gfx.PLOTAREA.width - line.width) / 2);
    clearofpanels(line);
}

}  // namespace

void sizeusermsg() { sizeline(gfx.PLOTAREA.usermsg, true); }
void sizesupportmsg() { sizeline(gfx.PLOTAREA.supportmsg, false); }

namespace {

// The palette number of an RGB colour; the message lines' own colour when it is none of them.
int palettenumber(int rgb) {
    for (int i = 0; i < 16; ++i)
        if (rgb >= 0 && paletteRGB(i) == rgb) return i;
    return settings.pencolours[1];
}

void setline(LabelControl& line, MessageLine which, const std::string& text, bool visible, int backcolour) {
    line.backcolour = palettenumber(backcolour);
    line.visible = visible && !text.empty();
    line.setcaption(text);
    ui().showmessageline(which, text, visible, backcolour, -1);
    ui().refreshdrawingform();
}

}  // namespace

void setusermsg(const std::string& text, bool visible, int backcolour) { setline(gfx.PLOTAREA.usermsg, MessageLine::User, text, visible, backcolour); }

void setsupportmsg(const std::string& text, bool visible, int backcolour) {
    setline(gfx.PLOTAREA.supportmsg, MessageLine::Support, text, visible, backcolour);
}

void clearsupportmessage() {
    setusermsg(std::string(), false);
    gfx.pickentity = 0;
    gfx.bevelsketch = 0;
}

void movelabels() {
    plotareaform& w = gfx.PLOTAREA;
    if (w.usermsg.caption.empty()) w.usermsg.visible = false;
    if (w.supportmsg.caption.empty()) w.supportmsg.visible = false;
    w.supportmsg.top = w.height - w.supportmsg.height;
    w.usermsg.top = w.supportmsg.top - 1.1 * w.usermsg.height;
    w.ProgressBar3.top = w.supportmsg.top + w.supportmsg.height - 1.1 * w.usermsg.height;
    w.ProgressBar2.top = w.ProgressBar3.top - 1.1 * w.usermsg.height;
    w.ProgressBar2.width = w.ProgressBar3.width = w.ProgressBar1.width;
    w.ProgressBar1.top = w.ProgressBar2.top - 1.1 * w.ProgressBar2.height;
    for (ProgressControl* p : {&w.ProgressBar1, &w.ProgressBar2, &w.ProgressBar3})
        p->left = std::max(0.0, (w.width - p->width) / 2);
    sizeusermsg();
    sizesupportmsg();
    w.xcoord.left = w.width / 2 - 1.2 * w.xcoord.width;
    w.ycoord.left = w.width / 2 + 0.1 * w.ycoord.width;
    w.xcoord.top = 0.2 * w.xcoord.height;
    w.ycoord.top = 0.2 * w.ycoord.height;
    w.Label3.left = w.width - 1.1 * w.Label3.width;
    w.Label3.top = w.Label3.height;
    if (core.nestmode) {
        w.platecontrol.visible = false;
        w.platecontrol.left = 0;
        w.platecontrol.top = 0;
    }
}

void movescreenlabel(int16_t lines) {
    gfx.labellines = lines <= 0 ? 3 : lines;
    plotareaform& w = gfx.PLOTAREA;
    w.plotlabel.height = (gfx.labellines + 1) * windowpoints * 20;
    w.plotlabel.left = w.width - 1.1 * w.plotlabel.width;
    w.plotlabel.top = w.height - 1.1 * w.plotlabel.height;
    // The message lines shown keep clear of the panel's new place.
    sizeusermsg();
    sizesupportmsg();
}

void setplotarea() {
    plotareaform& w = gfx.PLOTAREA;
    w.plotlabel.top = w.height - w.plotlabel.height;
    w.plotlabel.left = w.width - w.plotlabel.width;
    w.plotlabel.visible = (settings.plotlabelflags & 1) != 0;
    w.nestlabel.visible = false;
    if (gfx.nestplot) {
        if (nctools.shownestlabel) {
            w.nestlabel.top = w.plotlabel.top;
            w.nestlabel.left = w.width - w.nestlabel.width;
        } else {
            w.nestlabel.enabled = false;
        }
    }
    if (!core.cadmode) w.entities.visible = false;
    sizeusermsg();
    sizesupportmsg();
}

void entitynum() {
    if (core.cadmode && !core.nestmode) gfx.PLOTAREA.entities.caption = msg(33, 97, "Entities") + " " + inttext(core.DWG1.NLS);
    showplotter();
}

void seton() {
    if (core.cadmode && !core.nestmode) gfx.PLOTAREA.entities.visible = true;
}

void showplotter() {
    gfx.PLOTAREA.device.caption.clear();
    gfx.PLOTAREA.device.visible = false;
}

void initkeys() {
    gfx.PLOTAREA.enabled = true;
    gfx.PLOTAREA.keypreview = true;
    gfx.keyflag = 0;
    gfx.clickbutton = 0;
}

void waitchar() {
    gfx.mousecode = 0;
    gfx.keycode = 0;
    gfx.PLOTAREA.enabled = true;
    const int kept = 0;
    gfx.PLOTAREA.mousepointer = 13;
    while (gfx.mousecode == 0 && gfx.keycode == 0) processwindowevent();
    gfx.PLOTAREA.mousepointer = kept;
}

void setplatearrows() {
    plotareaform& w = gfx.PLOTAREA;
    if (nest.nplates <= 1) {
        w.platecontrol.visible = false;
        return;
    }
    w.platecontrol.visible = true;
    w.platecontrol.enabled = true;
    const bool first = nest.curplate == 1;
    w.Play[0].enabled = w.Play[1].enabled = !first;
    w.Play[2].enabled = w.Play[3].enabled = first || nest.curplate != nest.nplates;
    // White arrows that take a press, grey ones that do not, on the window's dark back.
    for (LabelControl& p : w.Play) p.forecolour = p.enabled ? 15 : 8;
}

void Play_MouseDown(int index) {
    static constexpr int16_t items[4] = {3, 2, 1, 4};
    if (index < 0 || index > 3 || !gfx.PLOTAREA.Play[index].enabled) return;
    core.pendingmenu = 2;
    core.pendingitem = items[index];
}

namespace {

// A Windows bitmap: "BM", a header that fits the file, a size and a depth the format knows.
bool isbitmapfile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[30] = {};
    const std::size_t n = std::fread(h, 1, sizeof h, f);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    if (n < sizeof h || h[0] != 'B' || h[1] != 'M') return false;
    auto u32 = [&](int i) { return static_cast<uint32_t>(h[i] | h[i + 1] << 8 | h[i + 2] << 16 | static_cast<uint32_t>(h[i + 3]) << 24); };
    const uint32_t offset = u32(10), header = u32(14);
    const int32_t wide = static_cast<int32_t>(u32(18)), high = static_cast<int32_t>(u32(22));
    const int bits = h[28] | h[29] << 8;
    if (header < 12 || offset < 14 + header || offset > static_cast<uint32_t>(size)) return false;
    if (header >= 40 && (wide <= 0 || high == 0 || wide > 32767 || high > 32767 || high < -32767)) return false;
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

void showbmp() {
    if (gfx.bmpshown) return;
    if (core.cadmode && core.DWG1.NLS > 0) return;
    core.filenamereg = core.homedir + "SARVIK.BMP";
    checkfile();
    if (core.statusflag) return;
    if (!isbitmapfile(core.filenamereg) || !drawingcanvas().setpicture(core.filenamereg)) {
        core.statusflag = 1;
        return;
    }
    gfx.PLOTAREA.picture = core.filenamereg;
    gfx.bmpshown = 1;
}

void HIDEBMP() {
    if (!gfx.bmpshown) return;
    drawingcanvas().setpicture(std::string());
    gfx.PLOTAREA.picture.clear();
    gfx.bmpshown = 0;
}

void floodarea() {
    if (gfx.ixpos < 0 || gfx.iypos < 0) {
        core.statusflag = 1;
        return;
    }
    gfx.PLOTAREA.forecolour = 15;
    drawingcanvas().floodborder(gfx.ixpos, gfx.iypos, paletteRGB(7), paletteRGB(15));
}

void checktoolbar() {
    ui().settoolbarvisible(settings.showtoolbar != 0);
    movelabels();
}

void resetcolor() {
    bool standard = settings.pencolours[16] == 0;
    for (int i = 1; i <= 15 && standard; ++i) standard = settings.pencolours[i] == i;
    if (standard) return;
    gfx.customcolours = 1;
    Form_Load();
}

void removeyellow() {
    if (gfx.bevelsketch != 0) {
        gfx.PLOTAREA.picb.visible = false;
        gfx.bevelsketch = 0;
    }
    if (gfx.pickentity > 0 && gfx.pickentity <= core.DWG1.NLS) {
        const int16_t kept = core.NL;
        core.NL = gfx.pickentity;
        plotent();
        core.NL = kept;
    }
    clearsupportmessage();
}

// ---------------------------------------------------------------- events

namespace {

// The rubber figure in exclusive-or: drawing it again erases it.
void drawrubber() {
    screenxor(true);
    screenpen(8);
    Canvas& c = drawingcanvas();
    if (gfx.rubberkind == 1 || gfx.rubberkind == 4) {
        c.line(gfx.rubberx0, gfx.rubbery0, gfx.rubberx1, gfx.rubbery1);
    } else {
        c.line(gfx.rubberx0, gfx.rubbery0, gfx.rubberx1, gfx.rubbery0);
        c.line(gfx.rubberx1, gfx.rubbery0, gfx.rubberx1, gfx.rubbery1);
        c.line(gfx.rubberx1, gfx.rubbery1, gfx.rubberx0, gfx.rubbery1);
        c.line(gfx.rubberx0, gfx.rubbery1, gfx.rubberx0, gfx.rubbery0);
    }
}

void eraserubber() {
    if (!gfx.rubberdrawn) return;
    drawrubber();
    gfx.rubberdrawn = 0;
}

void pointer(int x, int y) {
    gfx.ixpos = static_cast<int16_t>(std::clamp(x, -32768, 32767));
    gfx.iypos = static_cast<int16_t>(std::clamp(y, -32768, 32767));
}

// Right button over the drawing: highlight the entity nearest the pointer and name it.
void entityquery() {
    const int16_t keptNL = core.NL, keptpen = gfx.pennumber, keptfilter = core.pickfilter, keptstatus = core.statusflag;
    const int16_t keptcancel = core.cancelflag;
    const vector2 keptpos = core.penpos;
    core.penpos = {core.extents[0], core.extents[1]};
    core.pickfilter = 0;
    findnearest(0, 0, 0, 0);
    core.pickfilter = keptfilter;
    if (core.pickedentity >= 1 && core.pickedentity <= core.DWG1.NLS) {
        core.NL = core.pickedentity;
        gfx.pennumber = settings.pencolours[14];
        plotent2();
        gfx.PLOTAREA.lastentity = core.NL;
        core.qntext = msg(33, 89, "Entity ") + inttext(core.NL);
        qn(5);
        gfx.pickentity = core.NL;
        isbeveledpick();
        if (core.answerflag) {
            showentitybevel(0);
            gfx.bevelsketch = 1;
        } else {
            gfx.bevelsketch = 0;
        }
    } else {
        gfx.pickentity = -1;
        gfx.bevelsketch = 0;
    }
    // The query runs inside whatever was going on: its pen, status and abort stay as they were.
    core.NL = keptNL;
    gfx.pennumber = keptpen;
    core.penpos = keptpos;
    core.statusflag = keptstatus;
    core.cancelflag = keptcancel;
}

float unitscale(float s) { return std::fabs(s) < core.tolerance ? 1.0f : s; }

}  // namespace

void Form_MouseDown(int button, int, int x, int y) {
    plotareaform& w = gfx.PLOTAREA;
    if (core.cadmode) w.xcoord.visible = w.ycoord.visible = true;
    pointer(x, y);
    checkscales();
    if (core.nestmode) gfx.clickbutton = static_cast<int16_t>(button);
    if (nest.nestmenus && gfx.inputwait == 0) gfx.clickflag = 1;
    if (core.snapwait) {
        w.ixs2 = gfx.ixpos;
        w.iys2 = gfx.iypos;
    }
    if (nest.nestmenus && nest.mainidle) {
        gfx.clickflag = 1;
        drawingcanvas().refresh();
        w.ixs2 = gfx.ixpos;
        w.iys2 = gfx.iypos;
        gfx.mousecode = 1;
        if (button == 1 || button == 4) gfx.leftdrag = 1;
        else if (button == 2) gfx.rightdrag = 1;
        else return;
        core.pendingmenu = 18;
        return;
    }
    if (button == 1) {
        core.cancelflag = 0;
        gfx.mousecode = 13;
    } else if (button == 2) {
        if (core.nestmode && !nest.pauseflag) {
            stopnestclock();
            return;
        }
        if (core.giocode == 23 || core.giocode == 9 || core.DWG1.NLS == 0 || core.plotmode) {
            gfx.mousecode = 27;
            core.cancelflag = 1;
        } else {
            entityquery();
        }
    } else if (button == 4) {
        w.ixs2 = gfx.ixpos;
        w.iys2 = gfx.iypos;
        w.persistentredraw = true;
    }
    gfx.tracekey = gfx.mousecode;
    if (gfx.inputwait == 0) {
        eraserubber();
        gfx.rubberon = 0;
        gfx.rubberdrawn = 0;
        screenxor(false);
        gfx.clickbutton = 1;
    }
    gfx.keyflag = 0;
    pointer(x, y);
}

void Form_MouseMove(int button, int, int x, int y) {
    plotareaform& w = gfx.PLOTAREA;
    if (nest.loadingnest >= 1 && !core.cadmode) return;
    if (button == 4 && !core.nestmode) {
        pointer(x - w.ixs2, y - w.iys2);
        gfx.xscale = unitscale(gfx.xscale);
        gfx.yscale = unitscale(gfx.yscale);
        gfx.dragdx = gfx.ixpos / gfx.xscale;
        gfx.dragdy = -gfx.iypos / gfx.yscale;
        if (w.persistentredraw) {
            gfx.pancx = core.viewcentre.x;
            gfx.pancy = core.viewcentre.y;
            w.persistentredraw = false;
            if (core.cadmode) saveundo();
        }
        core.viewcentre.x = gfx.pancx - gfx.dragdx;
        core.viewcentre.y = gfx.pancy - gfx.dragdy;
        dsplay(5);
        w.persistentredraw = true;
        plotfile();
        w.persistentredraw = false;
    } else if (nest.nestmenus && nest.mainidle && button != 0) {
        const int dx = x - w.ixs2, dy = y - w.iys2;
        if (button == 1 || button == 4) {
            pointer(dx, dy);
            if (dx != 0 || (dy != 0 && gfx.leftdrag == 1)) gfx.leftdrag = 2;
            gfx.xscale = unitscale(gfx.xscale);
            gfx.yscale = unitscale(gfx.yscale);
            gfx.dragdx = gfx.ixpos / gfx.xscale;
            gfx.dragdy = -gfx.iypos / gfx.yscale;
            core.pendingmenu = button == 1 ? 19 : 23;
        } else if (button == 2) {
            const double b = std::abs(dx) > std::abs(dy) ? dx : -dy;
            if (std::fabs(b) > core.tolerance && gfx.rightdrag == 1) gfx.rightdrag = 2;
            // A window of no width has no angle scale: the step is skipped, not divided by 0.
            const int wide = cint16(w.width / 15);
            if (wide > 0) {
                const double sign = b > 0 ? 1 : (b < 0 ? -1 : 0);
                gfx.dragangle = static_cast<float>(sign * std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) * 720.0 / wide);
                core.pendingmenu = 20;
            }
            w.ixs2 = static_cast<int16_t>(x);
            w.iys2 = static_cast<int16_t>(y);
        }
    }
    if (gfx.inputwait == 0 && gfx.bevelsketch != 0) {
        const int16_t kept = core.NL;
        core.NL = w.lastentity;
        const int dx = x - gfx.gestureanchorx;
        if (gfx.bevelsketch == 1 && dx < -w.gesturethreshold) {
            showentitybevel(0);
            gfx.bevelsketch = -1;
        } else if (gfx.bevelsketch == -1 && dx > w.gesturethreshold) {
            showentitybevel(1);
            gfx.bevelsketch = 1;
        }
        core.NL = kept;
    } else if (gfx.inputwait == 0) {
        gfx.gestureanchorx = static_cast<int16_t>(x);
        gfx.gestureanchory = static_cast<int16_t>(y);
        w.gesturethreshold = 5;
        if (settings.unitfactor < core.tolerance || settings.unitfactor < 0.00001f) settings.unitfactor = 1;
        pointer(x, y);
        checkscales();
        w.xcoord.caption = strsingle(core.extents[0] / settings.unitfactor);
        w.ycoord.caption = strsingle(core.extents[1] / settings.unitfactor);
        if (gfx.rubberon) {
            eraserubber();
            gfx.rubberx1 = gfx.ixpos;
            gfx.rubbery1 = gfx.iypos;
            drawrubber();
            gfx.rubberdrawn = 1;
        }
    } else if (gfx.inputwait == 1) {
        gfx.gestureanchorx = static_cast<int16_t>(x);
        gfx.gestureanchory = static_cast<int16_t>(y);
        w.gesturethreshold = 40;
        core.cancelflag = 0;
        gfx.mousecode = 0;
        gfx.inputwait = 2;
    } else if (gfx.inputwait == 2) {
        const int dx = x - gfx.gestureanchorx, dy = y - gfx.gestureanchory;
        if (dx < -40) gfx.mousecode = 37;
        else if (dx > 40) gfx.mousecode = 39;
        else if (dy < -40) gfx.mousecode = 38;
        else if (dy > 40) gfx.mousecode = 40;
        else if (gfx.mousecode != 13 && gfx.mousecode != 27) gfx.mousecode = 0;
        if (gfx.mousecode != 0) {
            gfx.gestureanchorx = static_cast<int16_t>(x);
            gfx.gestureanchory = static_cast<int16_t>(y);
            gfx.inputwait = 0;
            setusermsg(std::string(), false);
        }
    }
}

void Form_MouseUp(int, int, int, int) {
    if (nest.loadingnest >= 1 && !core.cadmode) return;
    gfx.leftdrag = 0;
    gfx.rightdrag = 0;
    if (gfx.pickentity != 0) removeyellow();
}

void Form_DblClick() {
    if (core.nestmode) core.pendingmenu = 22;
    const int16_t entity = gfx.PLOTAREA.lastentity;
    if (entity >= 1 && entity <= core.DWG1.NLS && bevel.bevelmode) {
        core.NL = entity;
        editentitybevel();
        core.indexreg = core.NL;
        getentity();
        plotent();
    }
}

namespace {

void servicekey() {
    if (gfx.servicemode) {
        gfx.servicemode = 0;
        return;
    }
    core.strreg.clear();
    core.qntext = msg(178, 154, "DIAGNOSTIC");
    uis.maskedentry = 1;
    qn(10);
    std::string answer = uppertext(core.qntext);
    // The word typed is no message: it leaves no trace in the registers.
    core.qntext.clear();
    core.strreg.clear();
    if (!answer.empty() && answer == settings.serviceword) {
        Diagnostic form;
        ui().showmodal(form);
        form.unload();
        gfx.servicemode = 1;
    } else {
        gfx.servicemode = 0;
    }
}

}  // namespace

void Form_KeyDown(int key, int) {
    if (key == 122) {
        servicekey();
        return;
    }
    if (key == 32 && core.nestmode && !core.cadmode && nest.submode == 0) {
        core.pendingmenu = 22;
        return;
    }
    if (key == 27) {
        if (core.nestmode && !core.cadmode) {
            stopnestclock();
            return;
        }
        core.cancelflag = 1;
        gfx.clickbutton = 1;
    }
    if (key == 46 && nest.submode == 0 && nest.mainidle && nest.nestmenus && !core.cadmode) {
        gfx.keycode = 46;
        core.pendingmenu = 21;
        return;
    }
    gfx.keycode = static_cast<int16_t>(key);
    gfx.keyflag = 1;
    // A wait for any key lets the view keys zoom and pan the plot, and goes on waiting; other
    // waits (a point, an arrow's side) take the key for themselves.
    if (!gfx.traceon && (gfx.inputwait == 0 || gfx.viewkeywait)) viewkeys();
    if (nctools.editoron || nest.nestmenus) gfx.keyflag = 0;
    if (nctools.editoron) gfx.tracekey = gfx.keycode;
}

void Timer1_Timer() { clocktick(); }

void labelmousemove(const std::string& name) {
    plotareaform& w = gfx.PLOTAREA;
    if (name == "plotlabel") w.plotlabel.visible = false;
    else if (name == "nestlabel") w.nestlabel.visible = false;
    else if (name == "Done") w.Done.visible = false;
    else if (name == "entities") w.entities.visible = false;
    else if (name == "xcoord" || name == "ycoord") w.xcoord.visible = w.ycoord.visible = false;
    else if (name == "usermsg" || name == "supportmsg") {
        if (w.usermsg.top != 100) {
            w.usermsgold = static_cast<float>(w.usermsg.top);
            w.usermsg.top = 100;
        } else {
            w.usermsg.top = w.usermsgold;
        }
        w.supportmsg.top = w.usermsg.top + w.usermsg.height;
    }
}

void labelclick(const std::string& name) {
    if (name == "plotlabel") gfx.PLOTAREA.plotlabel.visible = false;
    else if (name == "nestlabel" && nest.nestmenus) gfx.PLOTAREA.nestlabel.visible = false;
}

// ---------------------------------------------------------------- the event table

namespace {

// Close: every wait and loop ends as a cancel; the program leaves by its top loop.
void closeevent(const InputEvent&) { gfx.PLOTAREA.queryclose(); }

void pressevent(const InputEvent& e) {
    if (e.target.empty()) Form_MouseDown(e.button, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
    else if (e.target.rfind("Play(", 0) == 0 && e.target.size() == 7) Play_MouseDown(e.target[5] - '0');
}

void releaseevent(const InputEvent& e) {
    if (e.target.empty()) Form_MouseUp(e.button, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
}

void clickevent(const InputEvent& e) {
    if (!e.target.empty() && e.target.rfind("Play(", 0) != 0) {
        labelclick(e.target);
        return;
    }
    pressevent(e);
    releaseevent(e);
}

void moveevent(const InputEvent& e) {
    if (e.target.empty()) Form_MouseMove(e.buttons, e.shift, static_cast<int>(e.x), static_cast<int>(e.y));
    else labelmousemove(e.target);
}

// A typed character without a key of its own is no key down (its code would read as a
// navigation key); only the text readers take it.
void keyevent(const InputEvent& e) {
    if (e.target != "KeyPress") Form_KeyDown(e.key, e.shift);
}
void doubleclickevent(const InputEvent& e) {
    if (e.target.empty()) Form_DblClick();
}
void wheelevent(const InputEvent& e) { wheelnotch(e); }
void tickevent(const InputEvent&) {
    if (gfx.PLOTAREA.Timer1.enabled) Timer1_Timer();
}
void ignored(const InputEvent&) {}
void resizeevent(const InputEvent& e) {
    const double width = std::max(0.0, e.x) * 15, height = std::max(0.0, e.y) * 15;
    // The size the drawing is set up for, told again (the window tells its first size twice):
    // drawing a big program again would cost as much as its plot.
    if (gfx.PLOTAREA.sized && width == gfx.PLOTAREA.width && height == gfx.PLOTAREA.height) return;
    gfx.PLOTAREA.width = width;
    gfx.PLOTAREA.height = height;
    gfx.PLOTAREA.resized();
}

struct eventrow {
    InputEvent::Kind kind;
    void (*run)(const InputEvent&);
};

constexpr eventrow eventtable[] = {
    {InputEvent::Kind::None, ignored},
    {InputEvent::Kind::Key, keyevent},
    {InputEvent::Kind::KeyUp, ignored},
    {InputEvent::Kind::Click, clickevent},
    {InputEvent::Kind::Press, pressevent},
    {InputEvent::Kind::Release, releaseevent},
    {InputEvent::Kind::Move, moveevent},
    {InputEvent::Kind::DoubleClick, doubleclickevent},
    {InputEvent::Kind::Wheel, wheelevent},
    {InputEvent::Kind::Close, closeevent},
    {InputEvent::Kind::Tick, tickevent},
    {InputEvent::Kind::Resize, resizeevent},
};

}  // namespace

void plotareaevent(const InputEvent& e) {
    // After the close box every event is a cancel, so no wait can start anything new.
    if (ui().closerequested() && e.kind != InputEvent::Kind::Tick) {
        closeevent(e);
        return;
    }
    for (const eventrow& row : eventtable)
        if (row.kind == e.kind) {
            row.run(e);
            return;
        }
}

// ---------------------------------------------------------------- start values

namespace {
}  // namespace

}  // namespace cnc

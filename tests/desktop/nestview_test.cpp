// The nest display in the desktop's drawing window: a plate of three parts with the rapids of
// their cutting sequence and the copies a second torch cuts, as reviewed.
#include <QImage>

#include <cstdint>

#include "config/setup.h"
#include "core/drawing.h"
#include "desktopfixture.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::desktoptest {
namespace {

// A part of closed chains into the part store; its reference point is its box centre.
void addpart(const std::vector<std::vector<vector2>>& chains) {
    drawingrecord& d = core.DWG2;
    const int p = ++eng.partcount;
    const int first = d.NLS + 1;
    float box[4];
    emptybox(box);
    for (const auto& c : chains) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            entityrecord& e = d.entities[++d.NLS];
            e = entityrecord{};
            e.kind = 1;
            e.x1 = c[i].x, e.y1 = c[i].y, e.x2 = c[(i + 1) % c.size()].x, e.y2 = c[(i + 1) % c.size()].y;
            e.outline = 1;
            e.process = 1;
            e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS - 1);
            e.next = static_cast<int16_t>(i + 1 == c.size() ? 0 : d.NLS + 1);
            widenbox(box, e);
        }
    }
    parttablerecord& t = nest.parttable;
    const std::size_t r = static_cast<std::size_t>(p);
    t.dwgfirst[r] = static_cast<int16_t>(first);
    t.dwglast[r] = d.NLS;
    t.refx[r] = (box[0] + box[2]) / 2, t.refy[r] = (box[1] + box[3]) / 2;
    t.extlength[r] = box[2] - box[0], t.extwidth[r] = box[3] - box[1];
    t.pxmin[r] = box[0], t.pymin[r] = box[1], t.pxmax[r] = box[2], t.pymax[r] = box[3];
}

void place(int16_t part, float x, float y, float angle) {
    eng.curpart = eng.n1 = part;
    eng.xcd = x, eng.ycd = y, eng.anglenest = angle, eng.trialflip = 0;
    setpartangle();
    placepart(1);
}

QImage picture(const PixelBuffer& b) {
    QImage image(b.width, b.height, QImage::Format_RGB32);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) image.setPixel(x, y, 0xff000000u | b.at(x, y));
    return image;
}

TEST(NestWindow, ThreePartsWithTheirRapidsAndASecondTorchCopyAsReviewed) {
    DesktopCanvas& surface = desktopcanvas();
    setdrawingcanvas(&surface);
    const int w = surface.width(), h = surface.height();
    ASSERT_GT(w, 100);
    gfx.devicewidth = static_cast<float>(w), gfx.deviceheight = static_cast<float>(h);
    gfx.devicesizex = 0.4f * w, gfx.devicesizey = 0.4f * h;
    gfx.deviceaspect = gfx.devicesizey / gfx.devicesizex;
    core.nestmode = 1;
    core.entitycapacity = 2000;
    core.pathcapacity = 200;
    initcapacities();
    redimtables();
    core.DWG2.entities.create(2000);
    core.DWG2.paths.create(200);
    nest.parttable.size(nest.partlimit);
    sizenestarrays();

    // A strip of 1000 x 400 for each of two torches, the origin bottom left.
    nest.curnest.platelength = 1000, nest.curnest.platewidth = 400;
    nest.curnest.platename.clear();
    loadplate();
    addpart({{{0, 0}, {300, 0}, {300, 200}, {0, 200}}, {{100, 60}, {200, 60}, {200, 140}, {100, 140}}});
    addpart({{{0, 0}, {250, 0}, {0, 250}}});
    addpart({{{0, 0}, {200, 0}, {200, 60}, {60, 60}, {60, 200}, {0, 200}}});
    place(1, 180, 130, 0);
    place(2, 480, 150, 0);
    place(3, 800, 150, 1.5707964f);
    nest.curnest.curpart = 0;
    nest.curnest.ntorches = 2;
    settings.torchoption = 1;
    settings.neststartcorner = 1;
    nctools.rapidsoff = 0;
    // The parts are NC programs of one cutting process: a rapid joins each cut to the next.
    nc.processcount = 1;
    nc.processclass[1] = 2;

    core.viewwindow[0] = -100, core.viewwindow[1] = -100, core.viewwindow[2] = 1100, core.viewwindow[3] = 900;
    setplotwindow();
    surface.setbackcolour(0);
    surface.clear();
    refreshnestview();
    surface.refresh();

    // The first torch's parts in colour 15, the second's in colour 8, the rapids in 12.
    const PixelBuffer& b = surface.buffer();
    long bright = 0, grey = 0, rapid = 0;
    for (uint32_t p : b.pixels) {
        bright += p == static_cast<uint32_t>(paletteRGB(15));
        grey += p == static_cast<uint32_t>(paletteRGB(8));
        rapid += p == static_cast<uint32_t>(paletteRGB(12));
    }
    EXPECT_GT(bright, 500);
    EXPECT_GT(grey, 500);
    EXPECT_GT(rapid, 100);
    expectpicture(picture(b), "nest_three_parts.png");
}

}  // namespace
}  // namespace cnc::desktoptest

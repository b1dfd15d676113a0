#pragma once
// The nest display on a recording screen: every graphics request is noted with its pen, line
// style and position, so a test reads what was drawn in nest coordinates.

#include <vector>

#include "config/setup.h"
#include "graphics/gioroutines.h"
#include "nesting/view/nestview.h"
#include "platform/headless/headless.h"
#include "nestfixture.h"
#include "config/settings.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

struct drawnline {
    vector2 from, to;
    int16_t pen = 0, style = 0;
};

class NestScreen : public PartStore {
protected:
    RecordingCanvas canvas;
    static inline std::vector<drawnline> lines;
    static inline vector2 at;
    static void tap() {
        if (core.giocode == 1) at = core.penpos;
        if (core.giocode != 2) return;
        lines.push_back({at, core.penpos, gfx.pennumber, gfx.linestyle});
        at = core.penpos;
    }
    void SetUp() override {
        PartStore::SetUp();
        canvas.resize(1000, 700);
        setdrawingcanvas(&canvas);
        gfx.devicewidth = 1000, gfx.deviceheight = 700;
        gfx.devicesizex = 400, gfx.devicesizey = 280;
        gfx.deviceaspect = 0.7f;
        core.nestmode = 1;
        view(-2000, -2000, 5000, 4000);
        lines.clear();
        gfx.giotap = tap;
    }
    void TearDown() override {
        gfx.giotap = nullptr;
        setdrawingcanvas(nullptr);
    }
    void view(float xmin, float ymin, float xmax, float ymax) {
        core.viewwindow[0] = xmin, core.viewwindow[1] = ymin, core.viewwindow[2] = xmax, core.viewwindow[3] = ymax;
    }
    // A square of side s about its centre, as a part.
    int square(float s) { return addpart({polygon({{0, 0}, {s, 0}, {s, s}, {0, s}})}); }
    int16_t place(int part, float x, float y) {
        trial(part, x, y, 0, 0);
        placepart(1);
        return core.nestarrays.nplaced;
    }
    // Lines drawn in `pen` whose both ends lie in the box.
    int countin(int16_t pen, float xmin, float ymin, float xmax, float ymax) const {
        int n = 0;
        for (const drawnline& l : lines)
            if (l.pen == pen && l.from.x >= xmin && l.to.x >= xmin && l.from.x <= xmax && l.to.x <= xmax && l.from.y >= ymin &&
                l.to.y >= ymin && l.from.y <= ymax && l.to.y <= ymax)
                ++n;
        return n;
    }
    std::vector<drawnline> inpen(int16_t pen) const {
        std::vector<drawnline> out;
        for (const drawnline& l : lines)
            if (l.pen == pen) out.push_back(l);
        return out;
    }
};

}  // namespace cnc

#pragma once
// A drawing window for graphics tests: a recording surface of 1000 x 700 pixels that is
// 400 x 280 mm, the default colour table and the CAD program's mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/core.h"
#include "graphics/graphics.h"
#include "config/setup.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc::testing {

using Op = RecordingCanvas::Call::Op;

class ScreenTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;

    void SetUp() override {
        canvas.resize(1000, 700);
        setdrawingcanvas(&canvas);
        for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
        settings.pencolours[16] = 0;
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 400;
        gfx.devicesizey = 280;
        gfx.deviceaspect = 0.7f;
        core.cadmode = 1;
        initjobdefaults();
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 400;
        gfx.devicesizey = 280;
    }
    void TearDown() override { setdrawingcanvas(nullptr); }

    // Fits the view to a window of the drawing.
    void view(float xmin, float ymin, float xmax, float ymax) {
        core.viewwindow[0] = xmin;
        core.viewwindow[1] = ymin;
        core.viewwindow[2] = xmax;
        core.viewwindow[3] = ymax;
        setplotwindow();
    }
    // A click at the pixel of a drawing point.
    Answer clickat(float x, float y, int button = 1) {
        vector2 kept = core.penpos;
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        return Answer::click(gfx.ixpos, gfx.iypos, button);
    }
    std::vector<RecordingCanvas::Call> calls(Op op) const {
        std::vector<RecordingCanvas::Call> out;
        for (const auto& c : canvas.calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : canvas.calls())
            if (c.op == Op::Text) out.push_back(c.text);
        return out;
    }
    // Adds an entity to DWG1 and returns its number.
    int16_t add(const entityrecord& e) {
        ++core.DWG1.NLS;
        core.DWG1.entities[core.DWG1.NLS] = e;
        return core.DWG1.NLS;
    }
    static entityrecord line(float x1, float y1, float x2, float y2) {
        entityrecord e;
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        return e;
    }
    static entityrecord arc(float x1, float y1, float x2, float y2, float xc, float yc, int16_t kind = 2) {
        entityrecord e;
        e.kind = kind;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
        return e;
    }
};

}  // namespace cnc::testing

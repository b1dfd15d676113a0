#pragma once
// A part store of the test's own: parts given as entity lists go into DWG2 one after another
// with their part-table rows, the way the part loader leaves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

inline entityrecord line(float x1, float y1, float x2, float y2) {
    entityrecord e;
    e.kind = 1, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}
inline entityrecord arc(int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc) {
    entityrecord e;
    e.kind = kind, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
    return e;
}
// A closed chain through the corners, each line linked to its neighbours (open after the last).
inline std::vector<entityrecord> polygon(const std::vector<vector2>& p, int16_t outline = 1) {
    std::vector<entityrecord> v;
    for (std::size_t i = 0; i < p.size(); ++i) {
        entityrecord e = line(p[i].x, p[i].y, p[(i + 1) % p.size()].x, p[(i + 1) % p.size()].y);
        e.outline = outline;
        v.push_back(e);
    }
    return v;
}

class PartStore : public ::testing::Test {
protected:
    void SetUp() override {
        core.entitycapacity = 2000;
        core.pathcapacity = 200;
        initcapacities();
        redimtables();
        core.DWG2.entities.create(2000);
        core.DWG2.paths.create(200);
        nest.parttable.size(nest.partlimit);
        sizenestarrays();
        nest.curnest.platelength = 3000;
        nest.curnest.platewidth = 1500;
        // No drawing window: acknowledged messages do not wait for a key.
        gfx.PLOTAREA.enabled = false;
    }
    // Appends a part: its chains are linked within each contour given, its reference point is
    // the centre of its box. Returns the part number.
    int addpart(const std::vector<std::vector<entityrecord>>& contours) {
        drawingrecord& d = core.DWG2;
        const int p = ++eng.partcount;
        const int first = d.NLS + 1;
        float box[4];
        emptybox(box);
        for (const auto& c : contours) {
            const int start = d.NLS + 1;
            for (std::size_t i = 0; i < c.size(); ++i) {
                entityrecord& e = d.entities[++d.NLS];
                e = c[i];
                e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS - 1);
                e.next = static_cast<int16_t>(i + 1 == c.size() ? 0 : d.NLS + 1);
                widenbox(box, e);
            }
            (void)start;
        }
        parttablerecord& t = nest.parttable;
        const std::size_t r = static_cast<std::size_t>(p);
        t.dwgfirst[r] = static_cast<int16_t>(first);
        t.dwglast[r] = d.NLS;
        t.refx[r] = (box[0] + box[2]) / 2;
        t.refy[r] = (box[1] + box[3]) / 2;
        t.extlength[r] = box[2] - box[0];
        t.extwidth[r] = box[3] - box[1];
        t.pxmin[r] = box[0], t.pymin[r] = box[1], t.pxmax[r] = box[2], t.pymax[r] = box[3];
        return p;
    }
    // Puts the plate rectangle into DWG1 as the first entities.
    void plate() {
        nest.curnest.platename.clear();
        loadplate();
    }
    void trial(int part, float x, float y, float angle, int16_t flip) {
        eng.curpart = eng.n1 = static_cast<int16_t>(part);
        eng.xcd = x, eng.ycd = y, eng.anglenest = angle, eng.trialflip = flip;
        setpartangle();
    }
};

// The store in the nesting program's interactive mode, with a scratch folder for part files.
class PartFolder : public PartStore {
protected:
    std::string root;
    void SetUp() override {
        PartStore::SetUp();
        char pattern[] = "/tmp/cncpartsXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.nestmode = 1;
        nest.interactivemode = 1;
        settings.inputfiletype = 1;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

}  // namespace cnc

#pragma once
// Set-up shared by the entity editing, chain, intersection and arc-fit tests.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/entityneighbours.h"
#include "platform/headless/headless.h"
#include "tests/core/drawingfixture.h"
#include "core/corestate.h"

namespace cnc {

class EntityTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        smalldrawing(60);
        core.noplot = 1;  // nothing to draw in most tests; the pick tests set their own view
    }

    static int16_t line(float x1, float y1, float x2, float y2) { return add(1, x1, y1, x2, y2); }
    static int16_t arc(int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc) {
        return add(kind, x1, y1, x2, y2, xc, yc);
    }
    static entityrecord& row(int n) { return core.DWG1.entities[n]; }

    // Links entities into a chain of path `path`; `closed` makes it a ring.
    static void chain(const std::vector<int16_t>& members, int16_t path, bool closed) {
        const int n = static_cast<int>(members.size());
        for (int k = 0; k < n; ++k) {
            entityrecord& e = row(members[static_cast<std::size_t>(k)]);
            e.path = path;
            e.prev = k > 0 ? members[static_cast<std::size_t>(k - 1)] : (closed ? members.back() : 0);
            e.next = k + 1 < n ? members[static_cast<std::size_t>(k + 1)] : (closed ? members.front() : 0);
        }
    }

    // A counter-clockwise rectangle of four lines linked into the ring of path `path`.
    static void rectangle(float x1, float y1, float x2, float y2, int16_t path) {
        const int16_t a = line(x1, y1, x2, y1), b = line(x2, y1, x2, y2), c = line(x2, y2, x1, y2), d = line(x1, y2, x1, y1);
        chain({a, b, c, d}, path, true);
    }

    static bool logged(const std::string& fragment) { return headlessui().logged(fragment); }
};

}  // namespace cnc

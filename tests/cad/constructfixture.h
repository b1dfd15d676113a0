/*
 * Drives the drawing commands without a user: a test queues its answers first, then sets the
 * pending menu item and calls the command, which takes the answers in order and changes the shared
 * global drawing. SetUp fixes the table sizes, the view and the quiet messages before each test,
 * and the entity helpers append rows straight into the table, numbered from 1. Results are read
 * back from the rows and from the message log.
 */
#pragma once
// A drawing window and a small drawing for the construction commands, driven by scripted
// points, picks, numbers and choices.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "../graphics/screenfixture.h"
#include "cad/shell/construct.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "graphics/plotent.h"
#include "core/pointinput.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {

class ConstructTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        tablesize(60);
        view(-150, -100, 250, 180);  // 2.5 pixels per mm
        core.pointmode = 2;             // typed absolute points
        uis.quietmessages = 1;         // messages are logged without waiting for a key
        canvas.reset();
    }

    // The capacities are set before the drawing is cleared. Calling this again in the middle of a
    // test gives an empty drawing whose next entity is number 1 again.
    static void tablesize(int16_t rows) {
        core.entitycapacity = core.pathcapacity = core.blockcapacity = core.bevelcapacity = rows;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = rows;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
    }

    static void script(std::initializer_list<Answer> answers) { headlessui().queue(answers); }
    static Answer pt(double x, double y) { return Answer::withpoint(x, y); }
    static Answer num(double v) { return Answer::withnumber(v); }
    static Answer choice(int c) { return Answer::withchoice(c); }

    // Runs a construction command as its menu item does.
    static void run(int16_t code) {
        core.pendingitem = code;
        int16_t corners = 0;
        construct(corners);
    }
    static void runcorners() {
        int16_t corners = 1;
        construct(corners);
    }

    // NLS is raised before it is used as an index, so these helpers leave row 0 alone. Nothing
    // here checks the capacity, so a test must size the tables for its entities first.
    static int16_t line(float x1, float y1, float x2, float y2, const char* layer = "") {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        e.layer = layer;
        return core.DWG1.NLS;
    }
    static int16_t arc(float x1, float y1, float x2, float y2, float xc, float yc, int16_t kind = 2) {
        const int16_t n = line(x1, y1, x2, y2);
        core.DWG1.entities[n].kind = kind;
        core.DWG1.entities[n].xc = xc;
        core.DWG1.entities[n].yc = yc;
        return n;
    }
    // A full circle is an arc whose start and end coincide at its leftmost point: circle(80, 20,
    // 10) starts and ends at (70, 20).
    static int16_t circle(float xc, float yc, float r) { return arc(xc - r, yc, xc - r, yc, xc, yc); }
    static int16_t point(float x, float y) {
        const int16_t n = line(x, y, 0, 0);
        core.DWG1.entities[n].kind = 0;
        return n;
    }
    static entityrecord& row(int n) { return core.DWG1.entities[n]; }
    static bool logged(const std::string& fragment) { return headlessui().logged(fragment); }
};

#define EXPECT_POINT(px, py, ex, ey)         \
    do {                                     \
        EXPECT_NEAR((px), (ex), 1e-4);       \
        EXPECT_NEAR((py), (ey), 1e-4);       \
    } while (0)

}  // namespace cnc::testing

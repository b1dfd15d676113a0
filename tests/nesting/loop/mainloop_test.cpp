// The nest main loop driven headless: command pairs and drawing-window events (button down,
// drag, up, Delete, double click, F8) are queued and the event pump hands them over while the
// loop waits; with the queue used up the loop leaves nesting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/plotarea.h"
#include "nesting/loop/mainloop.h"
#include "nctools/ncprogram.h"
#include "nesting/plates/nestedit.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/nesting.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/files/nestfiles.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/plates/platestore.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/shell/shellstate.h"
#include "nc/ncstate.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

#include "../mainloopfixture.h"

namespace cnc {
namespace {

// The demo folder's cut list worked through by hand: eight flanges need two 600 x 300 plates.
// Each step checks what the command before it left.
TEST_F(MainLoop, AScriptedNestOnTwoPlates) {
    // The steps capture this test's locals by reference, which works because they run inside run()
    // below, while the locals still exist.
    demofolder();
    // Values one step saves for a later step to compare with. Fields are reused as the script goes
    // on, so a saved value holds just until the next step that writes the same field.
    struct kept {
        float x = 0, y = 0, angle = 0;
        int placed = 0, current = 0, cut = 0;
        float dx = 0;
        int dxp = 0, dyp = 0;
    } before;
    // Counts placements found left of the plate after Move All Left. It is added up inside that
    // step and tested once the script is over.
    int offplate = 0;
    // Checks the placements of the plate now current against its 600 x 300 outline, with 0.05
    // allowed for rounding. The arrays count from 1, and the text passed in names the command that
    // came before.
    const auto onplate = [](const char* after) {
        for (int k = 1; k <= core.nestarrays.nplaced; ++k) {
            EXPECT_GE(core.nestarrays.xmin[k], -0.05f) << after << " " << k;
            EXPECT_GE(core.nestarrays.ymin[k], -0.05f) << after << " " << k;
            EXPECT_LE(core.nestarrays.xmax[k], 600.05f) << after << " " << k;
            EXPECT_LE(core.nestarrays.ymax[k], 300.05f) << after << " " << k;
        }
    };
    // A step first checks the result of the command posted by the step before it, then posts the
    // next command with the answers it will ask for. A failed ASSERT leaves just its own step, so
    // the command at that step's end is then not posted.
    steps = {
        [this] {
            // The command goes in first and the file name after it, as the name answers the
            // question the command asks.
            post(1, 2);
            queue(Answer::withtext(root + "NESTDEMO.LST"));
        },
        [] {
            ASSERT_EQ(eng.partcount, 1);
            EXPECT_EQ(nest.parttable.nreq[1], 8);
            EXPECT_FLOAT_EQ(nest.curnest.platelength, 600);
            EXPECT_FLOAT_EQ(nest.curnest.platewidth, 300);
            // Reading the part must not leave the nest in the CAD program's drawing mode: the
            // nest's own title and toolbar belong to the nesting mode alone.
            EXPECT_EQ(core.cadmode, 0);
            // The caption is emptied so that the check below can pass only if shownesttype writes
            // the title again. rfind from position 0 gives 0 just when the caption begins with the
            // word.
            ui().setcaption("");
            shownesttype();
            EXPECT_EQ(ui().caption().rfind("Lumetra", 0), 0u) << ui().caption();
            post(3, 2);
        },
        [&] {
            // Nesting ends with the last plate current. That plate's placements are in
            // core.nestarrays, while plate 1 is read from its own record in nest.nestarray, so the
            // total of eight is the sum of the two.
            ASSERT_EQ(nest.nplates, 2) << "eight flanges need a second plate";
            EXPECT_EQ(nest.parttable.nnested[1], 8);
            EXPECT_EQ(nest.curplate, 2);
            EXPECT_EQ(nestshell.menulockcount, 0) << "the menus are enabled again";
            EXPECT_EQ(core.cadmode, 0);
            EXPECT_EQ(nest.nestarray[1].placed.nplaced + core.nestarrays.nplaced, 8);
            onplate("Start");
            // This is plate 2's count. Going back to plate 1 must therefore show 8 less this
            // number, and returning must show the number itself.
            before.placed = core.nestarrays.nplaced;
            post(2, 2);
        },
        [&] {
            EXPECT_EQ(nest.curplate, 1);
            EXPECT_EQ(core.nestarrays.nplaced, 8 - before.placed);
            post(2, 1);
        },
        [&] {
            EXPECT_EQ(nest.curplate, 2);
            EXPECT_EQ(core.nestarrays.nplaced, before.placed);
            // A second step forward from plate 2 has nowhere to go: the next step expects the
            // message and the plate unchanged.
            post(2, 1);
        },
        [] {
            EXPECT_EQ(nest.curplate, 2);
            EXPECT_EQ(asked("Last Plate # 2"), 1);
            post(2, 2);
        },
        // Move drag of the first placement, twelve pixels right.
        [&] {
            ASSERT_EQ(nest.curplate, 1);
            ASSERT_GE(core.nestarrays.nplaced, 3);
            // The position is saved before the drag and kept through the turn and both Oops
            // commands, so that the last of them can be checked against the very start.
            before.x = core.nestarrays.placex[1], before.y = core.nestarrays.placey[1];
            // xscale is pixels per drawing unit, so dividing turns the pixel drag into the
            // distance expected on the plate: at 2 pixels a unit, 12 pixels are 6 units.
            before.dx = static_cast<float>(12 / gfx.xscale);
            drag(1, 12, 0, 1);
        },
        [&] {
            EXPECT_EQ(nest.curnest.curpart, 1) << "the button-down picked it";
            EXPECT_NEAR(core.nestarrays.placex[1], before.x + before.dx, 0.01f);
            EXPECT_NEAR(core.nestarrays.placey[1], before.y, 0.01f);
            EXPECT_EQ(nestloop.movestarted, 0) << "committed";
            EXPECT_TRUE(gfx.PLOTAREA.persistentredraw);
            // Taken after the move and before the turn, so the first Oops has its own value to
            // come back to.
            before.angle = core.nestarrays.angle[1];
            drag(1, 20, 0, 2);
        },
        [&] {
            // The turn depends on the share of the window's width that is dragged, a full width
            // giving 720 degrees. With a width of 800 here, 20 pixels give 20 * 720 / 800 = 18
            // degrees, which degtorad turns into the radians the angles are held in.
            const float width = static_cast<float>(gfx.PLOTAREA.width / 15);
            EXPECT_NEAR(core.nestarrays.angle[1] - before.angle, 20 * 720 / width * nest.degtorad, 1e-4f) << "the turn drag";
            EXPECT_EQ(nestloop.turnstarted, 0);
            post(4, 18);
        },
        [&] {
            // Oops goes back one edit at a time, latest first: the angle returns while the moved
            // position stays.
            EXPECT_NEAR(core.nestarrays.angle[1], before.angle, 1e-6f) << "Oops takes the turn back";
            EXPECT_NEAR(core.nestarrays.placex[1], before.x + before.dx, 0.01f) << "and keeps the move";
            post(4, 18);
        },
        [&] {
            EXPECT_NEAR(core.nestarrays.placex[1], before.x, 0.01f) << "a second Oops takes the move back";
            EXPECT_NEAR(core.nestarrays.placey[1], before.y, 0.01f);
            // Both counts are taken before the Delete key. The placement count also serves the
            // Omit Current check two steps on, which is why that one expects two fewer.
            before.placed = core.nestarrays.nplaced;
            before.cut = nest.parttable.nnested[1];
            queue(Answer::withkey(46));
        },
        [&] {
            EXPECT_EQ(core.nestarrays.nplaced, before.placed - 1) << "Delete";
            EXPECT_EQ(nest.parttable.nnested[1], before.cut - 1) << "the flange is wanted again";
            post(4, 12);
            queue(Answer::yes());
        },
        [&] {
            EXPECT_EQ(core.nestarrays.nplaced, before.placed - 2) << "Omit Current answered Yes";
            // Move Left works on the current part, and its number is used as an index just below,
            // so a part must still be current after the omission.
            ASSERT_GE(nest.curnest.curpart, 1);
            before.current = nest.curnest.curpart;
            before.x = core.nestarrays.xmin[before.current];
            post(4, 6);
        },
        [&] {
            // Left until the flange beside it stops it; the collision check below finds them clear.
            EXPECT_LT(core.nestarrays.xmin[before.current], before.x - 0.5f) << "Move Left";
            // The edge gap is 10, less 0.01 for rounding. Together with the check above this asks
            // for a real move that still stops in time.
            EXPECT_GE(core.nestarrays.xmin[before.current], 9.99f) << "not past the plate's edge gap";
            before.placed = core.nestarrays.nplaced;
            post(4, 13);
            queue(Answer::withchoice(2));  // X
        },
        [&] {
            EXPECT_GT(core.nestarrays.nplaced, before.placed) << "Array X fills copies along X";
            onplate("Array X");
            ASSERT_GE(nest.curnest.curpart, 1);
            // The current part is read again because the array command may have changed it, and
            // both flips are checked on this same placement.
            before.current = nest.curnest.curpart;
            before.x = core.nestarrays.placex[before.current];
            post(4, 14);
        },
        [&] {
            // Flip X switches the flag, so the first use gives 1 and the second brings back 0 with
            // the position unchanged.
            EXPECT_EQ(core.nestarrays.flip[before.current], 1);
            post(4, 14);
        },
        [&] {
            EXPECT_EQ(core.nestarrays.flip[before.current], 0) << "Flip X twice";
            EXPECT_NEAR(core.nestarrays.placex[before.current], before.x, 0.01f);
            // With moves not limited, a drag of the last placement 30 into the one on its left.
            nestdialogs.limitmove = 0;
            // A reference to the live arrays, not a copy, so it shows the state at the moment of
            // reading.
            const nestplacementarrays& p = core.nestarrays;
            // Exactly three placements are needed, because the drag below takes number 3 into
            // number 2. The next assertion makes sure that 3 lies to the right of 2, without which
            // the distance worked out would not give the overlap.
            ASSERT_EQ(p.nplaced, 3);
            const int k = 3;
            ASSERT_GT(p.xmin[k], p.xmax[2]);
            before.current = k;
            before.x = p.placex[k], before.y = p.placey[k];
            // Brings the left edge of 3 to 30 inside the right edge of 2. With xmax 200 and xmin
            // 210 that is 200 - 30 - 210 = -40 units, then scaled and rounded to whole pixels, as
            // the mouse moves in pixels.
            before.dxp = static_cast<int>(std::lround((p.xmax[2] - 30 - p.xmin[k]) * gfx.xscale));
            // Levels the lower edges of the two. The difference is taken the other way round from
            // x because window pixels count downwards.
            before.dyp = static_cast<int>(std::lround((p.ymin[k] - p.ymin[2]) * gfx.yscale));
            drag(k, before.dxp, before.dyp, 1);
        },
        [&] {
            // The gap was positive and the overlap is 30, so the move is more than 30 to the left;
            // 20 leaves room for rounding to pixels.
            EXPECT_LT(core.nestarrays.placex[before.current], before.x - 20) << "dragged";
            // asked() counts messages in the log, so the log is emptied before the check to count
            // what this one command says.
            headlessui().clearlog();
            post(2, 14);
        },
        [&] {
            // Both flanges of the overlap count.
            EXPECT_EQ(asked("Collision errors in plate # 1 of  2"), 1);
            EXPECT_EQ(asked("2 Parts intersect"), 1);
            EXPECT_EQ(filesroom.outputerror, 2);
            // The expected place comes from the rounded pixel count, not from the 30 aimed at,
            // since the rounding moved the part a little more or less than that.
            EXPECT_NEAR(core.nestarrays.placex[before.current], before.x + before.dxp / gfx.xscale, 0.01f) << "the checked edit is kept";
            // The same pixel counts with opposite signs undo the drag exactly, so the next
            // collision check starts from the layout before the overlap.
            drag(before.current, -before.dxp, -before.dyp, 1);
        },
        [&] {
            EXPECT_NEAR(core.nestarrays.placex[before.current], before.x, 0.01f) << "dragged back";
            EXPECT_NEAR(core.nestarrays.placey[before.current], before.y, 0.01f);
            headlessui().clearlog();
            post(2, 14);
        },
        [] {
            EXPECT_EQ(asked("2 nests passed collision check"), 1);
            EXPECT_EQ(filesroom.outputerror, 0);
            EXPECT_EQ(nest.curplate, 1) << "the check goes back to the plate it started on";
            post(6, 1);
            queue(Answer::withchoice(2));  // Column Snake
        },
        [&] {
            EXPECT_EQ(filesroom.resequencemethod, 2);
            // Every placement has its own place in the new order.
            std::vector<int> seen(static_cast<std::size_t>(core.nestarrays.nplaced) + 1, 0);
            // Numbers from 1 to n with none repeated leave none missing: for three placements 2,
            // 1, 3 passes, while 1, 1, 3 fails at the second 1. The range is asserted first
            // because the number then indexes the vector.
            for (int k = 1; k <= core.nestarrays.nplaced; ++k) {
                const int s = core.nestarrays.seqno[k];
                ASSERT_TRUE(s >= 1 && s <= core.nestarrays.nplaced) << k;
                EXPECT_EQ(++seen[static_cast<std::size_t>(s)], 1) << "sequence " << s;
            }
            // Starts above any real coordinate so that the first placement replaces it. The result
            // is the leftmost edge before Move All Left.
            before.x = 1e30f;
            for (int k = 1; k <= core.nestarrays.nplaced; ++k) before.x = std::min(before.x, core.nestarrays.xmin[k]);
            post(3, 6);
        },
        [&] {
            float left = 1e30f;
            for (int k = 1; k <= core.nestarrays.nplaced; ++k) {
                // Counted instead of checked on the spot, so the script can go on to Jostle and
                // the collision check whatever the result.
                if (core.nestarrays.xmin[k] < -0.05f) ++offplate;
                left = std::min(left, core.nestarrays.xmin[k]);
            }
            // Compares the leftmost edge of the whole plate, not single placements, as this edge
            // is what must not end up further right.
            EXPECT_LE(left, before.x + 0.05f) << "Move All Left moves nothing right";
            post(3, 10);
        },
        [&] {
            onplate("Jostle");
            headlessui().clearlog();
            post(2, 14);
        },
        [&] {
            EXPECT_EQ(asked("2 nests passed collision check"), 1) << "Move All Left and Jostle leave no collision";
            // The nested count covers both plates and the placement count just this one, so
            // clearing the plate must lower the first by the second.
            before.placed = core.nestarrays.nplaced;
            before.cut = nest.parttable.nnested[1];
            // Clearing asks two questions. With No and then Yes the current plate is emptied and
            // the other is kept, as the next step checks.
            post(3, 11);
            queue(Answer::no());
            queue(Answer::yes());
        },
        [&] {
            EXPECT_EQ(core.nestarrays.nplaced, 0) << "only the current plate cleared";
            EXPECT_EQ(nest.parttable.nnested[1], before.cut - before.placed) << "its flanges are wanted again";
            EXPECT_GT(nest.nestarray[2].placed.nplaced, 0) << "the other plate kept";
            // Moves to the plate that still has placements, so that Exit has something to ask
            // about. On an emptied plate the exit test below gets no question.
            post(2, 1);
        },
        [] {
            ASSERT_EQ(nest.curplate, 2);
            EXPECT_GT(core.nestarrays.nplaced, 0);
            post(1, 13);
            queue(Answer::no());
        },
        [] {
            EXPECT_EQ(asked("Exit nesting"), 1);
            EXPECT_EQ(core.nestmode, 1) << "No keeps nesting";
            EXPECT_EQ(nest.curplate, 2);
            post(1, 13);
            queue(Answer::yes());
            // Anything after the confirmed exit is never asked for.
            queue(Answer::withkey(46));
        },
    };
    run();
    // Shows that the whole script ran. A loop that stopped early would skip the remaining checks
    // without any of them failing.
    EXPECT_EQ(at, steps.size());
    EXPECT_EQ(asked("Exit nesting"), 2);
    EXPECT_EQ(core.nestmode, 0);
    EXPECT_EQ(headlessui().scriptleft(), 2u) << "the key and the step after the exit were not taken";
    EXPECT_EQ(offplate, 0) << "placements left the plate on Move All Left";
}

TEST_F(MainLoop, DrawingWindowEdgeCases) {
    // Three 60 x 40 rectangles for run() to work with, in place of the demo cut list.
    parts = [this] { rect(60, 40, 3); };
    // One case: events queues the input, and check looks at the result after the loop has handled
    // it.
    struct row {
        const char* what;
        std::function<void()> events;
        std::function<void()> check;
    };
    float x0 = 0, y0 = 0, angle0 = 0;
    int placed0 = 0;
    // Run at the start of each case, so a case is compared with the state just before it and not
    // with the first nest.
    const auto keep = [&] {
        x0 = core.nestarrays.placex[1], y0 = core.nestarrays.placey[1], angle0 = core.nestarrays.angle[1];
        placed0 = core.nestarrays.nplaced;
    };
    // Compares without a wide tolerance, because an event that changes nothing must leave the
    // stored values as they are, not move them and bring them back.
    const auto unmoved = [&] {
        EXPECT_FLOAT_EQ(core.nestarrays.placex[1], x0);
        EXPECT_FLOAT_EQ(core.nestarrays.placey[1], y0);
        EXPECT_FLOAT_EQ(core.nestarrays.angle[1], angle0);
    };
    const row rows[] = {
        {"press and release without a move",
         [] {
             // The centre is converted from plate to window coordinates, so the press surely falls
             // on placement 1 and picks it.
             const vector2 c = centre(1);
             const auto [px, py] = pixel(c.x, c.y);
             queue(Answer::press(px, py));
             queue(Answer::release(px, py));
         },
         [&] {
             unmoved();
             EXPECT_EQ(nestloop.pickflag, 1);
             EXPECT_EQ(nestloop.movestarted, 0);
         }},
        {"a drag that starts on empty plate moves nothing",
         [] {
             // A point near the far corner of the 300 x 200 plate, where none of the three parts
             // lies. The pick flag staying 0 confirms that nothing was hit.
             const auto [px, py] = pixel(290, 190);
             queue(Answer::press(px, py));
             queue(Answer::move(px - 30, py, 1));
             queue(Answer::release(px - 30, py));
         },
         [&] {
             unmoved();
             EXPECT_EQ(nestloop.pickflag, 0);
         }},
        {"a locked placement is not dragged",
         [] {
             // The lock is set here and taken off in the check, because the cases share one nest
             // and the later ones need placement 1 unlocked.
             core.nestarrays.frozen[1] = 1;
             drag(1, 15, 0, 1);
         },
         [&] {
             unmoved();
             EXPECT_GE(asked("Locked Part #"), 1);
             core.nestarrays.frozen[1] = 0;
         }},
        {"double click asks for the position and changes nothing",
         [] {
             const vector2 c = centre(1);
             const auto [px, py] = pixel(c.x, c.y);
             queue(Answer::doubleclick(px, py));
         },
         [&] { unmoved(); }},
        {"F8 asks for a printer; a cancel keeps the nest",
         [] {
             queue(Answer::withkey(119));
             // The cancel answers the printer question that the key brings up.
             queue(Answer::cancel());
         },
         [&] {
             unmoved();
             EXPECT_EQ(core.nestarrays.nplaced, placed0);
         }},
        {"menus 8 and 9 run nothing, the menus are enabled again",
         [] {
             // Set to 1 first, so finding 0 afterwards shows that the command went through the
             // loop's usual handling although the menu itself has nothing to run.
             platesroom.partslistshown = 1;
             post(8, 1);
         },
         [&] {
             EXPECT_EQ(platesroom.partslistshown, 0);
             EXPECT_EQ(nestshell.menulockcount, 0);
             unmoved();
         }},
    };
    std::size_t r = 0;
    // The nest is made once, before any case, so that placement 1 exists for them all.
    steps.push_back([] { post(3, 2); });
    for (const row& each : rows) {
        // The row is captured by copy because the steps run after this loop has ended. The helpers
        // and the counter are captured by reference and live until the end of the test.
        steps.push_back([&, each] {
            keep();
            each.events();
        });
        // The check is a step of its own, since the events queued by the step before are handled
        // only when that step has returned.
        steps.push_back([&, each] {
            SCOPED_TRACE(each.what);
            each.check();
            ++r;
        });
    }
    run();
    // Counts the checks that were reached, so a script cut short cannot pass unnoticed.
    EXPECT_EQ(r, std::size(rows));
    EXPECT_EQ(core.nestmode, 0) << "the used-up script left nesting";
}

TEST_F(MainLoop, ADragBelowTheLeastDistanceIsIgnored) {
    // No loop runs in this test: the part is nested directly and the drag routines are called by
    // hand.
    rect(60, 40, 1);
    nestrun(0);
    ASSERT_EQ(core.nestarrays.nplaced, 1);
    // These four settings stand for a button-down on placement 1 with the left button held, the
    // state in which movedragstep is to work.
    nest.curnest.curpart = 1;
    nestloop.pickflag = 1;
    platesroom.parteditflag = 1;
    gfx.leftdrag = 2;
    const float x = core.nestarrays.placex[1];
    // The limit is 0.005 on either axis and in either direction. Exactly 0.005 does not start a
    // move, and 0.006 on one axis is enough even if the other stays at the limit.
    const struct {
        float dx, dy;
        int16_t started;
    } rows[] = {{0.004f, 0.005f, 0}, {-0.005f, 0.0049f, 0}, {0.006f, -0.005f, 1}};
    for (const auto& row : rows) {
        // Cleared for each row, so a row is judged by its own distance and not by a move already
        // started.
        nestloop.movestarted = 0;
        gfx.dragdx = row.dx, gfx.dragdy = row.dy;
        movedragstep();
        EXPECT_EQ(nestloop.movestarted, row.started) << row.dx << " " << row.dy;
    }
    // The button is let go before the move is committed. The part then lies 0.006 from its start:
    // the ignored distances are not added, which would have given 0.005.
    gfx.leftdrag = 0;
    commitmove();
    EXPECT_NEAR(core.nestarrays.placex[1], x + 0.006f, 1e-4f);
}

TEST_F(MainLoop, LimitMoveKeepsTheLastFreePosition) {
    rect(60, 40, 2);
    nestrun(0);
    ASSERT_EQ(core.nestarrays.nplaced, 2);
    // Lets the drag test for overlap as the part travels.
    settings.collisioncheck = 1;
    const nestplacementarrays& a = core.nestarrays;
    // Drag the second placement onto the first, a step at a time.
    nest.curnest.curpart = 2;
    nestloop.pickflag = 1;
    platesroom.parteditflag = 1;
    gfx.leftdrag = 2;
    const float x = a.placex[2], y = a.placey[2];
    // The distance from placement 2 to placement 1, so that the whole of it would lay one exactly
    // over the other.
    const float towards = a.placex[1] - x, upwards = a.placey[1] - y;
    // The drag distance is measured from the start and not from the step before: step 10 is a
    // quarter of the way and step 40 the whole. Small steps let the part come close before it is
    // blocked.
    for (int step = 1; step <= 40; ++step) {
        gfx.dragdx = towards * step / 40, gfx.dragdy = upwards * step / 40;
        movedragstep();
    }
    gfx.leftdrag = 0;
    commitmove();
    // The two checks belong together. A part that never moved would pass the first, and one
    // dropped onto the other would pass the second.
    EXPECT_TRUE(apart(1, 2)) << "left where it was free";
    EXPECT_TRUE(a.placex[2] != x || a.placey[2] != y) << "moved up to the other part";
}

TEST_F(MainLoop, ExitWithAnEmptyCurrentPlateLeavesWithoutAQuestion) {
    // Six of these do not fit on one plate, so a filled second plate remains when the first is
    // emptied.
    parts = [this] { rect(100, 80, 6); };
    int number = 0;
    steps = {[] { post(3, 2); },
             [] {
                 ASSERT_EQ(nest.nplates, 2);
                 post(2, 2);
             },
             [] {
                 post(3, 11);
                 queue(Answer::no());
                 queue(Answer::yes());
             },
             [&] {
                 ASSERT_EQ(core.nestarrays.nplaced, 0);
                 // The number is noted before leaving, to be compared with the one written to
                 // NEST.DAT.
                 number = filesroom.lastnestnumber;
                 neststor(1, 1);
                 post(1, 13);
             },
             [] { ADD_FAILURE() << "the loop went on after Exit"; }};
    // The step count is not compared here, because the last step must not be reached and fails the
    // test if it is.
    run();
    EXPECT_EQ(asked("Exit nesting"), 0);
    EXPECT_EQ(core.nestmode, 0);
    // Leaving keeps the defaults for the next run; the two plates were never output, so the
    // nest number does not move on.
    std::ifstream in(root + "NEST.DAT", std::ios::binary);
    // Read in binary, so the carriage return and line feed looked for below arrive as they were
    // written.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"NEST NUMBER\"," + std::to_string(number) + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"PLATE SIZE\",300,200,"), std::string::npos) << text;
    EXPECT_TRUE(nctools.plotstates.empty()) << "the nest's plot states are let go";
}

TEST_F(MainLoop, NavigationAtTheEndsOfTheNest) {
    parts = [this] { rect(100, 80, 2); };
    steps = {[] { post(3, 2); },
             [] {
                 ASSERT_EQ(nest.nplates, 1);
                 post(2, 2);
                 // Enter dismisses the message that there is no plate before this one.
                 queue(Answer::withkey(13));
             },
             [] {
                 EXPECT_EQ(asked("First Plate"), 1);
                 post(2, 1);
             },
             [] {
                 EXPECT_EQ(asked("Last Plate # 1"), 1);
                 EXPECT_EQ(nest.curplate, 1);
                 post(2, 3);
             },
             [] { EXPECT_EQ(nest.curplate, 1) << "First on the first plate stays"; }};
    run();
    EXPECT_EQ(at, steps.size());
}

TEST_F(MainLoop, NestingCommandsWithoutWork) {
    struct row {
        const char* what;
        int16_t item;
        int questions;
    };
    const row rows[] = {{"Start", 2, 0}, {"Resume", 4, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Empties the log and the script between the two commands; otherwise the second row would
        // count the first row's message as well.
        headlessui().reset();
        // The message waits for a key.
        steps = {[&] {
                     post(3, r.item);
                     queue(Answer::withkey(13));
                 },
                 [] {}};
        run();
        EXPECT_EQ(asked("No parts to nest"), 1);
        // Either no plate or a single empty one is accepted, as long as nothing is placed.
        EXPECT_EQ(nest.nplates <= 1, true);
        EXPECT_EQ(core.nestarrays.nplaced, 0);
    }
}

// The toolbar's Start button is the Lumetra menu's Start: the demo's eight flanges nested on
// two plates. With no order remembered yet the nest's resequence asks its order once, after the
// nesting, and remembers the one chosen.
TEST_F(MainLoop, TheToolbarsStartNestsAsTheMenusStartDoes) {
    demofolder();
    // Zero means that no order is remembered, which is what makes the resequence ask.
    filesroom.resequencemethod = 0;
    steps = {
        [this] {
            post(1, 2);
            queue(Answer::withtext(root + "NESTDEMO.LST"));
        },
        [] {
            ASSERT_EQ(eng.partcount, 1);
            ToolButton* play = toolbarbutton("PLAY");
            ASSERT_NE(play, nullptr);
            ASSERT_TRUE(play->enabled && play->visible);
            headlessui().clearlog();
            // The answer is queued before the click, so it is ready when the popup comes up during
            // the nesting. Choice 1 is what the last step expects to find remembered.
            queue(Answer::withchoice(1));  // Columns
            play->onclick();
        },
        [] {
            EXPECT_EQ(nest.nplates, 2);
            EXPECT_EQ(nest.parttable.nnested[1], 8);
            EXPECT_EQ(nest.nestarray[1].placed.nplaced + core.nestarrays.nplaced, 8);
            EXPECT_EQ(asked("POPUP Resequence"), 1);
            EXPECT_EQ(filesroom.resequencemethod, 1);
        }};
    run();
    EXPECT_EQ(at, steps.size());
}

// The demo's nest saved by Nests > Save Nest and retrieved by Nests > Retrieve Nest: each plate
// comes back with its own four flanges, and its used area is theirs alone, as before the save.
TEST_F(MainLoop, ARetrievedNestKeepsEachPlatesOwnUsedArea) {
    demofolder();
    std::vector<float> used;
    // The used area is kept for the current plate alone, so each plate is selected in turn and its
    // area read. The plate shown before is selected again at the end, so measuring does not change
    // where the script goes on.
    auto areas = [] {
        std::vector<float> a;
        const int16_t kept = nest.curplate;
        for (int16_t p = 1; p <= nest.nplates; ++p) {
            nest.curplate = p;
            selectplate();
            a.push_back(nest.curnest.partsarea);
        }
        nest.curplate = kept;
        selectplate();
        return a;
    };
    steps = {
        [this] {
            post(1, 2);
            queue(Answer::withtext(root + "NESTDEMO.LST"));
        },
        [] { post(3, 2); },
        [&] {
            ASSERT_EQ(nest.nplates, 2);
            // Measured before the save, to give the retrieved nest something to be compared with.
            used = areas();
            const float flange = nest.parttable.netarea[1];
            ASSERT_GT(flange, 0);
            // With eight flanges on two plates, an area that took in both plates would be eight
            // flanges and fail here.
            for (float u : used) EXPECT_NEAR(u, 4 * flange, 1) << "four flanges a plate";
            post(2, 5);
            queue(Answer::withtext(root + "DEMONEST.NST"));
        },
        [this] {
            ASSERT_TRUE(std::filesystem::exists(root + "DEMONEST.NST"));
            // The three answers are taken in the order queued: first the present nest is given up,
            // then the file is named, then the layout is accepted.
            post(2, 6);
            queue(Answer::yes());  // discard the nest shown
            queue(Answer::withtext(root + "DEMONEST.NST"));
            queue(Answer::yes());  // accept the layout read
        },
        [&] {
            ASSERT_EQ(nest.nplates, 2);
            const std::vector<float> back = areas();
            ASSERT_EQ(back.size(), used.size());
            for (std::size_t p = 0; p < back.size(); ++p) EXPECT_NEAR(back[p], used[p], 1) << "plate " << p + 1;
        }};
    run();
    EXPECT_EQ(at, steps.size());
}

TEST_F(MainLoop, PauseFromTheMenuIsClearedByTheContinuation) {
    parts = [this] { rect(60, 40, 1); };
    // The first step posts Pause, and the second finds the flag already back at 0 once the loop
    // has gone on.
    steps = {[] { post(3, 3); }, [] { EXPECT_EQ(nest.pauseflag, 0); }};
    run();
    EXPECT_EQ(at, steps.size());
}

TEST_F(MainLoop, APartTooBigForAnyPlateLeavesNoEmptyPlate) {
    // The second rectangle is larger than the 300 x 200 plate both ways, so turning it does not
    // help. The first one fits and keeps plate 1 in use.
    parts = [this] { rect(100, 80, 1); rect(500, 400, 1); };
    steps = {[] { post(3, 2); },
             [] {
                 EXPECT_EQ(nest.nplates, 1) << "the plate on which nothing fitted is taken off again";
                 EXPECT_EQ(nest.curplate, 1);
                 EXPECT_EQ(core.nestarrays.nplaced, 1);
             }};
    run();
    EXPECT_EQ(at, steps.size());
}

TEST_F(MainLoop, PauseAtNewPlateAnsweredNoKeepsThePlates) {
    parts = [this] { rect(100, 80, 6); };
    // Makes the nesting ask before it adds a plate. Six of these parts need a second one, so the
    // question surely comes, and No leaves some of them not nested.
    settings.pauseatnewplate = 1;
    steps = {[] {
                 post(3, 2);
                 queue(Answer::no());
             },
             [] {
                 EXPECT_EQ(asked("Add plate  2"), 1);
                 EXPECT_EQ(nest.nplates, 1);
                 EXPECT_LT(nest.parttable.nnested[1], 6);
             }};
    run();
    EXPECT_EQ(at, steps.size());
}

TEST_F(MainLoop, AHandedOverFileIsNestedOnlyWhenItIsACutList) {
    // One file name, whether the file is put on disk, and whether the loop is expected to open it
    // as a cut list.
    struct row {
        const char* what;
        std::string name;
        bool written;
        bool opened;
    };
    const row rows[] = {
        {"upper-case list", "JOB.LST", true, true},
        {"lower-case list", "job.lst", true, false},
        {"missing list", "GONE.LST", false, false},
        {"a part file", "P1.DXF", true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().reset();
        // The state is set up afresh for each file, since the run before it has left nesting and
        // may have filled in the cut list name.
        core.nestarrays.nplaced = 0;
        nest.cutlistname.clear();
        core.nestmode = 1;
        nctools.chainmode = 1;
        // The name handed over is the full path, the same text the cut list name must equal if the
        // file is opened.
        nest.partfilereg = root + r.name;
        if (r.written) std::ofstream(root + r.name) << "\r\n";
        // Whatever the opened list asks is answered by the used-up script.
        steps.clear();
        run();
        // Works both ways: a file to be opened must have set the name, and one to be passed over
        // must have left it empty.
        EXPECT_EQ(nest.cutlistname == root + r.name, r.opened);
        EXPECT_EQ(nestshell.menulockcount, 0) << "the menus are enabled afterwards";
        EXPECT_EQ(core.nestmode, 0);
    }
}

// A square path of four 100 mm sides from (0, 0), counter-clockwise: a tab every spacing along
// the whole chain, counted on from one side to the next.
TEST_F(MainLoop, AutoTabNestPlacesTabsAlongTheChain) {
    struct row {
        const char* what;
        float spacing;
        bool bridged;
        std::vector<vector2> tabs;
    };
    // Distances are measured along the path from (0, 0). At 150 the tabs fall at 150, which is 50
    // up the second side, and at 300, the end of the third; 450 is past the total of 400. At 200
    // the second tab would fall on the very end and is left out.
    const row rows[] = {
        {"twice the spacing gives one tab", 200, false, {{100, 100}}},
        {"the count runs on past each corner", 150, false, {{100, 50}, {0, 100}}},
        {"the whole length gives none at the end", 400, false, {}},
        {"a path shorter than the spacing", 401, false, {}},
        {"a path bridged before is skipped", 150, true, {}},
    };
    // The path below refers to process 1, so that process needs a class for the tabs to be placed.
    nc.processcount = 1;
    nc.processclass[1] = 2;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        drawingrecord& d = core.DWG1;
        const vector2 corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 1; i <= 4; ++i) {
            // Entities count from 1 and corners from 0, so side i goes from corner i - 1 to corner
            // i % 4. Side 4 thus runs from (0, 100) back to (0, 0) and closes the square.
            entityrecord e = line(corners[i - 1].x, corners[i - 1].y, corners[i % 4].x, corners[i % 4].y);
            e.path = 1;
            // The links end with 0 on both sides: side 1 has nothing before it and side 4 nothing
            // after it, so the chain has a start and an end although the square is closed.
            e.prev = static_cast<int16_t>(i - 1);
            e.next = static_cast<int16_t>(i == 4 ? 0 : i + 1);
            d.entities[i] = e;
        }
        d.NLS = 4;
        d.pathcount = 1;
        d.paths[1].process = 1;
        // Starts the list again for each row, so tabs from the row before do not make this path
        // look bridged.
        initbridgelist();
        if (r.bridged) {
            // Stores a bridge with one end, at the middle of the first side, as the path's earlier
            // bridge. A second entity of 0 means there is no other end, as with the tabs checked
            // below.
            pth.bridgeentity1 = 1, pth.bridgeentity2 = 0;
            pth.bridgepoint1 = {50, 0};
            storebridge();
        }
        // Counted after the bridge above is stored, so the difference below is what autotabnest
        // added.
        const int16_t before = nest.bridgelist.count;
        pth.tabspacing = r.spacing;
        autotabnest();
        ASSERT_EQ(nest.bridgelist.count - before, static_cast<int>(r.tabs.size()));
        for (std::size_t t = 0; t < r.tabs.size(); ++t) {
            // The rows count from 1, so the first new tab is at before + 1. The count asserted
            // above keeps this index within the rows just added.
            const bridgerow& b = nest.bridgelist.rows[static_cast<std::size_t>(before) + t + 1];
            EXPECT_NEAR(b.x1, r.tabs[t].x, 1e-3f) << t;
            EXPECT_NEAR(b.y1, r.tabs[t].y, 1e-3f) << t;
            EXPECT_EQ(b.entity2, 0) << "a tab has one end";
        }
    }
}

}  // namespace
}  // namespace cnc

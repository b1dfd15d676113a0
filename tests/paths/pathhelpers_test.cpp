/*
 * Builds small tables of entities and runs the path helpers on them: touch search, chain
 * relinking, path removal, distance along a path, copying, drawing and end tags. Entities are
 * numbered from 1 in drawing order, so the numbers given to row and chain depend on the order of
 * the drawing calls. The helpers take much of their input from core and pth and leave their
 * answers there or in the rows, so a test sets those first and reads them after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "graphics/plotent.h"

namespace cnc {
namespace {

class PathHelpers : public PathTest {};

TEST_F(PathHelpers, TouchTestOfABridgeLine) {
    looserectangle(0, 0, 10, 10);    // 1..4
    looserectangle(20, 0, 30, 10);   // 5..8
    chain({1, 2, 3, 4}, 1, false);
    chain({5, 6, 7, 8}, 2, false);
    line(10, 5, 20, 5);              // 9: meets both profiles at its ends only
    findtouching(9, 2, 8, 0, 0);
    EXPECT_EQ(core.answerflag, 0);
    line(15, 20, 15, -20);           // 10: a third profile crossing the way
    line(5, 5, 25, 5);               // 11: starts inside profile 1 and crosses 2 and 8
    findtouching(11, 0, 0, 0, 0);
    EXPECT_EQ(core.answerflag, 2);
    findtouching(11, 2, 0, 0, 0);
    // 10 is met at x = 15, before 8 at x = 20, yet the answer is 8: table order decides, not
    // distance along the line.
    EXPECT_EQ(core.answerflag, 8);
    row(8).role = 1;                 // leads never count
    findtouching(11, 2, 0, 0, 0);
    EXPECT_EQ(core.answerflag, 10);
    // 2 and 10 are passed as entities to skip and 8 is a lead, so nothing remains; 9 lies along
    // this line and is not reported as a hit.
    findtouching(11, 2, 10, 0, -2);
    EXPECT_EQ(core.answerflag, 0);
}

// The grid answers what the scan answers, first hit and ties included.
TEST_F(PathHelpers, IndexedTouchTestEqualsTheScan) {
    smalldrawing(400);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0, 100), size(1, 15);
    for (int k = 0; k < 300; ++k) {
        const float x = at(random), y = at(random), s = size(random);
        if (k % 3 == 0) {
            // From (x + s, y) to (x, y + s) about (x, y): a quarter turn for odd k, the other
            // three quarters for even k.
            arc(k % 2 ? 2 : -2, x + s, y, x, y + s, x, y);
        } else {
            line(x, y, x + s, y + (k % 5 == 0 ? 0 : s / 2));
        }
        row(k + 1).path = static_cast<int16_t>(k / 7);
    }
    for (int16_t mode : {int16_t{0}, int16_t{-1}, int16_t{-2}}) {
        std::vector<int16_t> plain, indexed;
        pth.indexedsearch = 0;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            findtouching(e, 3, 0, 0, mode);
            plain.push_back(core.answerflag);
        }
        pth.indexedsearch = 1;
        // Lives until the end of this mode's turn, so the indexed calls below run within its scope
        // and the next plain scan runs after it is destroyed.
        touchindexpass pass;
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
            findtouching(e, 3, 0, 0, mode);
            indexed.push_back(core.answerflag);
        }
        EXPECT_EQ(plain, indexed) << mode;
        // Two lists of zeros would be equal too, so more than 10 of the answers must be real hits.
        EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](int16_t a) { return a != 0; }), 10);
    }
}

TEST_F(PathHelpers, RestartChain) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, false);
    pth.firstent = 1;
    pth.lastent = 4;
    // The order 1, 2, 3, 4 becomes 3, 4, 1, 2: the old ends 4 and 1 are joined and the link
    // between 2 and 3 is cut.
    restartchain(3);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.firstent, 3);
    EXPECT_EQ(pth.lastent, 2);
    EXPECT_EQ(row(3).prev, 0);
    EXPECT_EQ(row(4).next, 1);
    EXPECT_EQ(row(2).next, 0);
    restartchain(3);
    EXPECT_EQ(pth.firstent, 3);
    EXPECT_EQ(pth.lastent, 2);
    // An entity off the chain changes nothing.
    line(50, 50, 60, 60);
    restartchain(5);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(pth.firstent, 3);
    EXPECT_EQ(row(2).next, 0);
    // An entity on the chain whose link back was lost (a damaged part file) is refused.
    pth.firstent = 1;
    pth.lastent = 4;
    chain({1, 2, 3, 4}, 1, false);
    row(3).prev = 0;
    // 2 still points on to 3 but 3 no longer points back; the refusal leaves the first entity and
    // the open end at 4 as they were.
    restartchain(3);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(pth.firstent, 1);
    EXPECT_EQ(row(4).next, 0);
}

TEST_F(PathHelpers, RemovePathKeepsOtherNumbers) {
    line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0);
    chain({1}, 1, false), chain({2}, 2, false), chain({3}, 3, false);
    core.DWG1.pathcount = 3;
    // Path 3 is the highest number, so no path has to move down: 1 and 2 keep theirs and entity 3
    // becomes loose with path 0.
    pth.removepathno = 3;
    removepath();
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(row(1).path, 1);
    EXPECT_EQ(row(2).path, 2);
    EXPECT_EQ(row(3).path, 0);
}

TEST_F(PathHelpers, DistanceAlongAnArc) {
    arc(2, 10, 0, 0, 10, 0, 0);
    core.pickedentity = 1;
    float d = -1;
    pth.alongpoint = {10, 0};
    measurealong(d);
    EXPECT_NEAR(d, 0, 1e-5);
    pth.alongpoint = {0, 10};
    measurealong(d);
    EXPECT_NEAR(d, 5 * kPi, 1e-4);
}

TEST_F(PathHelpers, CopyFamilyLinksTheNewEntity) {
    line(0, 0, 1, 0), line(1, 0, 2, 0);
    chain({1, 2}, 1, false);
    row(1).layer = "CUT";
    line(5, 5, 6, 6);  // the new entity
    core.pickedentity = 2;
    // The new entity goes in front of the picked one, so 1, 2 becomes 1, 3, 2; the layer of its
    // new neighbour 1 is not taken over.
    copyentity();
    EXPECT_EQ(row(3).path, 1);
    EXPECT_EQ(row(3).layer, "");
    EXPECT_EQ(row(1).next, 3);
    EXPECT_EQ(row(3).prev, 1);
    EXPECT_EQ(row(3).next, 2);
    EXPECT_EQ(row(2).prev, 3);
    line(7, 7, 8, 8);
    core.pickedentity = 1;
    // Here the new entity hangs behind the picked one and ends the chain there, with the picked
    // entity's layer.
    linkcopiedentity();
    EXPECT_EQ(row(1).next, 4);
    EXPECT_EQ(row(4).next, 0);
    EXPECT_EQ(row(4).layer, "CUT");
}

TEST_F(PathHelpers, InsertAfterAndLinkCopyDifferOnlyWithoutAPath) {
    struct Case {
        const char* name;
        bool pathed;
        bool insert;                    // insertentityafter, else copyentitylinks
        // Expected links after the call: next of the source 1, prev and next of the new entity 4,
        // and prev of entity 2, with 0 for no link.
        int16_t sourcenext, newprev, newnext, oldnextprev;
    } cases[] = {
        {"insert into a path", true, true, 4, 1, 2, 4},
        {"link copy into a path", true, false, 4, 1, 2, 4},
        {"insert after a loose entity", false, true, 0, 0, 0, 1},
        {"link copy after a loose entity", false, false, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0);
        if (c.pathed) {
            chain({1, 2, 3}, 1, false);
        } else {
            row(1).next = 2;  // stale links of an unpathed entity
            row(2).prev = 1;
        }
        row(1).layer = "CUT";
        row(1).bevelhead[2] = 30;
        line(5, 5, 6, 6);  // 4: the new entity
        core.pickedentity = 1;
        if (c.insert) insertentityafter();
        else copyentitylinks();
        EXPECT_EQ(row(1).next, c.sourcenext);
        EXPECT_EQ(row(4).prev, c.newprev);
        EXPECT_EQ(row(4).next, c.newnext);
        EXPECT_EQ(row(2).prev, c.oldnextprev);
        EXPECT_EQ(row(4).path, row(1).path);
        EXPECT_EQ(row(4).layer, "CUT");
        EXPECT_EQ(row(4).bevelhead[2], 30);
    }
    // The newest entity as its own source changes nothing.
    core.pickedentity = core.DWG1.NLS;
    const entityrecord kept = row(core.DWG1.NLS);
    insertentityafter();
    EXPECT_EQ(row(core.DWG1.NLS).next, kept.next);
    EXPECT_EQ(row(core.DWG1.NLS).prev, kept.prev);
}

class PathDrawing : public PathDrawingTest {};

TEST_F(PathDrawing, PlotPathDrawsItsChainOnceInThePen) {
    looserectangle(0, 0, 10, 10);  // 1..4: path 1
    looserectangle(20, 0, 30, 10);  // 5..8: path 2, a ring starting at 6
    chain({1, 2, 3, 4}, 1, true);
    chain({6, 7, 8, 5}, 2, true);
    core.DWG1.pathcount = 2;
    setcurrentpen(3);
    pth.curpath = 2;
    plotpath(12);
    auto seen = drawnentities();
    // Sorted because the starting entity is not prescribed. A ring drawn past its start would
    // still fail: the fixture merges only consecutive moves of one entity, so 6 drawn again after
    // 5 would be a fifth entry.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int16_t>{5, 6, 7, 8}));  // the ring once round
    EXPECT_TRUE(alldrawnin(12));
    EXPECT_EQ(currentpen(), 3);

    // No paths: nothing is drawn.
    drawnmoves.clear();
    core.DWG1.pathcount = 0;
    plotpath(12);
    EXPECT_TRUE(drawnmoves.empty());
}

TEST_F(PathDrawing, PlainRedrawsUsePenFifteen) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, true);
    core.DWG1.pathcount = 1;
    line(20, 0, 30, 0);  // 5: loose
    setcurrentpen(4);
    plotcolour15();
    EXPECT_EQ(drawnentities(), (std::vector<int16_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(alldrawnin(15));
    EXPECT_EQ(currentpen(), 4);
    EXPECT_EQ(std::count(drawncodes.begin(), drawncodes.end(), 18), 0);

    drawnmoves.clear();
    drawncodes.clear();
    redrawplain();
    ASSERT_FALSE(drawncodes.empty());
    EXPECT_EQ(drawncodes.front(), 18);  // the window is cleared before anything is drawn
    EXPECT_EQ(drawnentities(), (std::vector<int16_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(alldrawnin(15));
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

class PathTags : public PathTest {};

// A tag longer than the last entity removes it and shortens the one before by the rest.
TEST_F(PathTags, TagRunsBackOverShortEntities) {
    line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 10, 11);
    chain({1, 2, 3}, 1, false);
    core.DWG1.pathcount = 1;
    pth.taglength = 3;
    core.pickedentity = 3;
    core.quieterase = 1;
    // Entity 3 is 1 long, so removing it uses 1 of the 3; the remaining 2 come off entity 2, whose
    // end moves from y = 10 to y = 8 and becomes the chain's end.
    shortenpathend();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_FLOAT_EQ(row(2).y2, 8);
    EXPECT_EQ(row(2).next, 0);
}

TEST_F(PathTags, TagModeChoosesTheContours) {
    // A part of -1 is a hole and a positive one an outer contour. Mode 2 tags the hole only, mode
    // 3 the outer contour only, mode 1 is tried on a hole and mode 0 tags nothing.
    struct Case {
        int16_t mode, part;
        bool tagged;
    } cases[] = {{1, -1, true}, {2, -1, true}, {2, 1, false}, {3, -1, false}, {3, 1, true}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.part);
        smalldrawing(60);
        line(0, 0, 10, 0);
        chain({1}, 1, false);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].pathpart = c.part;
        pth.taglength = 2;
        pth.tagmode = c.mode;
        pth.curpath = 1;
        pth.lastent = 1;
        applypathendgap();
        EXPECT_FLOAT_EQ(row(1).x2, c.tagged ? 8 : 10);
        EXPECT_EQ(pth.curpath, 1);
    }
}

}  // namespace
}  // namespace cnc

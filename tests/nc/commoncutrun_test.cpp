// A common-line nest through the whole generator: a shared edge is cut with the first part
// only, the second part passes over it with the process off and starts a kerf clear of it.
#include <cmath>

#include "generatorrun.h"
#include "../nesting/readbackmoves.h"
#include "nesting/neststate.h"
#include "paths/commonlinecut.h"
#include "paths/commonlines.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

const char* commoncontrol =
    "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n"
    "/RAPID ON/\r\nRON\r\n/RAPID OFF/\r\nROFF\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

class CommonCutRun : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        machine(2, commoncontrol);
        keptnest = core.nestmode;
        keptcommon = settings.commoncutnest;
    }
    void TearDown() override {
        core.nestmode = keptnest;
        settings.commoncutnest = keptcommon;
        GeneratorRun::TearDown();
    }
    // A counter-clockwise square as path `path`, its entities from corner `corner` (0 bottom
    // left, 1 bottom right, 2 top right, 3 top left); the entity on its left side is returned.
    static int16_t square(float x, float y, float w, int16_t path, int corner) {
        const vector2 pts[4] = {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}};
        const int16_t first = static_cast<int16_t>(core.DWG1.NLS + 1);
        int16_t left = 0;
        for (int k = 0; k < 4; ++k) {
            const int a = (corner + k) % 4, b = (corner + k + 1) % 4;
            const int16_t e = line(pts[a].x, pts[a].y, pts[b].x, pts[b].y);
            if (a == 3) left = e;
        }
        chain(first, static_cast<int16_t>(first + 3), path, 1, true);
        core.DWG1.paths[path].pathpart = path;
        return left;
    }
    // The entity of square `path` on its right side.
    static int16_t rightof(int16_t path) {
        for (int16_t e = 1; e <= core.DWG1.NLS; ++e)
            if (core.DWG1.entities[e].path == path && core.DWG1.entities[e].x1 == core.DWG1.entities[e].x2 &&
                core.DWG1.entities[e].y2 > core.DWG1.entities[e].y1)
                return e;
        return 0;
    }
    int16_t keptnest = 0, keptcommon = 0;
};

// Two 50 mm squares side by side sharing x = 50, the second one started at each of its corners:
// the shared edge is cut once, by the first square; the second square writes only its three
// own sides, each pierce of it one kerf clear of the shared edge, and the first square's edge
// marks its partner as cut.
TEST_F(CommonCutRun, SharedEdgeIsCutOnceWhereverTheSecondPartStarts) {
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        cleardrawing();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        moves.clear();
        square(0, 0, 50, 1, 0);
        const int16_t shared = square(50, 0, 50, 2, corner);
        const int16_t right = rightof(1);
        ASSERT_GT(right, 0);
        core.DWG1.entities[right].commonpartner = shared;
        core.DWG1.entities[shared].commonpartner = right;
        core.nestmode = 1;
        settings.commoncutnest = 1;
        pth.entrytype = pth.entrytypeinternal = pth.exittype = pth.exittypeinternal = 0;
        core.DWG1.kerf = 1;
        generate();
        core.nestmode = keptnest;
        settings.commoncutnest = keptcommon;
        ASSERT_EQ(core.statusflag, 0);
        const float kerf = core.DWG1.kerf;
        ASSERT_GT(kerf, 0);
        const auto c = cuts();
        int onshared = 0, own = 0;
        for (std::size_t k = 0; k < c.size(); ++k) {
            SCOPED_TRACE(k);
            const runmove& m = c[k];
            if (std::fabs(m.from.x - 50) < 1e-3 && std::fabs(m.to().x - 50) < 1e-3) ++onshared;
            if (std::min(m.from.x, m.to().x) < 50 - 1e-3) continue;
            if (std::fabs(m.from.x - 50) >= 1e-3 || std::fabs(m.to().x - 50) >= 1e-3) ++own;
            // A pierce of the second square lies a kerf clear of the shared edge.
            const bool pierce = k == 0 || std::hypot(c[k - 1].to().x - m.from.x, c[k - 1].to().y - m.from.y) > 1e-3;
            const bool online = std::fabs(m.from.x - 50) < 1e-3 && std::fabs(m.to().x - 50) < 1e-3;
            if (pierce && !online) EXPECT_GE(m.from.x, 50 + kerf - 1e-3);
        }
        EXPECT_EQ(onshared, 1);
        EXPECT_EQ(own, 3);  // the second square's own sides, each once
        // The first square's edge marked the partner as cut; its own mark is left.
        EXPECT_EQ(core.DWG1.entities[shared].commonpartner, -1);
        EXPECT_EQ(core.DWG1.entities[right].commonpartner, shared);
    }
}

// The nest's kerf is the one the starts move by, whatever the feed table holds for the plate
// (1.6 mm for 10 mm mild steel). Worked by hand: the first square's 200 mm less its tag of 2 mm
// at the closure, the second square's three own sides, 150 mm, and each square's start moved
// one nest kerf along its first side; so 348 mm with a nest kerf of 0 and 346 mm with 1, from
// every start of the second square. The kerf stays the nest's after the run.
TEST_F(CommonCutRun, TheStartsMoveByTheNestsKerfNotTheFeedTables) {
    ASSERT_FLOAT_EQ(pth.taglength, 2);
    const struct {
        float kerf;
        double length;
    } cases[] = {{0, 348}, {1, 346}};
    for (const auto& c : cases)
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(testing::Message() << "kerf " << c.kerf << " corner " << corner);
            cleardrawing();
            core.DWG1.partname = "PART";
            core.DWG1.material = "MILD STEEL";
            core.DWG1.thickness = 10;
            moves.clear();
            square(0, 0, 50, 1, 0);
            const int16_t shared = square(50, 0, 50, 2, corner);
            const int16_t right = rightof(1);
            ASSERT_GT(right, 0);
            core.DWG1.entities[right].commonpartner = shared;
            core.DWG1.entities[shared].commonpartner = right;
            core.nestmode = 1;
            settings.commoncutnest = 1;
            pth.entrytype = pth.entrytypeinternal = pth.exittype = pth.exittypeinternal = 0;
            core.DWG1.kerf = c.kerf;
            generate();
            core.nestmode = keptnest;
            settings.commoncutnest = keptcommon;
            ASSERT_EQ(core.statusflag, 0);
            EXPECT_EQ(core.DWG1.kerf, c.kerf);
            double length = 0;
            bool firstbottom = false, secondbottom = false;
            for (const runmove& m : cuts()) {
                length += std::hypot(m.by.x, m.by.y);
                if (std::fabs(m.from.y) < 1e-3 && std::fabs(m.to().y) < 1e-3 && m.to().x > m.from.x) {
                    // The bottom sides, each from where its start was moved to.
                    if (m.to().x < 50 + 1e-3) firstbottom = std::fabs(m.from.x - c.kerf) < 1e-3;
                    else secondbottom = std::fabs(m.from.x - (50 + c.kerf)) < 1e-3;
                }
            }
            EXPECT_NEAR(length, c.length, 1e-3);
            EXPECT_TRUE(firstbottom);
            EXPECT_TRUE(secondbottom);
        }
}

// The same pair with straight lead-ins, the second square started at each of its corners, all
// four runs one after another in one session: each part is pierced on a lead-in in the scrap,
// never on or inside either square, and the shared edge is still cut once along its whole
// length. Nothing of an earlier run's paths may steer a later one.
TEST_F(CommonCutRun, EveryPierceOfASharedPairStandsOnALeadInOffBothParts) {
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        cleardrawing();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        moves.clear();
        square(0, 0, 50, 1, 0);
        const int16_t shared = square(50, 0, 50, 2, corner);
        const int16_t right = rightof(1);
        ASSERT_GT(right, 0);
        core.DWG1.entities[right].commonpartner = shared;
        core.DWG1.entities[shared].commonpartner = right;
        core.nestmode = 1;
        settings.commoncutnest = 1;
        pth.entrytype = pth.entrytypeinternal = 1;
        pth.entrylength = pth.entrylengthinternal = 5;
        pth.exittype = pth.exittypeinternal = 0;
        core.DWG1.kerf = 1;
        generate();
        core.nestmode = keptnest;
        settings.commoncutnest = keptcommon;
        ASSERT_EQ(core.statusflag, 0);
        const auto c = cuts();
        ASSERT_FALSE(c.empty());
        int pierces = 0;
        double sharedlength = 0;
        for (std::size_t k = 0; k < c.size(); ++k) {
            SCOPED_TRACE(k);
            const runmove& m = c[k];
            const bool pierce = k == 0 || std::hypot(c[k - 1].to().x - m.from.x, c[k - 1].to().y - m.from.y) > 1e-3;
            if (pierce) {
                ++pierces;
                const bool onparts = m.from.x > -1e-3 && m.from.x < 100 + 1e-3 && m.from.y > -1e-3 && m.from.y < 50 + 1e-3;
                EXPECT_FALSE(onparts) << m.from.x << " " << m.from.y;
            }
            if (m.number == 1 && std::fabs(m.from.x - 50) < 1e-3 && std::fabs(m.to().x - 50) < 1e-3) {
                const double lo = std::min(m.from.y, m.to().y), hi = std::max(m.from.y, m.to().y);
                sharedlength += std::max(0.0, std::min(hi, 50.0) - std::max(lo, 0.0));
            }
        }
        EXPECT_EQ(pierces, 2);
        EXPECT_NEAR(sharedlength, 50, 1e-3);
        EXPECT_EQ(core.DWG1.entities[shared].commonpartner, -1);
    }
}

// Parts 100 x 50 and 100 x 30 side by side share 30 mm of x = 100: the longer line is split at
// 30 and the pieces pair; the program, read back through the control's interpreter, cuts the
// shared 30 mm once and the rest of the longer line once, pierces off both parts, and every
// arc ends on its circle.
TEST_F(CommonCutRun, CommonCutPairReadBackCutsTheSharedStretchOnce) {
    using namespace readback;
    // The demo machine, whose programs its control's interpreter reads.
    std::filesystem::copy_file(sourcefolder() + "/demo/CONTROL.DAT", root + "CONTROL.DAT", std::filesystem::copy_options::overwrite_existing);
    nc.controlfileloaded = 0;
    readcontrolfile();
    settings.decimalplaces = 3;
    const int16_t a = line(0, 0, 100, 0);
    line(100, 0, 100, 50);
    line(100, 50, 0, 50);
    line(0, 50, 0, 0);
    chain(a, static_cast<int16_t>(a + 3), 1, 1, true);
    const int16_t b = line(100, 0, 200, 0);
    line(200, 0, 200, 30);
    line(200, 30, 100, 30);
    line(100, 30, 100, 0);
    chain(b, static_cast<int16_t>(b + 3), 2, 1, true);
    for (int16_t p = 1; p <= 2; ++p) core.DWG1.paths[p].pathpart = p;
    nest.partspacing = 2;
    core.nestmode = 1;
    splitcommonlines();
    pth.currentkerf = 1;
    paircommonlines();
    ASSERT_EQ(core.DWG1.NLS, 9);
    EXPECT_NEAR(core.DWG1.entities[a + 1].y2, 30, 1e-4);
    EXPECT_EQ(core.DWG1.entities[a + 1].commonpartner, b + 3);
    EXPECT_EQ(core.DWG1.entities[9].commonpartner, 0);

    settings.commoncutnest = 1;
    core.DWG1.kerf = 1;
    generate();
    core.nestmode = keptnest;
    settings.commoncutnest = keptcommon;
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<std::string> text = program();
    const std::vector<move> written = wordsof(text);
    headlessui().clearlog();
    std::vector<move> read = interpret(text, 2);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    for (const std::string& l : headlessui().log()) EXPECT_EQ(l.find("Error"), std::string::npos) << l;
    // The program runs from its first pierce, the start of the first part's lead-in.
    int16_t lead = 0;
    for (int16_t e = 1; e <= core.DWG1.NLS && lead == 0; ++e)
        if (std::abs(core.DWG1.entities[e].path) == 1 && core.DWG1.entities[e].role == 1) lead = e;
    ASSERT_GT(lead, 0);
    ASSERT_FALSE(written.empty());
    const double ox = core.DWG1.entities[lead].x1 - written.front().sx, oy = core.DWG1.entities[lead].y1 - written.front().sy;
    for (move& m : read) m.sx += ox, m.ex += ox, m.cx += ox, m.sy += oy, m.ey += oy, m.cy += oy;
    ASSERT_EQ(read.size(), written.size());
    double shared = 0, upper = 0;
    int pierces = 0;
    bool was = false;
    for (std::size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(k);
        const move& m = read[k];
        EXPECT_NEAR(m.ex, written[k].ex + ox, resolution);
        EXPECT_NEAR(m.ey, written[k].ey + oy, resolution);
        const bool cutting = written[k].cutting && m.kind != 0;
        if (cutting && !was) {
            ++pierces;
            // On a lead-in in the scrap: neither inside nor on the contour of either part.
            const bool onone = m.sx > -1e-3 && m.sx < 100 + 1e-3 && m.sy > -1e-3 && m.sy < 50 + 1e-3;
            const bool ontwo = m.sx > 100 - 1e-3 && m.sx < 200 + 1e-3 && m.sy > -1e-3 && m.sy < 30 + 1e-3;
            EXPECT_FALSE(onone || ontwo) << m.sx << " " << m.sy;
        }
        was = written[k].cutting;
        if (m.kind == 2) {
            const move& w = written[k];
            EXPECT_NEAR(std::hypot(w.sx - w.cx, w.sy - w.cy), std::hypot(w.ex - w.cx, w.ey - w.cy), resolution);
        }
        if (!cutting || m.kind != 1 || std::fabs(m.sx - 100) > 1e-3 || std::fabs(m.ex - 100) > 1e-3) continue;
        const double lo = std::min(m.sy, m.ey), hi = std::max(m.sy, m.ey);
        shared += std::max(0.0, std::min(hi, 30.0) - std::max(lo, 0.0));
        upper += std::max(0.0, std::min(hi, 50.0) - std::max(lo, 30.0));
    }
    EXPECT_EQ(pierces, 2);
    // The starts line up with the shared stretch: the second part's lead-in ends at an end
    // of it, so its cut runs on from where the shared cut began or ended.
    int16_t second = 0;
    for (int16_t e = 1; e <= core.DWG1.NLS && second == 0; ++e)
        if (std::abs(core.DWG1.entities[e].path) == 2 && core.DWG1.entities[e].role == 1) second = e;
    ASSERT_GT(second, 0);
    const entityrecord& in = core.DWG1.entities[second];
    EXPECT_NEAR(in.x2, 100, 1e-3);
    EXPECT_TRUE(std::fabs(in.y2) < 1e-3 || std::fabs(in.y2 - 30) < 1e-3) << in.y2;
    EXPECT_NEAR(shared, 30, 2 * resolution);
    EXPECT_NEAR(upper, 20, 2 * resolution);
}

// A shared line whose next link points to itself: in the nest it does not end its chain as
// done, so the link is reported once and cleared; the partner's copy is passed over.
TEST_F(CommonCutRun, SelfLinkOfASharedLineIsReportedOnceAndCleared) {
    const int16_t a = line(0, 0, 50, 0);
    chain(a, a, 1, 1);
    const int16_t b = line(50, 0, 0, 0);
    chain(b, b, 2, 1);
    core.DWG1.entities[a].next = a;
    core.DWG1.entities[a].commonpartner = b;
    core.DWG1.entities[b].commonpartner = a;
    core.nestmode = 1;
    settings.commoncutnest = 1;
    pth.entrytype = pth.entrytypeinternal = pth.exittype = pth.exittypeinternal = 0;
    core.DWG1.kerf = 1;
    headlessui().clearlog();
    generate();
    core.nestmode = keptnest;
    settings.commoncutnest = keptcommon;
    ASSERT_EQ(core.statusflag, 0);
    int reported = 0;
    for (const std::string& l : headlessui().log()) reported += l.find("Circular reference at block") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(core.DWG1.entities[a].next, 0);
    EXPECT_EQ(cuts().size(), 1u);
    EXPECT_EQ(core.DWG1.entities[b].commonpartner, -1);
}

// Outside a common-line nest the partner marks change nothing: both edges are cut.
TEST_F(CommonCutRun, PartnerMarksOutsideTheNestAreCutAsDrawn) {
    square(0, 0, 50, 1, 0);
    const int16_t shared = square(50, 0, 50, 2, 0);
    const int16_t right = rightof(1);
    core.DWG1.entities[right].commonpartner = shared;
    core.DWG1.entities[shared].commonpartner = right;
    core.nestmode = 0;
    settings.commoncutnest = 0;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    int onshared = 0;
    for (const runmove& m : cuts())
        if (std::fabs(m.from.x - 50) < 1e-3 && std::fabs(m.to().x - 50) < 1e-3) ++onshared;
    EXPECT_EQ(onshared, 2);
    EXPECT_EQ(core.DWG1.entities[shared].commonpartner, right);
}

}  // namespace
}  // namespace cnc

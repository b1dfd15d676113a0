// A placed copy's lead-ins and lead-outs linked into its contours for the output: each chain
// runs from its lead-in over the whole contour, restarted where the lead-in meets it, to its
// lead-out; arcs keep their circle at every placement angle and flip, and a contour split at its
// entry keeps both pieces on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/output/nestoutput.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class LinkEntries : public PartStore {
protected:
    // Part entities in part co-ordinates, placed into DWG1 as copy 1 by the placement transform.
    void place(const std::vector<entityrecord>& part, float angle, int16_t flip) {
        core.DWG1.NLS = 0;
        core.DWG1.pathcount = 0;
        eng.curpart = eng.n1 = static_cast<int16_t>(partno);
        eng.xcd = 500, eng.ycd = 300, eng.anglenest = angle, eng.trialflip = flip;
        setpartangle();
        for (const entityrecord& e : part) {
            core.tempentity = e;
            transformentity();
            core.DWG1.entities[++core.DWG1.NLS] = core.tempentity;
            core.DWG1.entities[core.DWG1.NLS].placement = 1;
        }
        nestplacementarrays& a = core.nestarrays;
        a.nplaced = 1;
        a.firstent[1] = 1;
        a.lastent[1] = core.DWG1.NLS;
        a.partno[1] = static_cast<int16_t>(partno);
    }
    // Path p: contour entities, lead-in and lead-out entity numbers, the hole tag.
    void path(int16_t p, int16_t in, int16_t out, int16_t start, bool hole) {
        pathrecord& r = core.DWG1.paths[p];
        r = pathrecord{};
        r.process = 1;
        r.entrylead.leadentity = in;
        r.exitlead.leadentity = out;
        r.startentity = start;
        r.placementtag = static_cast<int16_t>(hole ? -1 : 1);
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
    }
    // The chain from path p's lead-in: every entity starts where the one before ended, arcs keep
    // their ends on one circle of the radius drawn, and it ends with the lead-out. The swept
    // length of the contour between them.
    double walk(int16_t p, float radius, int16_t in, int16_t out, std::string& fault) {
        const drawingrecord& d = core.DWG1;
        int16_t e = in, last = 0;
        double length = 0;
        for (int steps = 0; e != 0 && steps <= d.NLS; ++steps) {
            const entityrecord& x = d.entities[e];
            if (last != 0 && std::hypot(x.x1 - d.entities[last].x2, x.y1 - d.entities[last].y2) > 1e-3) fault += "gap before " + inttext(e) + "; ";
            if (std::abs(x.kind) == 2) {
                const double r1 = std::hypot(x.x1 - x.xc, x.y1 - x.yc), r2 = std::hypot(x.x2 - x.xc, x.y2 - x.yc);
                if (std::abs(r1 - radius) > 1e-3 || std::abs(r2 - radius) > 1e-3) fault += "arc " + inttext(e) + " off its circle; ";
                double sweep = std::atan2(x.y2 - x.yc, x.x2 - x.xc) - std::atan2(x.y1 - x.yc, x.x1 - x.xc);
                if (x.kind < 0) sweep = -sweep;
                while (sweep <= 1e-6) sweep += 2 * M_PI;
                length += sweep * radius;
            } else if (e != in && e != out) {
                length += std::hypot(x.x2 - x.x1, x.y2 - x.y1);
            }
            if (std::abs(x.path) != p && e != in && e != out) fault += "entity " + inttext(e) + " of another path; ";
            last = e;
            e = x.next;
        }
        if (last != out) fault += "chain does not end with the lead-out; ";
        return length;
    }
    int partno = 0;
    void SetUp() override {
        PartStore::SetUp();
        partno = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        settings.addentrymode = 1;
        pth.entrytype = 1;
        pth.exittype = 1;
        pth.tagmode = 0;
    }
};

TEST_F(LinkEntries, AFullCircleIsCutWholeFromItsLeadInAtEveryAngleAndFlip) {
    const float pi = core.pi;
    // A hole of R6 about (60, 40): its circle starts at 135 degrees; the lead-in meets it at the
    // start, or a quarter turn on (the circle is then split there).
    const float r = 6, cx = 60, cy = 40;
    for (const float meet : {0.75f * pi, 1.25f * pi, 0.25f * pi}) {
        for (const float angle : {0.0f, pi / 6, pi / 4, pi / 2, pi, 1.5f * pi, 1.9f}) {
            for (const int16_t flip : {0, 1, 2, 3}) {
                SCOPED_TRACE("meet " + std::to_string(meet) + " angle " + std::to_string(angle) + " flip " + inttext(flip));
                const float sx = cx + r * std::cos(0.75f * pi), sy = cy + r * std::sin(0.75f * pi);
                const float mx = cx + r * std::cos(meet), my = cy + r * std::sin(meet);
                entityrecord circle = arc(2, sx, sy, sx, sy, cx, cy);
                circle.path = 1;
                entityrecord in = line(cx + 0.3f * (mx - cx), cy + 0.3f * (my - cy), mx, my);
                in.path = 1, in.role = 1;
                entityrecord out = line(mx, my, cx + 0.5f * (mx - cx), cy + 0.5f * (my - cy));
                out.path = 1, out.role = 2;
                place({circle, in, out}, angle, flip);
                path(1, 2, 3, 0, true);
                linkentries();
                std::string fault;
                const double length = walk(1, r, 2, 3, fault);
                EXPECT_TRUE(fault.empty()) << fault;
                EXPECT_NEAR(length, 2 * pi * r, 1e-2);
                // The cut leaves the lead-in where it ends.
                const entityrecord& lead = core.DWG1.entities[2];
                const entityrecord& first = core.DWG1.entities[lead.next];
                EXPECT_NEAR(first.x1, lead.x2, 1e-3);
                EXPECT_NEAR(first.y1, lead.y2, 1e-3);
            }
        }
    }
}

TEST_F(LinkEntries, ALineContourRestartsWhereItsLeadInMeetsIt) {
    // A square hole drawn from its lower-left corner; the path record's start is another corner
    // (as pathing leaves it), or none; the lead-in meets a corner or the middle of a side.
    struct row {
        vector2 meet;
        int16_t start;
    } rows[] = {{{20, 20}, 0}, {{70, 20}, 3}, {{45, 20}, 0}, {{70, 50}, 1}, {{20, 45}, 2}};
    for (const row& c : rows) {
        for (const int16_t flip : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.meet.x) + " " + std::to_string(c.meet.y) + " flip " + inttext(flip));
            std::vector<entityrecord> part = polygon({{20, 20}, {70, 20}, {70, 70}, {20, 70}}, 0);
            for (std::size_t i = 0; i < part.size(); ++i) {
                part[i].path = 1;
                part[i].prev = static_cast<int16_t>(i == 0 ? 0 : i);
                part[i].next = static_cast<int16_t>(i + 1 == part.size() ? 0 : i + 2);
            }
            entityrecord in = line(45, 45, c.meet.x, c.meet.y);
            in.path = 1, in.role = 1;
            entityrecord out = line(c.meet.x, c.meet.y, 44, 44);
            out.path = 1, out.role = 2;
            part.push_back(in);
            part.push_back(out);
            place(part, core.pi / 2, flip);
            path(1, 5, 6, c.start, true);
            linkentries();
            std::string fault;
            const double length = walk(1, 0, 5, 6, fault);
            EXPECT_TRUE(fault.empty()) << fault;
            EXPECT_NEAR(length, 200, 1e-2);
        }
    }
}

}  // namespace
}  // namespace cnc

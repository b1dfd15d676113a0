/*
 * Fills the placement arrays, paths and entities directly, without running the nesting engine, so
 * a test decides exactly which part lies at which angle. SetUp sizes the tables first, since
 * placeall writes straight into them. Each placement gets one path and four entities tied together
 * by the same placement number. After output has run, the test reads the subroutine numbers it
 * left in outputroom.
 */
#pragma once
// A nest for the subroutine tests: placements of (part, degrees) along X, each a 40 x 40 square
// of its own path, in the order they are given.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "../nc/ncfixture.h"
#include "core/drawing.h"
#include "nesting/output/nestoutput.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {

class NestSubroutines : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 200;
        // Both capacities must be set before the calls below, which size the tables from them.
        core.pathcapacity = 50;
        initcapacities();
        redimtables();
        sizenestarrays();
        nest.parttable.size(4);
        settings.outputfiletype = 0;
    }
    // Placements of (part, degrees), each a square of its own path at its own place.
    void placeall(const std::vector<std::pair<int16_t, float>>& placements) {
        nestplacementarrays& a = core.nestarrays;
        // Counters start again at 0, so a second call replaces the earlier nest.
        a.nplaced = 0;
        core.DWG1.NLS = 0;
        core.DWG1.pathcount = 0;
        for (const auto& [part, degrees] : placements) {
            const int16_t k = ++a.nplaced;
            a.partno[k] = part;
            a.angle[k] = degrees * 3.14159265f / 180;
            // Only recorded: the square's sides are not turned, whatever the angle.
            a.placex[k] = 100.0f * k, a.placey[k] = 50;
            // Placement 2 has its centre at (200, 50) and its box from (180, 30) to (220, 70).
            a.xmin[k] = 100.0f * k - 20, a.ymin[k] = 30;
            a.xmax[k] = 100.0f * k + 20, a.ymax[k] = 70;
            a.seqno[k] = k;
            a.cutorder[k] = k;
            const int16_t path = ++core.DWG1.pathcount;
            core.DWG1.paths[path] = pathrecord{};
            core.DWG1.paths[path].process = 1;
            core.DWG1.paths[path].placementtag = k;
            a.firstent[k] = static_cast<int16_t>(core.DWG1.NLS + 1);
            const float x = 100.0f * k - 20, y = 30;
            // The first corner is repeated at the end so that the fourth side closes the square.
            const float pts[5][2] = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}, {x, y}};
            for (int i = 0; i < 4; ++i) {
                entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
                e = entityrecord{};
                e.kind = 1, e.x1 = pts[i][0], e.y1 = pts[i][1], e.x2 = pts[i + 1][0], e.y2 = pts[i + 1][1];
                e.path = path, e.placement = k;
                // Links stay within the square, with 0 at both ends: placement 2 has entities 5 to
                // 8, so 5 has no prev and 8 no next.
                e.prev = i == 0 ? 0 : static_cast<int16_t>(core.DWG1.NLS - 1);
                e.next = i == 3 ? 0 : static_cast<int16_t>(core.DWG1.NLS + 1);
            }
            a.lastent[k] = core.DWG1.NLS;
        }
    }
    // The laser list's head files: a list program opens only with them.
    void laserlistfiles() {
        std::filesystem::create_directories(root + "T2DFILES");
        write("T2DFILES/HEADER.LST", "BEGIN_EINRICHTEPLAN_INFO\r\nENDE_EINRICHTEPLAN_INFO\r\n");
        write("T2DFILES/LASER3.LST", "BEGIN_LTT_CALLS\r\nENDE_LTT_CALLS\r\n");
        write("T2DFILES/TRAILER.LST", "C\r\nBEGIN_PROGRAMM\r\n");
        // Matches the name of the LASER3.LST file written above.
        cfg.chosentech = "LASER3";
    }
    std::vector<int16_t> numbers() const {
        // Skips element 0, which must exist even when no numbers were given.
        return std::vector<int16_t>(outputroom.subnumbers.begin() + 1, outputroom.subnumbers.end());
    }
};

}  // namespace cnc

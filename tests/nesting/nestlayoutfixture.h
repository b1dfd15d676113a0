/*
 * Builds a nest from scratch DXF files and turns each stored plate into a plain value for
 * comparison. A test loads parts, starts a plate, places parts on it and stores it before starting
 * the next, because all plates are built in the same globals: core.DWG1, core.nestarrays, pth and
 * nest. Reading back selects each plate in turn and copies what it holds into a platecontent.
 * Entities are named there by placement and offset instead of entity number, so contents taken
 * before and after a reset can be compared even if the numbering changed.
 */
#pragma once
// A nest of three plates built through the engine, and what each plate holds, to be written as
// a layout and compared after reading it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/programstate.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "nesting/files/nestfiles.h"
#include "nesting/files/nestlayout.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/parts/partstore.h"
#include "ui/uistate.h"
#include "nestfixture.h"
#include "platform/headless/headless.h"
#include "nesting/files/filesstate.h"

namespace cnc {

namespace fs = std::filesystem;

inline constexpr float deg = 3.14159265358979f / 180;

inline std::string readtext(const std::string& path) {
    std::string s;
    readwholefile(path, s);
    return s;
}
// Everything the headless platform recorded, for a failure's report.
inline std::string logtext() {
    std::string s;
    for (const std::string& l : headlessui().log()) s += l + "\n";
    return s;
}
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (readtextline(in, l)) v.push_back(l);
    return v;
}

// What a plate holds, in cut order, with entity references given as (placement, offset).
struct entityref {
    // Placements count from 1, offsets from 0. Placement 0 means the entity belongs to no
    // placement, and offset is then the plain entity number.
    int placement = 0, offset = 0;
    bool operator==(const entityref&) const = default;
};
struct placed {
    // The name without its folder, so the scratch path plays no part in a comparison.
    std::string file;
    float x = 0, y = 0, angle = 0;
    int flip = 0;
};
struct platecontent {
    float sizex = 0, sizey = 0;
    int irregular = 0;  // outline entities, 0 a rectangle
    std::string platefile;
    std::vector<placed> parts;
    nestjobvalues job;
    float kerf = 0;
    float partsarea = 0;  // the plate's own parts, as its information panel shows them used
    // Placement numbers here are positions in the cut order, matching the order of parts.
    std::vector<std::pair<entityref, entityref>> axes, bridges;
    std::vector<std::array<float, 4>> axepoints;
    std::vector<int> groups;
};

// Searches the placements' inclusive entity ranges. With placement 2 holding entities 9 to 12,
// entity 11 gives {2, 2}.
inline entityref refof(int16_t e) {
    const nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced; ++k)
        if (e >= a.firstent[k] && e <= a.lastent[k]) return {k, e - a.firstent[k]};
    // Plate outline entities come before the parts and end up here: entity 4 of the outline gives
    // {0, 4}.
    return {0, e};
}

// The plate shown, placements in cut order (identity when the order list is empty).
inline platecontent contentofplate() {
    platecontent c;
    const nestplacementarrays& a = core.nestarrays;
    c.sizex = nest.curnest.platelength, c.sizey = nest.curnest.platewidth;
    c.partsarea = nest.curnest.partsarea;
    c.irregular = nest.curnest.noutline;
    c.platefile = fs::path(nest.curnest.platename).filename().string();
    std::vector<int> order;
    // An entry of 0 means no order was set for that place, so the placement's own number stands
    // in.
    for (int k = 1; k <= a.nplaced; ++k) order.push_back(a.cutorder[k] >= 1 ? a.cutorder[k] : k);
    // The inverse of order: for a cut order of 2, 1, position[2] is 1 and position[1] is 2. The
    // order has to name each placement once; one left out would keep position 0 and its entities
    // would look like plate entities.
    std::vector<int> position(static_cast<std::size_t>(a.nplaced) + 1, 0);
    for (std::size_t i = 0; i < order.size(); ++i) position[static_cast<std::size_t>(order[i])] = static_cast<int>(i) + 1;
    for (int j : order) {
        const std::string f = nest.parttable.partfile[static_cast<std::size_t>(a.partno[j])];
        c.parts.push_back({fs::path(f).filename().string(), a.placex[j], a.placey[j], a.angle[j], a.flip[j]});
    }
    // Renumbers a reference by cut position, so two nests that number the same placements
    // differently still compare equal. References outside the placements keep their 0.
    auto inorder = [&](int16_t e) {
        entityref r = refof(e);
        if (r.placement > 0) r.placement = position[static_cast<std::size_t>(r.placement)];
        return r;
    };
    c.job = nest.nestnames;
    c.kerf = core.DWG1.kerf;
    for (int i = 1; i <= pth.axecount; ++i) {
        const axerow& x = pth.axelist[i];
        c.axes.push_back({inorder(x.entitya), inorder(x.entityb)});
        c.axepoints.push_back({x.x1, x.y1, x.x2, x.y2});
    }
    for (int i = 1; i <= nest.bridgelist.count; ++i) {
        const bridgerow& b = nest.bridgelist.rows[static_cast<std::size_t>(i)];
        c.bridges.push_back({inorder(b.entity1), inorder(b.entity2)});
    }
    // Taken over as stored, without the renumbering the entity references get.
    for (int g = 1; g <= nest.curnest.ngroups; ++g) c.groups.push_back(nest.curnest.grouplast[static_cast<std::size_t>(g)]);
    return c;
}

class Layout : public PartFolder {
protected:
    void SetUp() override {
        // Must come first: it creates the scratch folder and sets root, which the paths below are
        // built from.
        PartFolder::SetUp();
        core.workdir = root;
        settings.controllername = "PLASMA 1";
        settings.currentcontrol = 3;
        pth.pathfilename = root + "NEST.PTH";
        // The plates go through the store the program keeps, sized as for a new nest job.
        core.nestmode = 1;
        initnestarrays(0);
        rectangle("A.DXF", 40, 40);
        rectangle("B.DXF", 60, 30);
        rectangle("PLATE9.DXF", 20, 20);
    }
    void rectangle(const std::string& name, float w, float h) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        // Corners as x, y pairs. The indexes below wrap at 8, so the fourth side runs from (0, h)
        // in p[6], p[7] back to p[0], p[1] and closes the outline.
        const float p[] = {0, 0, w, 0, w, h, 0, h};
        for (int i = 0; i < 4; ++i)
            s += "0\nLINE\n8\nCUT\n10\n" + numtext(p[2 * i]) + "\n20\n" + numtext(p[2 * i + 1]) + "\n11\n" + numtext(p[(2 * i + 2) % 8]) +
                 "\n21\n" + numtext(p[(2 * i + 3) % 8]) + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
    }
    int load(const std::string& name) {
        checkpartlimit();
        // addnestpart has no argument for the file; the path is passed through this field and must
        // be set before the call.
        nest.partfilereg = root + name;
        addnestpart();
        EXPECT_EQ(core.statusflag, 0) << name;
        nest.nestfilelist.push_back(root + name);
        // One less than the list's size: three entries give a count of 2.
        nest.nestfilecount = static_cast<int16_t>(nest.nestfilelist.size() - 1);
        return eng.partcount;
    }
    void place(int part, float x, float y, float angledeg, int16_t flip) {
        trial(part, x, y, angledeg * deg, flip);
        placepart(1);
        // A failed assertion returns from this helper only; the caller carries on with its next
        // step.
        ASSERT_EQ(core.statusflag, 0);
    }
    // Starts plate k, rectangular or the L-shaped remnant.
    void startplate(int k, float sx, float sy, bool remnant = false) {
        nest.curplate = static_cast<int16_t>(k);
        // Only ever raised, so going back to an earlier plate keeps the later ones counted.
        if (nest.nplates < k) nest.nplates = static_cast<int16_t>(k);
        // Placements, axe cuts, bridges and groups are working lists shared by all plates. Without
        // clearing them, the previous plate's entries would be stored again with this one.
        setplacedcount(0);
        pth.axecount = 0;
        nest.bridgelist.count = 0;
        nest.curnest.ngroups = 0;
        nest.curnest.platelength = sx, nest.curnest.platewidth = sy;
        if (remnant) {
            // The remnant's drawing is made in DWG1 itself, so the current contents are set aside
            // and put back once the text is written.
            const drawingrecord kept = core.DWG1;
            core.DWG1.NLS = 0;
            // Six edges: 1200 x 400 at the bottom with 600 x 300 on top of its left half. The
            // outline mark is 0 here, not polygon's default of 1.
            for (const entityrecord& e : polygon({{0, 0}, {1200, 0}, {1200, 400}, {600, 400}, {600, 700}, {0, 700}}, 0))
                core.DWG1.entities[++core.DWG1.NLS] = e;
            core.DWG1.partname = "REMNANT";
            ASSERT_TRUE(camsavetext("REMNANT"));
            core.DWG1 = kept;
            std::ofstream(root + "REMNANT.CAM", std::ios::binary) << exch.camtext;
            nest.curnest.platename = root + "REMNANT.CAM";
            nest.irregular = 1;
        } else {
            nest.curnest.platename.clear();
            nest.irregular = 0;
        }
        newplate();
        ASSERT_EQ(core.statusflag, 0);
        // Cleared over the whole capacity because the placements are added later; until a test
        // sets an order, contentofplate then reads them in placement order.
        for (int i = 1; i <= core.nestarrays.cutorder.capacity(); ++i) core.nestarrays.cutorder[i] = 0;
    }
    static vector2 midpoint(int16_t e) {
        const entityrecord& r = core.DWG1.entities[e];
        return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
    }
    // The settings a layout carries, set away from their start values.
    static void oddsettings() {
        // A value lost in writing or reading shows up only if it differs from what the reset
        // leaves behind.
        nest.trimsettings = {2, 7.5f, 55};
        settings.inputfiletype = 1, settings.outputfiletype = 3;
        settings.existingentries = 1, filesroom.nesteditallowed = 1, filesroom.filesort = 1, settings.pauseatnewplate = 1;
        settings.polylineoutput = 1, settings.usecolumns = 1, nest.cornertype = -3, nest.cornerradius2 = 2.5f;
        settings.anglesteps = 8, settings.searchstep = 20, filesroom.cutshortrapids = 1;
        nest.axeparameters = {150, 250, 900, 2.5f, -4, 1};
        settings.lengthpriority = 1, settings.donotrotateplates = 1, settings.collisioncheck = 1, pth.bridgenest = 1;
    }
    // The three plates: a remnant with three parts, notes, gas-axe cuts and drill groups; a
    // rectangle cut in the order 2, 1 with a bridge; a plate of one part without notes.
    void threeplates() {
        oddsettings();
        // The declarators are evaluated left to right, so A.DXF gets the lower part number.
        const int a = load("A.DXF"), b = load("B.DXF");
        startplate(1, 0, 0, true);
        place(a, 100, 100, 0, 0);
        place(b, 300, 100, 90, 1);
        place(a, 500, 200, 180, 2);
        nest.nestnames = {};
        nest.nestnames.nestjobname = "JOB7-1", nest.nestnames.nestjob = "J7", nest.nestnames.nestmaterial = "MILD STEEL";
        nest.nestnames.nestthickness = 12, nest.nestnames.feedrate = 450, nest.nestnames.nestprogrammer = "ANNA";
        // The comma here, and the commas and line breaks in the notes, check that text containing
        // such characters comes back whole.
        nest.nestnames.nestdensity = 7.85f, nest.nestnames.nestgrade = "S355", nest.nestnames.nestcustomer = "YARD, NORTH";
        nest.nestnames.nestnotes = "first\r\nsecond, with a comma\r\nthird";
        core.DWG1.kerf = 1.5f;
        // A reference, not a copy: plate 2 below reads its own entity ranges through it.
        const nestplacementarrays& pl = core.nestarrays;
        pth.axecount = 3;
        pth.axelist[1] = axerow{};
        // From the first entity of placement 2 to the third of placement 3, which contentofplate
        // gives as {2, 0} and {3, 2}.
        pth.axelist[1].entitya = pl.firstent[2], pth.axelist[1].positiona = 10;
        pth.axelist[1].entityb = static_cast<int16_t>(pl.firstent[3] + 2), pth.axelist[1].positionb = 5;
        pth.axelist[1].x1 = 1, pth.axelist[1].y1 = 2, pth.axelist[1].x2 = 3, pth.axelist[1].y2 = 4;
        // A scrap cut from one plate edge to another, and one from the edge to a free point.
        pth.axelist[2] = axerow{};
        pth.axelist[2].entitya = 1, pth.axelist[2].positiona = 50;
        pth.axelist[2].entityb = 4, pth.axelist[2].positionb = 100;
        pth.axelist[3] = axerow{};
        pth.axelist[3].entitya = 1, pth.axelist[3].positiona = 20;
        pth.axelist[3].x2 = 250, pth.axelist[3].y2 = 350;
        nest.curnest.grouplast.assign(10, 0);
        // Groups count from 1, leaving element 0 unused.
        nest.curnest.ngroups = 2, nest.curnest.grouplast[1] = 1, nest.curnest.grouplast[2] = 3;
        storeplate();

        startplate(2, 2000, 1000);
        place(b, 200, 200, 0, 0);
        place(a, 600, 300, 45, 0);
        core.nestarrays.cutorder[1] = 2, core.nestarrays.cutorder[2] = 1;
        // seqno is the inverse of cutorder: placement 2 is cut first, so cutorder[1] is 2 and
        // seqno[2] is 1.
        core.nestarrays.seqno[2] = 1, core.nestarrays.seqno[1] = 2;
        nest.nestnames.nestjobname = "JOB7-2", nest.nestnames.nestnotes = "only line";
        pth.bridgetype = 1, settings.bridgewidth = 4, pth.bridgeentry = 0;
        nest.bridgelist.count = 1;
        bridgerow& br = nest.bridgelist.rows[1];
        br = bridgerow{};
        // Second edge of placement 1 to first edge of placement 2. With the order reversed,
        // contentofplate gives {2, 1} and {1, 0}.
        br.entity1 = static_cast<int16_t>(pl.firstent[1] + 1), br.entity2 = pl.firstent[2];
        const vector2 p1 = midpoint(br.entity1), p2 = midpoint(br.entity2);
        br.x1 = p1.x, br.y1 = p1.y, br.x2 = p2.x, br.y2 = p2.y;
        storeplate();

        startplate(3, 1500, 800);
        place(a, 100, 100, 0, 0);
        nest.nestnames.nestjobname = "JOB7-3", nest.nestnames.nestnotes.clear();
        storeplate();
        nest.cutlistname = root + "JOB7.LST";
        nest.nestfilename = root + "JOB7.NST";
    }
    std::vector<platecontent> contents() {
        std::vector<platecontent> v;
        for (int k = 1; k <= nest.nplates; ++k) {
            nest.curplate = static_cast<int16_t>(k);
            // Replaces the working plate, so after the loop the last plate is the one shown.
            selectplate();
            v.push_back(contentofplate());
        }
        return v;
    }
    // Back to the start state, as Retrieve Nest leaves it before reading.
    void cleared() {
        resetprogramstate();
        // PartFolder's SetUp would make a new folder and change root, losing the files already
        // written. The odd settings are not set again, so they must come from the layout being
        // read.
        PartStore::SetUp();
        core.nestmode = 1;
        nest.interactivemode = 1;
        core.workdir = root;
        settings.controllername = "PLASMA 1";
        settings.currentcontrol = 3;
        settings.inputfiletype = 1;
        resetnest();
        initnestarrays(2);
    }
};

}  // namespace cnc

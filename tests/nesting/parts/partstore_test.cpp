// The part table's slots, quantities by file name and the material check.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing.h"
#include "nesting/parts/partstore.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Checks how parts get their slot in the part table, how a quantity is taken from the file name,
// and when a part's material is reported as differing from the nest's. Adding a part takes three
// steps in order: checkpartlimit claims the slot, nest.partfilereg names the file, and addnestpart
// reads it. The material test skips the files and fills the fields of core.DWG1 directly.
class Store : public PartFolder {
protected:
    // A DXF square under the given name; returns its path.
    std::string square(const std::string& name) {
        // DXF text alternates a group code and its value, one to a line: 8 is the layer, 10 and 20
        // the start point, 11 and 21 the end point.
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        const char* pts[] = {"0", "0", "40", "0", "40", "40", "0", "40"};
        // The list holds x and y in turn. The remainder by 8 leads the fourth line back to the
        // first corner: for i = 3 the end point uses indices 0 and 1.
        for (int i = 0; i < 4; ++i)
            s += std::string("0\nLINE\n8\nCUT\n10\n") + pts[2 * i] + "\n20\n" + pts[2 * i + 1] + "\n11\n" + pts[(2 * i + 2) % 8] + "\n21\n" +
                 pts[(2 * i + 3) % 8] + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
};

TEST_F(Store, TheLimitRefusesTheNextSlot) {
    nest.partlimit = 2;
    eng.partcount = 1;
    // The call does more than check: it raises the part count and makes the new slot the current
    // part. When refused it leaves the count alone.
    checkpartlimit();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(eng.curpart, 2);
    checkpartlimit();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_TRUE(headlessui().logged("Limit of  2 parts")) << headlessui().log().back();
}

TEST_F(Store, AShipyardControllerTakesTheBracketedQuantity) {
    settings.controllername = "Ship cutter";
    nest.curnest.ntorches = 2;
    // Zero, a number too large for int16_t and text that is no number all give 2, like a name
    // without brackets. The last name uses full-width brackets in UTF-8; its literal is split
    // because the digit 7 would otherwise be read as part of the hex escape.
    struct row {
        const char* name;
        int16_t quantity;
    } rows[] = {
        {"PANEL(12).DXF", 12},
        {"PANEL.DXF", 2},
        {"PANEL(0).DXF", 2},
        {"PANEL(70000).DXF", 2},  // beyond 16 bits: not a quantity
        {"PANEL(X3).DXF", 2},
        {"PANEL\xEF\xBC\x88" "7\xEF\xBC\x89.DXF", 7},
    };
    for (const row& r : rows) {
        checkpartlimit();
        nest.partfilereg = square(r.name);
        addnestpart();
        ASSERT_EQ(core.statusflag, 0) << r.name;
        EXPECT_EQ(nest.parttable.nreq[static_cast<std::size_t>(eng.partcount)], r.quantity) << r.name;
    }
    settings.controllername = "Plasma";
    checkpartlimit();
    nest.partfilereg = square("OTHER(12).DXF");
    addnestpart();
    EXPECT_EQ(nest.parttable.nreq[static_cast<std::size_t>(eng.partcount)], 2) << "only a shipyard controller reads the name";
}

TEST_F(Store, OnlyARealMismatchOfMaterialIsReported) {
    // Against a nest of S355, J2 and 10 thick, a difference of 3 either way still passes and 3.01
    // does not. A different grade is enough for a warning, while an empty material or a thickness
    // of 0 gives none.
    struct row {
        const char* material;
        const char* grade;
        float thickness;
        bool warned;
    } rows[] = {
        {"S355", "J2", 13, false},    {"S355", "J2", 7, false},  {"S355", "J2", 13.01f, true},
        {"S355", "J0", 10, true},      {"", "J2", 30, false},     {"S355", "J2", 0, false},
    };
    for (const row& r : rows) {
        // Set anew for each row, because checkpartmaterial can itself write the nest's material,
        // as the last case shows.
        nest.nestnames.nestmaterial = "S355", nest.nestnames.nestgrade = "J2", nest.nestnames.nestthickness = 10;
        core.DWG1.material = r.material, core.DWG1.grade = r.grade, core.DWG1.thickness = r.thickness;
        core.DWG1.partname = "P1";
        // Without this a warning from an earlier row would still be found.
        headlessui().clearlog();
        checkpartmaterial();
        EXPECT_EQ(headlessui().logged("Material mismatch"), r.warned) << r.material << " " << r.grade << " " << r.thickness;
    }
    // The first part with a material gives the nest its material.
    nest.nestnames.nestmaterial.clear();
    nest.nestnames.nestthickness = 0;
    nest.curnest.material.clear();
    core.DWG1.material = "S275", core.DWG1.grade = "JR", core.DWG1.thickness = 8;
    checkpartmaterial();
    EXPECT_EQ(nest.nestnames.nestmaterial, "S275");
    EXPECT_EQ(nest.curnest.material, "S275");
    EXPECT_FLOAT_EQ(nest.curnest.thickness, 8);
}

}  // namespace
}  // namespace cnc

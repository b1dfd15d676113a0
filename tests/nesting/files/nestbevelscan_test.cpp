// A layout opened on the bevel machine takes its material, thickness and kerf from the first
// line that names a material of the table, before anything else of the file is read: even a
// file that then fails to read has set them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bevel/bevelstate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "../nestlayoutfixture.h"

namespace cnc {
namespace {

class BevelScan : public Layout {
protected:
    void SetUp() override {
        Layout::SetUp();
        cfg.materialcount = 2;
        cfg.materialtable[1] = materialrecord{};
        cfg.materialtable[1].name = "MILD STEEL";
        cfg.materialtable[1].grade = "S355";
        cfg.materialtable[2] = materialrecord{};
        cfg.materialtable[2].name = "STAINLESS";
    }
    void TearDown() override {
        cfg.materialcount = 0;
        bevel.bevelmode = 0;
        Layout::TearDown();
    }
};

TEST_F(BevelScan, TheFirstLineNamingAMaterialGivesItsValues) {
    // A first line that is no layout: the read fails after the scan.
    const std::string head = "\"NO LAYOUT\",1,2,3,4,5,6,7,8,9,10,11,12,13";
    const std::string job = "\"N1\",\"J\",\"Mild Steel\",12,300,1.5,0,\"P\"";
    struct Case {
        const char* what;
        int16_t control, bevelmode;
        const char* grade;
        std::vector<std::string> lines;
        bool taken;
    } cases[] = {
        {"the bevel machine", 23, 1, "", {head, job}, true},
        {"a grade that holds the table's", 23, 1, "S355 J2", {head, job}, true},
        {"another grade", 23, 1, "S235", {head, job}, false},
        {"not a bevel setup", 23, 0, "", {head, job}, false},
        {"another control", 2, 1, "", {head, job}, false},
        {"a material not in the table", 23, 1, "", {head, "\"N1\",\"J\",\"ALUMINIUM\",12,300,1.5"}, false},
        {"a short line ends the scan", 23, 1, "", {head, "1,2,3", job}, false},
        {"the second of two names", 23, 1, "", {head, "\"N0\",\"J\",\"BRASS\",3,300,0.5", job}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.currentcontrol = c.control;
        bevel.bevelmode = c.bevelmode;
        core.jobgrade = c.grade;
        core.jobmaterial.clear();
        core.DWG1.material.clear();
        core.DWG1.thickness = 0;
        core.DWG1.kerf = 0;
        std::string text;
        for (const std::string& l : c.lines) text += l + "\r\n";
        std::ofstream(root + "BEVEL.NST", std::ios::binary) << text;
        nest.nestfilename = root + "BEVEL.NST";
        readnestfile();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(core.jobmaterial, c.taken ? "Mild Steel" : "");
        EXPECT_FLOAT_EQ(core.DWG1.thickness, c.taken ? 12.0f : 0.0f);
        EXPECT_FLOAT_EQ(core.DWG1.kerf, c.taken ? 1.5f : 0.0f);
    }
}

}  // namespace
}  // namespace cnc

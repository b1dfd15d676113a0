/*
 * Checks the reading of the material list and of the process file, and the choice of a material
 * and a cutting technology from them. Most tests put a list on disk and read it into cfg with
 * readlistfile; with control type 42 that same read brings in PROCESS.DAT too. The choosing
 * functions then take material, grade and thickness from core.DWG1, look them up in cfg and leave
 * their result in both. Answers queued in the headless interface play the operator, and they have
 * to be queued before the call that opens a menu.
 */
#include "config/files/neighbours.h"
#include "configfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class Materials : public ConfigFolder {
protected:
    void load(const std::string& text) {
        write("MATERIAL.DAT", text);
        cfg.materialfile = root + "MATERIAL.DAT";
        // Both arguments are variables because readlistfile may write to them: the counting test
        // below sees stop come back as 0. Mode 0 stores the records.
        int16_t mode = 0, stop = 0;
        readlistfile(mode, stop);
    }
};

// A field that a short line lacks is taken from the line before, while a field that is there but
// empty stays empty: COPPER gets the cost 5.2 but not the grade 5083. Names are stored in
// capitals.
TEST_F(Materials, FieldsCarryOver) {
    load("( materials )\r\n"
         "STAINLESS,304,7900,5.2,A,B,1,2,3,4\r\n"
         "Mild Steel,250\r\n"
         "\r\n"
         "aluminium,5083,2700\r\n"
         "COPPER,,-5\r\n");
    ASSERT_EQ(cfg.materialcount, 4);
    struct Row {
        const char *name, *grade;
        float density, cost;
        int16_t lst1;
    };
    const Row rows[] = {
        {"STAINLESS", "304", 7900, 5.2f, 1},
        {"MILD STEEL", "250", 7900, 5.2f, 1},  // density and cost taken over from the line before
        {"ALUMINIUM", "5083", 2700, 5.2f, 1},
        {"COPPER", "", 8000, 5.2f, 1},         // a density below the tolerance reads as 8000
    };
    for (int k = 1; k <= 4; ++k) {
        const Row& r = rows[k - 1];
        const materialrecord& m = cfg.materialtable[k];
        EXPECT_EQ(m.name, r.name) << k;
        EXPECT_EQ(m.grade, r.grade) << k;
        EXPECT_FLOAT_EQ(m.density, r.density) << k;
        EXPECT_FLOAT_EQ(m.cost, r.cost) << k;
        EXPECT_EQ(m.lstvalues[0], r.lst1) << k;
        EXPECT_EQ(m.text5, "A") << k;
    }
    EXPECT_EQ(core.statusflag, 0);
}

// With no earlier line to take fields from, the defaults show: no grade, density 8000 and cost 0.
TEST_F(Materials, FirstLineWithOnlyAName) {
    load("MILD STEEL\r\n");
    ASSERT_EQ(cfg.materialcount, 1);
    EXPECT_EQ(cfg.materialtable[1].grade, "");
    EXPECT_FLOAT_EQ(cfg.materialtable[1].density, 8000);
    EXPECT_FLOAT_EQ(cfg.materialtable[1].cost, 0);
}

// One line more than the table takes. Records count from 1, so the last one kept is M100 in slot
// 100.
TEST_F(Materials, HundredMaterialsAtMost) {
    std::string text;
    for (int i = 1; i <= 101; ++i) text += "M" + cnc::inttext(i) + ",G\n";
    load(text);
    EXPECT_EQ(cfg.materialcount, 100);
    EXPECT_EQ(cfg.materialtable[100].name, "M100");
}

TEST_F(Materials, CountingModes) {
    write("MATERIAL.DAT", "A\nB\nC\n");
    cfg.materialfile = root + "MATERIAL.DAT";
    // Mode 1 counts lines up to stop, here 2 of 3. Mode 2 further down ignores the 1 it is given:
    // it sets stop to 0 and counts the file to its end.
    int16_t mode = 1, stop = 2;
    readlistfile(mode, stop);
    EXPECT_EQ(cfg.materialcount, 2);
    EXPECT_EQ(cfg.materialtable[1].name, "");  // counted, not stored
    mode = 2;
    stop = 1;
    readlistfile(mode, stop);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(cfg.materialcount, 3);
}

TEST_F(Materials, MissingFile) {
    // Set beforehand to show that a failed read clears the flag and does not merely leave it at 0.
    cfg.materialsok = 1;
    cfg.materialfile = root + "NONE.DAT";
    int16_t mode = 0, stop = 0;
    readlistfile(mode, stop);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(cfg.materialsok, 0);
    EXPECT_EQ(cfg.materialcount, 0);
    // With the LST dialect the process file would load the materials again: it must not go round.
    settings.currentcontrol = 42;
    readlistfile(mode, stop);
    EXPECT_EQ(cfg.materialcount, 0);
}

TEST_F(Materials, PickMaterial) {
    load("MILD STEEL,250\nSTAINLESS,304\n");
    // Row 5 lies beyond the two materials loaded, so the picker has to propose row 1 instead.
    cfg.materialrow = 5;
    core.DWG1.material = "OLD";
    core.DWG1.grade = "X";
    // A cancelled choice does not keep the old material: name and grade of the drawing are both
    // emptied.
    pickmaterial();  // the picker is cancelled
    EXPECT_EQ(uis.defaultanswer, 1);
    EXPECT_EQ(core.DWG1.material, "");
    EXPECT_EQ(core.DWG1.grade, "");

    cfg.materialcount = 0;
    cfg.materialfile = root + "EMPTY.DAT";
    // A list holding only a comment offers nothing. That is logged and clears materialsok, but it
    // is no failure, so the status flag stays 0.
    write("EMPTY.DAT", "( nothing )\n");
    cfg.materialsok = 1;
    pickmaterial();
    EXPECT_TRUE(logged("No materials"));
    EXPECT_EQ(cfg.materialsok, 0);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(Materials, SetMaterial) {
    load("MILD STEEL,250,7850,1.1\nSTAINLESS,304,7900,5.2\n");
    // The search ignores case and needs name and grade to match. A hit copies the table's
    // spelling, density and cost, while materialrow keeps its value of 1 although the match is
    // record 2. Grade 316 below has no match, and the cost of 3 stays.
    core.DWG1.material = "stainless";
    core.DWG1.grade = "304";
    cfg.materialrow = 1;
    setmaterial();
    EXPECT_EQ(core.DWG1.material, "STAINLESS");
    EXPECT_FLOAT_EQ(core.DWG1.density, 7900);
    EXPECT_FLOAT_EQ(cfg.materialcost, 5.2f);
    EXPECT_EQ(cfg.materialrow, 1);
    core.DWG1.grade = "316";
    cfg.materialcost = 3;
    setmaterial();
    EXPECT_FLOAT_EQ(cfg.materialcost, 3);
}

class ProcessMenus : public Materials {
protected:
    void SetUp() override {
        Materials::SetUp();
        write("PROCESS.DAT",
              "( columns: plate thickness )\r\n"
              "  1,2,3,5,5.5,8  \r\n"
              "\"MILD STEEL\",\"MS\",T1,T2,T3,T5,T55,T8\r\n"
              "\"STAINLESS\",\"SS\",S1,S2,,S5\r\n"
              "\"mild steel\",\"MS2\",U1,U2,U3,U5,U55,U8\r\n");
        write("T2DFILES/T5.LST", "tech\r\n");
        // The control type must be set and PROCESS.DAT written before the load, since it is the
        // load that reads the process file for this type. The list holds MILD STEEL twice, with
        // grades 250 and 350, which doubles that material's menu entries.
        settings.currentcontrol = 42;
        load("MILD STEEL,250,7850,1,,,1,2,3,4\nSTAINLESS,304\nMILD STEEL,350,7850,1,,,5,6,7,8\n");
    }
};

TEST_F(ProcessMenus, Reading) {
    EXPECT_EQ(cfg.processcolumns, 6);
    EXPECT_FLOAT_EQ(cfg.processthicknesses[5], 5.5f);
    EXPECT_EQ(cfg.processrowcount, 3);
    EXPECT_EQ(cfg.processrows[2].prefix, "SS");
    EXPECT_EQ(cfg.processrows[2].techs[3], "");
    EXPECT_EQ(cfg.processrows[3].techs[6], "U8");
}

// A thickness picks its column among 1, 2, 3, 5, 5.5 and 8. So 0.5 takes the first column, 1 mm,
// and 20 lies above the last and gets no offer.
TEST_F(ProcessMenus, ChoicesByThickness) {
    struct Case {
        const char* material;
        float thickness;
        const char* menu;
    };
    const Case cases[] = {
        // Column 5 is the first not below 3.5; 5.5 is farther than 5 and ends the row. Two
        // materials of the name give the rows twice.
        {"MILD STEEL", 4, "MS 5 mm  T5|MS2 5 mm  U5|MS 5 mm  T5|MS2 5 mm  U5"},
        // 5.5 is nearer than 5 and its step 0.5 + 0.1 exceeds 0.2: both.
        {"Mild Steel ", 5.3f, "MS 5 mm  T5|MS 5.5 mm  T55|MS2 5 mm  U5|MS2 5.5 mm  U55|MS 5 mm  T5|MS 5.5 mm  T55|MS2 5 mm  U5|MS2 5.5 mm  U55"},
        {"MILD STEEL", 0.5f, "MS 1 mm  T1|MS2 1 mm  U1|MS 1 mm  T1|MS2 1 mm  U1"},
        {"MILD STEEL", 20, ""},
        {"STAINLESS", 5, "SS 5 mm  S5"},
        {"STAINLESS", 3, ""},  // the first empty name ends the row's choices
    };
    for (const auto& c : cases) {
        headlessui().reset();
        headlessui().queue(Answer::cancel());
        core.DWG1.material = c.material;
        core.DWG1.thickness = c.thickness;
        setprocess();
        std::string menu;
        // When nothing fits, no menu is opened for this case, so the popup items must not be read
        // as its menu. The log tells the two outcomes apart.
        if (!headlessui().logged("not found in PROCESS.DAT"))
            for (std::size_t i = 0; i < uis.popupitems.size(); ++i) menu += (i ? "|" : "") + uis.popupitems[i];
        EXPECT_EQ(menu, c.menu) << c.material << " " << c.thickness;
        EXPECT_EQ(core.statusflag, 1) << c.material << " " << c.thickness;  // cancelled or nothing to offer
    }
    EXPECT_EQ(cfg.materialrow, 2);
    EXPECT_TRUE(logged("Material STAINLESS not found in PROCESS.DAT.3 Available"));
}

TEST_F(ProcessMenus, ChoiceNeedsItsTechnologyFile) {
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 4;
    // The first answer takes the second entry, MS2 with U5, whose file does not exist, so the menu
    // has to come up again. The second answer takes T5, the one file SetUp wrote.
    headlessui().queue({Answer::withchoice(2), Answer::withchoice(1)});
    setprocess();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(cfg.chosenprocess, "MS 5 mm ");
    EXPECT_EQ(cfg.chosentech, "T5");
    // The row kept is that of the last MILD STEEL in the list, record 3, and so the first LST
    // value is 5 and not the 1 of record 1.
    EXPECT_EQ(cfg.materialrow, 3);
    EXPECT_EQ(cfg.materiallst[0], 5);
    EXPECT_TRUE(logged("T2DFILES\\U5.LST Missing "));
    EXPECT_TRUE(logged("MILD STEEL 5mm  Process chosen MS 5 mm  Table T5"));
}

TEST_F(Materials, ProcessFileMissing) {
    load("MILD STEEL\n");
    readprocessfile();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged(root + "PROCESS.DAT not found.  Critical file "));
}

}  // namespace
}  // namespace cnc

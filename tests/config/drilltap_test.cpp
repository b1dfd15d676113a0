/*
 * Tests reading the drill and tap table and finding an entry by layer and hole diameter. Layers
 * are entered first, the file is read into cfg.taptable, and a lookup then leaves its result in
 * cfg.tapfound, cfg.foundtap and core.statusflag. All of this is global state, so each case sets
 * its own inputs.
 */
#include "config/files/neighbours.h"
#include "configfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

class TapTable : public ConfigFolder {
protected:
    // The layers must exist before readdrilltap() runs, since it turns each heading into a layer
    // number, ignoring case: taps becomes 1 and DRILLS 2, while the unknown NOLAYER gives 0.
    void SetUp() override {
        ConfigFolder::SetUp();
        // Layers: TAPS and HOLES look their holes up in the table, DRILLS does not.
        for (const char* row : {"TAPS,3,2", "DRILLS,4,0", "HOLES,5,1"}) {
            uis.strreg2 = row;
            adddxflayerrow();
        }
        write("DRILLTAP.DAT",
              "( drill and tap table )\r\n"
              "\\taps\\\r\n"
              "4.25,6.8,,1.25,\"M8, fine\"\r\n"
              "4.25,7,T2,1.0,M8X1\r\n"
              "3,5, D5 ,0.8,  M6  \r\n"
              "4.5,8.5,,0,\r\n"
              "\\NOLAYER\\\r\n"
              "4.25,1,X,1,Y\r\n"
              "\\\\\r\n"
              "\\DRILLS\\  ( plain drilling )\r\n"
              "2.5,5,D5,0,\r\n");
        readdrilltap();
    }
    void find(const char* layer, float diameter) {
        core.strreg = layer;
        loaddxflayerprocs();
        cfg.holediameter = diameter;
        findtap();
    }
};

TEST_F(TapTable, Reading) {
    EXPECT_EQ(cfg.tapcount, 6);
    EXPECT_EQ(cfg.taptable[1].dxflayer, 1);
    EXPECT_EQ(cfg.taptable[5].dxflayer, 0);  // under the unrecognised layer
    EXPECT_EQ(cfg.taptable[6].dxflayer, 2);
    EXPECT_EQ(cfg.taptable[1].taptext, "M8, fine");  // a quoted field keeps its comma
    EXPECT_TRUE(logged("unrecognized DXF layer NOLAYER"));
}

TEST_F(TapTable, FindByDiameter) {
    struct Case {
        const char* layer;
        float diameter;
        int16_t found, status;
        const char *drilltext, *taptext;
        float pitch;
    };
    // The table's first column is half the diameter, so 8.5 finds the rows with 4.25. A diameter
    // off by 0.009 still matches and one off by 0.02 does not. Status 1 is expected only where a
    // layer that uses the table has entries but none fits.
    const Case cases[] = {
        {"TAPS", 8.5f, 1, 0, "6.8", "M8, fine", 1.25f},  // the first of two entries wins
        {"taps", 8.509f, 1, 0, "6.8", "M8, fine", 1.25f},
        {"TAPS", 8.491f, 1, 0, "6.8", "M8, fine", 1.25f},
        {"TAPS", 8.52f, 0, 1, "0", "0", 0},
        {"TAPS", 6, 1, 0, "D5", "M6", 0.8f},
        {"TAPS", 9, 1, 0, "8.5", "", 0},
        {"DRILLS", 5, 1, 0, "D5", "", 0},
        {"DRILLS", 9, 0, 0, "0", "0", 0},   // a layer that does not use the table
        {"HOLES", 8.5f, 0, 0, "0", "0", 0},  // a tapping layer without entries
        {"NOLAYER", 8.5f, 0, 0, "0", "0", 0},
    };
    for (const auto& c : cases) {
        // The 7 is no expected result, so a status left unwritten would show up.
        core.statusflag = 7;
        find(c.layer, c.diameter);
        EXPECT_EQ(cfg.tapfound, c.found) << c.layer << " " << c.diameter;
        EXPECT_EQ(core.statusflag, c.status) << c.layer << " " << c.diameter;
        EXPECT_EQ(cfg.foundtap.drilltext, c.drilltext) << c.layer << " " << c.diameter;
        EXPECT_EQ(cfg.foundtap.taptext, c.taptext) << c.layer << " " << c.diameter;
        EXPECT_FLOAT_EQ(cfg.foundtap.pitch, c.pitch) << c.layer << " " << c.diameter;
    }
    EXPECT_TRUE(logged("Tap diameter 8.52 DXF number in DXF.DAT 1 Layer TAPS not found. Fatal error.  Entity0"));
}

TEST_F(TapTable, DrillTextOfControlType41) {
    // Set after the table was read, so the two decimals in 8.50 come from the lookup and not from
    // the reader.
    settings.currentcontrol = 41;
    find("TAPS", 9);
    EXPECT_EQ(cfg.foundtap.drilltext, "8.50");
}

TEST_F(ConfigFolder, TapTableOverflow) {
    uis.strreg2 = "TAPS,3,1";
    adddxflayerrow();
    std::string text = "\\TAPS\\\n";
    // Five rows more than the table holds; the count must stop at the capacity.
    for (int i = 1; i <= tapcapacity + 5; ++i) text += cnc::inttext(i) + ",1,,1,M\n";
    write("DRILLTAP.DAT", text);
    readdrilltap();
    EXPECT_EQ(cfg.tapcount, tapcapacity);
    EXPECT_TRUE(logged("Tap table overflow 300"));
}

TEST_F(ConfigFolder, MissingTapTable) {
    // A stale count shows that an absent file empties the table.
    cfg.tapcount = 3;
    readdrilltap();
    EXPECT_EQ(cfg.tapcount, 0);
    cfg.holediameter = 8.5f;
    nc.layerrow = 1;
    findtap();
    EXPECT_EQ(cfg.tapfound, 0);
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc

/*
 * Drives the weld preparation dialog through the headless UI and checks its boxes, its picture and
 * the values it leaves behind. A run loads a definition into the shared form bevel.frmPB, queues
 * one scripted answer and shows the form modally; the script then types and clicks in the open
 * dialog, and the test can still read the same form after it has closed. The form, settings, core
 * and bevel are globals that outlive a test, so the loaded values, the thickness and the picture
 * are set again for each run. A script has to end with OK, Cancel or the close box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "platform/headless/headless.h"
#include "platform/raster.h"

using namespace cnc;

namespace {

// All zeros stand for a joint that has no definition yet. The tests fill this by position, so the
// order of the fields is part of its use.
struct definition {
    float d = 0, G = 0, a1 = 0, a3 = 0, z2 = 0, z3 = 0;
    int16_t ImpOpt = 0, nZopt = 0;
    float z = 0;
};

// The edit of one definition as the drawing window starts it: the values loaded while the
// dialog is loading, the form prepared, then shown; `user` is what the user does in it.
bool edit(const definition& v, float thickness, const std::function<void(frmPBform&)>& user, RasterCanvas* picture = nullptr) {
    frmPBform& f = bevel.frmPB;
    core.DWG1.thickness = thickness;
    f.Loading = 1;
    f.d = v.d, f.G = v.G, f.a1 = v.a1, f.a3 = v.a3, f.z2 = v.z2, f.z3 = v.z3;
    f.ImpOpt = v.ImpOpt, f.nZopt = v.nZopt, f.z = v.z;
    initbevelform();
    // Assigned on each run, null included, so that a run without a picture does not keep a pointer
    // to a canvas that was local to an earlier test.
    f.picB.surface = picture;
    // The answer is queued before the form is shown, because showmodal returns only when the
    // dialog has ended. Without a script the answer is a plain cancel.
    if (user) headlessui().queue(Answer::withaction([user](Form& shown) { user(static_cast<frmPBform&>(shown)); }));
    else headlessui().queue(Answer::cancel());
    return ui().showmodal(f);
}

// Typing into a box: it has the focus while its text changes.
void type(frmPBform& f, WeldText& box, const std::string& text) {
    f.focus = &box;
    // settext raises the box's change event; assigning box.text directly, as
    // InactiveDepthColumnDoesNotRedraw does, changes the text without one.
    box.settext(text);
    f.focus = nullptr;
}

bool yellow(const WeldText& box) { return box.backcolour == weldboxyellow; }

// On a plate of 20 the upper root lies at z3 = 5 and the lower root at z2 = 15. ImpOpt 7 is 1 + 2
// + 4, one bit for each of the three faces.
const definition worked{90, 2, 30, 30, 15, 5, 7, 3, 0};

}  // namespace

TEST(WeldForm, NoDefinitionOpensSquareOnTheJointTab) {
    settings.weldprepvalues[1] = 1;
    EXPECT_FALSE(edit({}, 20, nullptr));
    frmPBform& f = bevel.frmPB;
    EXPECT_EQ(f.caption, "Weld Preparation - Beveling Definition");
    EXPECT_EQ(f.txtDA.text, "90");
    // The definition was loaded with d = 0, so the 90 comes from the dialog and not from the
    // caller.
    EXPECT_FLOAT_EQ(f.d, 90);
    EXPECT_EQ(f.tab, 0);
    EXPECT_TRUE(f.page[0].visible);
    EXPECT_FALSE(f.page[1].visible);
    EXPECT_EQ(f.optZ[0].value, 1);
    for (const auto& k : f.chkOpt) EXPECT_EQ(k.value, 0);
    EXPECT_EQ(f.txtTH.text, "20");
    EXPECT_EQ(f.lblOpt.caption, "Select max.3 cuts (passes) from");
    EXPECT_EQ(f.txtDA.tooltip, "15 <= Dihedral Angle(Upper) <= 165");
    EXPECT_FALSE(f.optZ[2].visible);
    EXPECT_FALSE(f.optZ[4].visible);
    EXPECT_TRUE(f.optZ[7].visible);
    EXPECT_EQ(f.Cancelled, 1);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(bevel.bevelformready, 1);
}

// A groove opens the dialog on the Verification tab.
TEST(WeldForm, GroovesOpenOnVerification) {
    struct opening {
        float a1, a3;
        int tab;
    };
    // Either angle is enough, and 0.01 counts as a groove just as 30 does. The depths 15 and 5 are
    // the same in all rows, so the first row also shows that depths alone do not open the
    // Verification tab.
    for (const opening& c : std::vector<opening>{{0, 0, 0}, {30, 0, 1}, {0, 0.01f, 1}, {0, 30, 1}}) {
        definition v;
        v.d = 90, v.a1 = c.a1, v.a3 = c.a3, v.z2 = 15, v.z3 = 5;
        edit(v, 20, nullptr);
        EXPECT_EQ(bevel.frmPB.tab, c.tab) << c.a1 << " " << c.a3;
    }
}

// Every box's rule: a text that breaks it turns the box yellow and disables OK.
TEST(WeldForm, BoxRules) {
    struct rule {
        const char* what;
        std::function<void(frmPBform&)> act;
        std::function<WeldText&(frmPBform&)> box;
        bool bad;
    };
    const std::vector<rule> cases = {
        {"dihedral 170", [](frmPBform& f) { type(f, f.txtDA, "170"); }, [](frmPBform& f) -> WeldText& { return f.txtDA; }, true},
        {"gap letters", [](frmPBform& f) { type(f, f.txtG, "abc"); }, [](frmPBform& f) -> WeldText& { return f.txtG; }, true},
        {"gap empty", [](frmPBform& f) { type(f, f.txtG, ""); }, [](frmPBform& f) -> WeldText& { return f.txtG; }, false},
        {"gap negative", [](frmPBform& f) { type(f, f.txtG, "-1"); }, [](frmPBform& f) -> WeldText& { return f.txtG; }, true},
        {"upper 57 on 60",
         [](frmPBform& f) {
             // The dihedral angle changes first, so that 57 is judged against 60 and not against
             // the 90 that `worked` loads.
             type(f, f.txtDA, "60");
             type(f, f.txtUGA, "57");
         },
         [](frmPBform& f) -> WeldText& { return f.txtUGA; }, true},
        {"lower 50 on 130",
         [](frmPBform& f) {
             // Clearing the upper angle takes the 30 of `worked` out of play before 50 is tried
             // against 130.
             type(f, f.txtUGA, "0");
             type(f, f.txtDA, "130");
             type(f, f.txtLGA, "50");
         },
         [](frmPBform& f) -> WeldText& { return f.txtLGA; }, true},
        {"lower 61", [](frmPBform& f) { type(f, f.txtLGA, "61"); }, [](frmPBform& f) -> WeldText& { return f.txtLGA; }, true},
        {"constant depth 25 on 20",
         [](frmPBform& f) {
             f.selectoptZ(7);
             type(f, f.txtZ, "25");
         },
         [](frmPBform& f) -> WeldText& { return f.txtZ; }, true},
        {"upper root below the plate", [](frmPBform& f) { type(f, f.txtZU, "21"); }, [](frmPBform& f) -> WeldText& { return f.txtZU; }, true},
    };
    for (const rule& c : cases) {
        SCOPED_TRACE(c.what);
        bool bad = false, disabled = false;
        // Both results are read while the dialog is still open and compared after it has closed.
        // The script leaves through Cancel because OK is disabled in the bad cases.
        edit(worked, 20, [&](frmPBform& f) {
            c.act(f);
            bad = yellow(c.box(f));
            disabled = !f.cmdOk.enabled;
            f.cmdCancel_Click();
        });
        EXPECT_EQ(bad, c.bad);
        EXPECT_EQ(disabled, c.bad);
    }
}

TEST(WeldForm, DihedralBackInRangeEnablesOk) {
    // Three readings: as opened, after 170 and after 90. The first shows that `worked` is
    // acceptable as loaded, so the false in the middle belongs to 170, above the limit of 165.
    std::vector<bool> ok;
    const bool accepted = edit(worked, 20, [&](frmPBform& f) {
        ok.push_back(f.cmdOk.enabled);
        type(f, f.txtDA, "170");
        ok.push_back(f.cmdOk.enabled);
        type(f, f.txtDA, "90");
        ok.push_back(f.cmdOk.enabled);
        f.cmdOk_Click();
    });
    EXPECT_EQ(ok, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(bevel.frmPB.Cancelled, 0);
    EXPECT_FLOAT_EQ(bevel.frmPB.d, 90);
}

TEST(WeldForm, RootFaceUpsideDownMarksTheDepths) {
    edit(worked, 20, [](frmPBform& f) {
        // 16 still lies within the plate of 20, but it is below the lower root at 15. Lengths and
        // percentages show the same two depths, so all four boxes are marked.
        type(f, f.txtZU, "16");
        for (WeldText* b : {&f.txtZU, &f.txtZL, &f.txtPU, &f.txtPL}) EXPECT_TRUE(yellow(*b)) << b->name;
        EXPECT_FALSE(f.cmdOk.enabled);
        f.cmdCancel_Click();
    });
}

// Depths as lengths: the percentages follow, and R1 is the height of the lower root.
TEST(WeldForm, DepthsAsLengths) {
    edit(worked, 20, [](frmPBform& f) {
        type(f, f.txtZU, "5");
        type(f, f.txtZL, "15");
        // 5 of 20 is 25 %, 15 of 20 is 75 %, and R1 is 20 - 15 = 5. The texts are compared
        // exactly, so the leading space and the trailing point count.
        EXPECT_EQ(f.txtPU.text, "25");
        EXPECT_EQ(f.txtPL.text, " 75");
        EXPECT_EQ(f.txtR1.text, "5.");
        // Typing R1 sets the lower root from the bottom.
        type(f, f.txtR1, "8");
        // 20 - 8 = 12, and the stored depth has to follow the text.
        EXPECT_EQ(f.txtZL.text, "12.");
        EXPECT_FLOAT_EQ(f.z2, 12);
        f.cmdOk_Click();
    });
}

// Depths as percentages are whole millimetres.
TEST(WeldForm, DepthsAsPercentages) {
    struct percent {
        const char* upper;
        const char* lower;
        float z3, z2;
    };
    // On 25 mm each percentage ends on a half and has to drop to the whole number below: 30 % is
    // 7.5 and gives 7, 50 % is 12.5 and gives 12, 90 % is 22.5 and gives 22.
    for (const percent& c : std::vector<percent>{{"30", "50", 7, 12}, {"30", "70", 7, 17}, {"10", "90", 2, 22}}) {
        edit(worked, 25, [&](frmPBform& f) {
            f.selectoptD(1);
            EXPECT_FALSE(f.txtZU.enabled);
            EXPECT_TRUE(f.txtPU.enabled);
            type(f, f.txtPU, c.upper);
            type(f, f.txtPL, c.lower);
            f.cmdOk_Click();
        });
        EXPECT_FLOAT_EQ(bevel.frmPB.z3, c.z3) << c.upper;
        EXPECT_FLOAT_EQ(bevel.frmPB.z2, c.z2) << c.lower;
    }
}

// Boxes that the current depth mode fills do not start another redraw: a redraw would mark
// the dihedral box, whose text was spoiled without an event.
TEST(WeldForm, InactiveDepthColumnDoesNotRedraw) {
    struct column {
        int mode;
        std::function<WeldText&(frmPBform&)> box;
        bool redraws;
    };
    // Mode 0 takes lengths and fills the percentages, mode 1 the reverse. txtZU and txtPU appear
    // under both modes, once as a filled box and once as an input.
    const std::vector<column> cases = {
        {1, [](frmPBform& f) -> WeldText& { return f.txtZU; }, false},
        {1, [](frmPBform& f) -> WeldText& { return f.txtZL; }, false},
        {1, [](frmPBform& f) -> WeldText& { return f.txtPU; }, true},
        {0, [](frmPBform& f) -> WeldText& { return f.txtPU; }, false},
        {0, [](frmPBform& f) -> WeldText& { return f.txtPL; }, false},
        {0, [](frmPBform& f) -> WeldText& { return f.txtZU; }, true},
    };
    for (const column& c : cases) {
        bool redrawn = false;
        edit(worked, 20, [&](frmPBform& f) {
            f.selectoptD(c.mode);
            // Spoiled only after the mode switch, so that a yellow box can come only from the
            // typing that follows.
            f.txtDA.text = "170";
            type(f, c.box(f), "3");
            redrawn = yellow(f.txtDA);
            f.cmdCancel_Click();
        });
        EXPECT_EQ(redrawn, c.redraws) << c.mode;
    }
}

TEST(WeldForm, ConstantDepth) {
    struct depth {
        const char* text;
        float z;
    };
    // Close to either face the depth snaps to it: 0.05 becomes 0 and 19.95 becomes the full 20,
    // while 5 is kept.
    for (const depth& c : std::vector<depth>{{"5", 5}, {"0.05", 0}, {"19.95", 20}}) {
        edit(worked, 20, [&](frmPBform& f) {
            f.optZ[7].setvalue(1);
            type(f, f.txtZ, c.text);
            EXPECT_FALSE(yellow(f.txtZ));
            f.cmdOk_Click();
        });
        EXPECT_EQ(bevel.frmPB.nZopt, 7);
        EXPECT_FLOAT_EQ(bevel.frmPB.z, c.z) << c.text;
        // Choosing option 7 must leave the first option cleared, as the options exclude each
        // other.
        EXPECT_EQ(bevel.frmPB.optZ[0].value, 0);
    }
}

TEST(WeldForm, FacesFollowTheMachine) {
    edit(worked, 20, [](frmPBform& f) {
        f.chkOpt[1].setvalue(0);
        // 7 without the middle face's bit is 7 - 2 = 5. After MacType turns 0, ticking the face
        // again gives 0 and not 7.
        EXPECT_EQ(f.ImpOpt, 5);
        f.MacType = 0;
        f.chkOpt[1].setvalue(1);
        EXPECT_EQ(f.ImpOpt, 0);
        f.cmdOk_Click();
    });
}

TEST(WeldForm, TooManyPassesAsks) {
    edit(worked, 20, [](frmPBform& f) {
        // The limit drops below the three faces that ImpOpt 7 selects, so the next tick has to
        // bring up the message.
        f.LimPass = 2;
        headlessui().clearlog();
        f.chkOpt[0].setvalue(1);
        EXPECT_TRUE(headlessui().logged("MSGBOX 16: Too many passes. Please select."));
        EXPECT_FALSE(f.cmdOk.enabled);
        f.cmdCancel_Click();
    });
}

// Closing the window is Cancel; dragging in the picture measures and changes nothing.
TEST(WeldForm, CloseAndDrag) {
    frmPBform& f = bevel.frmPB;
    edit(worked, 20, [](frmPBform& w) {
        // The window's close box takes the cancel path.
        EXPECT_TRUE(w.acceptanswer(Answer::close()));
    });
    EXPECT_EQ(f.Cancelled, 1);
    EXPECT_EQ(core.cancelflag, 1);
    // The close above left the flag at 1; the second run starts without it.
    core.cancelflag = 0;

    RasterCanvas picture;
    picture.resize(380, 320);
    settings.weldprepvalues[1] = 1;
    std::vector<uint32_t> before, during;
    const bool accepted = edit(worked, 20,
                               [&](frmPBform& w) {
                                   before = picture.buffer().pixels;
                                   w.picB_MouseDown(1, 40, 40);
                                   EXPECT_TRUE(w.lblDist.visible);
                                   EXPECT_EQ(w.lblDist.caption, "0");
                                   w.picB_MouseMove(1, 200, 40);
                                   // This move has to replace what the first one drew. A leftover
                                   // would show in the last comparison with `before`.
                                   w.picB_MouseMove(1, 200, 200);
                                   during = picture.buffer().pixels;
                                   EXPECT_NE(w.lblDist.caption, "0");
                                   w.picB_MouseUp(1, 200, 200);
                                   EXPECT_FALSE(w.lblDist.visible);
                                   w.cmdOk_Click();
                               },
                               &picture);
    EXPECT_TRUE(accepted);
    EXPECT_NE(before, during);
    EXPECT_EQ(before, picture.buffer().pixels);
    EXPECT_FLOAT_EQ(f.d, 90);
}

TEST(WeldForm, DoubleClickShowsThePasses) {
    settings.weldprepvalues[1] = 1;
    edit(worked, 20, [](frmPBform& f) {
        headlessui().clearlog();
        f.picB_DblClick();
        f.cmdOk_Click();
    });
    // The second numbers of the pairs, 5, 15 and 20, match the z3 and z2 of `worked` and the plate
    // thickness.
    EXPECT_TRUE(headlessui().logged("MSGBOX 0: E  = 2.\nEN = -7.\nE3R,Z3R = 2.,5.\nE2R,Z2R = 2.,15.\nE1R,Z1R = 5.,20.\n"));
}

TEST(WeldForm, WholeNumberTexts) {
    struct whole {
        float v;
        const char* text;
    };
    // Despite its name, truncate3 rounds to the nearest whole number: -7.6 gives -8. Zero is
    // written with neither sign nor point, other values keep a trailing point.
    for (const whole& c : std::vector<whole>{{0.4f, "0"}, {-0.4f, "0"}, {12.3f, "12."}, {-12.3f, "-12."}, {-7.6f, "-8."}})
        EXPECT_EQ(bevel.frmPB.truncate3(c.v), c.text) << c.v;
}

// The dialog's own sketch: the supporting face and the margin in black, the plan edge mark.
TEST(WeldForm, OwnSketchCarriesTheGuides) {
    settings.weldprepvalues[1] = 1;
    RasterCanvas picture;
    picture.resize(380, 320);
    edit(worked, 20, [](frmPBform& f) { f.cmdOk_Click(); }, &picture);
    int black = 0, edge = 0, red = 0, green = 0;
    for (uint32_t p : picture.buffer().pixels) {
        black += p == 0x000000;
        edge += p == weldplanedge;
        red += p == weldred;
        green += p == weldgreen;
    }
    // The counts are lower limits, so a small shift in a line does not fail the test; red must be
    // absent altogether.
    EXPECT_GT(black, 100);
    EXPECT_GT(edge, 50);
    EXPECT_GT(green, 5000);
    EXPECT_EQ(red, 0);
}

// A thick plate in a box wider than the joint: the fill starts inside the part as drawn, so
// only the part is filled and the background stays clear.
TEST(WeldForm, ThickPlateFillsOnlyThePart) {
    settings.weldprepvalues[1] = 1;
    RasterCanvas picture;
    picture.resize(380, 320);
    // z2 equals the plate thickness of 50 and a1 is 0, which leaves a3 = 10 as the only groove
    // angle.
    const definition thick{90, 0, 0, 10, 50, 5, 6, 1, 0};
    edit(thick, 50, [](frmPBform& f) { f.cmdOk_Click(); }, &picture);
    const PixelBuffer& b = picture.buffer();
    // Two points near the left corners must still be white; a fill that leaked out of the part
    // would colour the background.
    EXPECT_EQ(b.at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(b.at(2, b.height - 3), 0xFFFFFFu);
    int green = 0, red = 0;
    for (uint32_t p : b.pixels) green += p == weldgreen, red += p == weldred;
    EXPECT_GT(green, 5000);
    EXPECT_EQ(red, 0);
}
